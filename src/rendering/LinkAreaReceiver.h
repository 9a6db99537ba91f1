#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace quireline {

/// A paint device that keeps where the links of a page lie, so that a reader of the file can
/// follow them (a PDF file). Devices without it (screen, images) draw links as plain text.
class LinkAreaReceiver {
public:
    virtual ~LinkAreaReceiver() = default;

    /// A link to `target` over `area`, in the device's coordinates, on the page being painted.
    virtual void addLinkArea(const QRectF& area, const QString& target) = 0;

    /// The receiver the painter paints on; nullptr when its device keeps no links.
    static LinkAreaReceiver* of(const QPainter& painter);
};

} // namespace quireline
