#pragma once
#include <QObject>
#include <QTextObjectInterface>

namespace quireline {

/// Sizes and draws the pictures of a QTextDocument (image formats naming a resource of the
/// document) for TextFlowLayout. A picture keeps the size its format gives, in the layout's
/// units; a side the format leaves out follows the picture's own proportions, and a picture
/// with neither side given is as large as its pixels at 96 dots per inch in twips.
class TextImageObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit TextImageObject(QObject* parent = nullptr) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};

} // namespace quireline
