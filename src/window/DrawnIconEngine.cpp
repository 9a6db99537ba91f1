/*
 * An icon engine that paints a DrawnIcon picture on demand instead of holding pixmaps. Each paint,
 * pixmap and scaledPixmap request ends in DrawnIcon::paint. The Disabled mode is drawn grey, and
 * all other modes and states are drawn alike.
 */
#include "window/DrawnIconEngine.h"

#include <QPainter>
#include <QPixmap>

namespace quireline {

DrawnIconEngine::DrawnIconEngine(DrawnIcon::Picture picture, bool mirrored) : picture_(picture), mirrored_(mirrored) {}

void DrawnIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    DrawnIcon::paint(*painter, QRectF(rect), picture_, mirrored_, mode != QIcon::Disabled);
}

QPixmap DrawnIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A plain pixmap request is treated as a request at a pixel ratio of 1.
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap DrawnIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    // `size` is already in device pixels; the pixmap is drawn at that size, so nothing is scaled.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        DrawnIcon::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), picture_, mirrored_, mode != QIcon::Disabled);
    }
    // A ratio of 0 or below is treated as 1.
    pixmap.setDevicePixelRatio(scale > 0 ? scale : 1.0);
    return pixmap;
}

QIconEngine* DrawnIconEngine::clone() const
{
    // The picture and the mirror flag are the engine's only state, so the copy behaves
    // identically.
    return new DrawnIconEngine(picture_, mirrored_);
}

QString DrawnIconEngine::key() const
{
    return QStringLiteral("quireline-drawn");
}

} // namespace quireline
