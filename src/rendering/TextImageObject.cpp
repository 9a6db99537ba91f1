/*
 * Sizes and draws a document's pictures: imageOf() looks the image up among the document's
 * resources by the format's name, and intrinsicSize() and drawObject() both go through it, so a
 * name with no usable resource gives a null image. Sizing reads the picture only when the format
 * lacks a positive width or height.
 */
#include "rendering/TextImageObject.h"

#include "model/ScreenPixels.h"

#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace quireline {

namespace {

QImage imageOf(QTextDocument* document, const QTextImageFormat& format)
{
    if (!document)
        return QImage();
    // A resource held as an image, as a pixmap or as encoded bytes is accepted, tried in that
    // order; anything else is a null image.
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.canConvert<QImage>())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>())
        return resource.value<QPixmap>().toImage();
    if (resource.canConvert<QByteArray>())
        return QImage::fromData(resource.toByteArray());
    return QImage();
}
} // namespace

QSizeF TextImageObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth) && image.width() > 0;
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight) && image.height() > 0;
    if (hasWidth && hasHeight)
        return QSizeF(image.width(), image.height());
    const QImage picture = imageOf(document, image);
    // A missing picture counts as 1 by 1 so the ratios below never divide by zero; a given width
    // then gets an equal height. Example: a 200 by 100 pixel picture with width 1440 gets height
    // 720, since the twips factor cancels out of the ratio.
    const QSizeF own = picture.isNull() ? QSizeF(1, 1) : QSizeF(picture.size()) * kTwipsPerPixel;
    if (hasWidth)
        return QSizeF(image.width(), own.height() * image.width() / own.width());
    if (hasHeight)
        return QSizeF(own.width() * image.height() / own.height(), image.height());
    return own;
}

void TextImageObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                 const QTextFormat& format)
{
    const QImage picture = imageOf(document, format.toImageFormat());
    // The picture is scaled to the whole rect; nothing is drawn for a null one.
    if (!picture.isNull())
        painter->drawImage(rect, picture);
}

} // namespace quireline
