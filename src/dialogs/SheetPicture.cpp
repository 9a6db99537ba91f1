/*
 * Paints a square, transparent picture of a sheet of paper, portrait or landscape, with a folded
 * corner, a large letter and ruled lines.
 */
#include "dialogs/SheetPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace quireline {

QPixmap SheetPicture::draw(bool landscape, int side, qreal pixelRatio)
{
    // The pixmap is side × pixelRatio device pixels, for example 96 × 96 for side 48 at ratio 2.
    // Setting the ratio keeps the painter's coordinates in units of `side`.
    QPixmap picture(QSize(side, side) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A sheet of 1 : 1.41, standing or lying, centred.
    const qreal longSide = side * 0.92;
    // For side 48, the long side is 44.16 and the short side 31.23.
    const qreal shortSide = longSide / 1.414;
    const QSizeF size = landscape ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
    const QRectF sheet(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size);
    const qreal corner = sheet.width() * 0.18;

    // The outline cuts the top-right corner diagonally, 18% of the sheet's width on each leg.
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - corner, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + corner);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    // The shadow is filled first, offset by 1.5, so the white sheet covers all of it but a sliver.
    painter.fillPath(outline.translated(1.5, 1.5), QColor(0, 0, 0, 60));  // shadow
    painter.fillPath(outline, Qt::white);
    painter.setPen(QPen(QColor(80, 80, 80), 1));
    painter.drawPath(outline);
    QPainterPath fold;
    fold.moveTo(sheet.right() - corner, sheet.top());
    fold.lineTo(sheet.right() - corner, sheet.top() + corner);
    fold.lineTo(sheet.right(), sheet.top() + corner);
    painter.fillPath(fold, QColor(225, 225, 225));
    painter.drawPath(fold);

    // A large letter at the top left, then lines of text under it.
    QFont font(QStringLiteral("Times New Roman"));
    // A landscape sheet is shorter, so it takes a larger fraction of its height. The size never
    // drops below 6 pixels.
    font.setPixelSize(qMax(6, int(sheet.height() * (landscape ? 0.42 : 0.3))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 60, 140));
    const qreal margin = sheet.width() * 0.12;
    const QRectF letter(sheet.left() + margin, sheet.top() + margin * 0.6, sheet.width() / 2, font.pixelSize() * 1.1);
    painter.drawText(letter, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("A"));
    painter.setPen(QPen(QColor(150, 150, 150), qMax(1.0, side / 48.0)));
    // Lines are at least 3 units apart and stop before the bottom margin.
    const qreal step = qMax(3.0, side / 14.0);
    for (qreal y = letter.bottom() + step * 0.5; y < sheet.bottom() - margin * 0.6; y += step)
        painter.drawLine(QPointF(sheet.left() + margin, y), QPointF(sheet.right() - margin, y));
    return picture;
}

} // namespace quireline
