#pragma once
#include "window/DrawnIcon.h"

#include <QIconEngine>

namespace quireline {

/// The icon engine behind DrawnIcon: paints the picture at the size and pixel ratio asked for,
/// never scaling a bitmap.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(DrawnIcon::Picture picture, bool mirrored);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    DrawnIcon::Picture picture_;
    bool mirrored_;
};

} // namespace quireline
