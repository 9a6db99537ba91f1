/*
 * Draws the preview window's pictures with QPainter paths on a 24-unit grid. paint() maps the
 * largest centred square of the target rectangle onto that grid, picks the enabled or disabled
 * palette and dispatches to one helper per picture. The helpers share a few primitives (sheet,
 * text lines, magnifier, triangle, bar, arrow head) and leave pen, brush and transform changed;
 * paint() undoes this with save and restore. icon() wraps the same painting in an icon engine,
 * componentImage() paints into a transparent image, and magnifierCursor() draws its own zoom-in
 * lens into a pixmap sized for the screen's pixel ratio.
 */
#include "window/DrawnIcon.h"

#include "window/DrawnIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace quireline {

namespace {

// The pictures are designed on a grid of 24 x 24 units and scaled to the rectangle asked for.
constexpr double kGrid = 24;

// Colours given to every helper, so the same drawing code yields both the enabled and the disabled
// look.
struct Palette {
    QColor ink;      // outlines
    QColor paper;    // page fill
    QColor accent;   // arrows, lenses
    QColor warning;  // the exit arrow
    QColor gold;     // the custom button
};

Palette paletteFor(bool enabled)
{
    // Disabled pictures use one grey for ink, accent, warning and gold, with only the paper
    // lighter, so the whole picture reads as a single tone.
    if (!enabled) {
        const QColor grey(150, 150, 150);
        return {grey, QColor(235, 235, 235), grey, grey, grey};
    }
    return {QColor(55, 60, 70), Qt::white, QColor(38, 110, 200), QColor(200, 45, 40), QColor(225, 160, 20)};
}

QPen outline(const QColor& color, double width = 1.5)
{
    // Widths are in grid units and scale with the picture. For example, a width of 1.5 at a
    // 48-pixel side (2 pixels per unit) strokes 3 pixels.
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet with a folded top-right corner.
void sheet(QPainter& p, const QRectF& r, const Palette& c, double fold = 4)
{
    // The outline runs clockwise from the top-left and cuts the top-right corner diagonally by
    // `fold` units.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(outline(c.ink, 1.3));
    p.setBrush(c.paper);
    p.drawPath(path);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    // The corner path is open. Without clearing the brush it would fill a small triangle instead
    // of drawing only the two fold lines.
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

void textLines(QPainter& p, double left, double right, double top, int count, const Palette& c)
{
    p.setPen(outline(c.ink.lighter(170), 1.1));
    // Lines are 3 units apart and the last stops halfway across. For example, with count 3 and top
    // 7 the lines fall at y 7, 10 and 13, and the third ends at (left + right) / 2.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * 3), QPointF(i == count - 1 ? (left + right) / 2 : right, top + i * 3));
}

// A magnifier whose lens is centred on (cx, cy) with radius r.
void magnifier(QPainter& p, double cx, double cy, double r, const Palette& c)
{
    // d = r·√0.5 puts the handle's start on the lens rim at 45° down-right. For r 6.5, d ≈ 4.6 and
    // the handle runs about 6.2 units further.
    const double d = r * std::sqrt(0.5);
    p.setPen(outline(c.ink, 3.2));
    p.drawLine(QPointF(cx + d, cy + d), QPointF(cx + d + r * 0.95, cy + d + r * 0.95));
    // The lens is drawn after the handle so its rim covers the handle's inner end.
    p.setPen(outline(c.ink, 1.6));
    QColor glass = c.accent;
    // An alpha of 45 out of 255 gives the glass a faint translucent tint of the accent colour.
    glass.setAlpha(45);
    p.setBrush(glass);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void triangle(QPainter& p, double tipX, double baseX, double cy, double half, const QColor& color)
{
    QPainterPath path;
    // The tip sits at tipX and the base is vertical at baseX, so a tip left of its base points
    // left.
    path.moveTo(tipX, cy);
    path.lineTo(baseX, cy - half);
    path.lineTo(baseX, cy + half);
    path.closeSubpath();
    p.setPen(outline(color.darker(120), 1.0));
    p.setBrush(color);
    p.drawPath(path);
}

void bar(QPainter& p, double x, double cy, double half, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // A 2.8-unit-wide rounded bar centred on x, used as the stop line of First and Last.
    p.drawRoundedRect(QRectF(x - 1.4, cy - half, 2.8, 2 * half), 0.8, 0.8);
}

void arrowHead(QPainter& p, QPointF tip, QPointF from, double size, const QColor& color)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length direction cannot be normalised, so no head is drawn rather than dividing by
    // zero.
    if (len <= 0)
        return;
    // u is the unit direction from `from` to `tip` and n is its perpendicular. The base lies
    // `size` back from the tip, reaching 0.7·size to each side; for size 5 that is 5 back and 3.5
    // to each side.
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * size + n * size * 0.7);
    head.lineTo(tip - u * size - n * size * 0.7);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

void drawExit(QPainter& p, const Palette& c)
{
    // A door frame and an arrow leaving it.
    p.setPen(outline(c.ink, 1.5));
    p.setBrush(c.paper);
    p.drawRect(QRectF(3.5, 3, 10, 18));
    // The open door leaf is filled darker than the frame's paper.
    p.setBrush(c.ink.lighter(200));
    QPainterPath door;
    door.moveTo(3.5, 3);
    door.lineTo(9.5, 5);
    door.lineTo(9.5, 22.5);
    door.lineTo(3.5, 21);
    door.closeSubpath();
    p.drawPath(door);
    p.setPen(outline(c.warning, 2.4));
    p.drawLine(QPointF(11, 12), QPointF(18.5, 12));
    // A head of size 5 at x 22 starts at x 17, so it overlaps the shaft that ends at 18.5 and
    // leaves no gap.
    arrowHead(p, QPointF(22, 12), QPointF(11, 12), 5, c.warning);
}

void drawZoom(QPainter& p, const Palette& c, bool in)
{
    magnifier(p, 9.5, 9.5, 6.5, c);
    p.setPen(outline(c.accent.darker(130), 2.0));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    // The horizontal stroke alone is the minus of Unzoom; the vertical stroke turns it into the
    // plus of Zoom.
    if (in)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

void drawPrint(QPainter& p, const Palette& c)
{
    // Paper in, the printer's body, a printed sheet out.
    p.setPen(outline(c.ink, 1.3));
    p.setBrush(c.paper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(c.ink.lighter(230));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(18.3, 11.3), 1.1, 1.1);
    p.setPen(outline(c.ink, 1.3));
    p.setBrush(c.paper);
    p.drawRect(QRectF(6.5, 14, 11, 7.5));
    textLines(p, 8.5, 15.5, 16.5, 2, c);
}

void drawFind(QPainter& p, const Palette& c)
{
    sheet(p, QRectF(3, 2.5, 12.5, 17), c);
    textLines(p, 5.5, 12, 7, 3, c);
    magnifier(p, 15, 14.5, 4.3, c);
}

void drawArrow(QPainter& p, const Palette& c, DrawnIcon::Picture picture, bool mirrored)
{
    // Drawn for left-to-right; a mirrored painter turns them round.
    if (mirrored) {
        // The mirror maps x to 24 − x. For example, Next's tip at 17.5 and base at 7 become 6.5
        // and 17, exactly Previous. The transform stays in force until paint() restores the
        // painter.
        p.translate(kGrid, 0);
        p.scale(-1, 1);
    }
    const double cy = 12;
    switch (picture) {
    case DrawnIcon::Picture::First:
        bar(p, 5.5, cy, 6.5, c.accent);
        triangle(p, 8, 18, cy, 6.5, c.accent);
        break;
    case DrawnIcon::Picture::Previous:
        triangle(p, 6.5, 17, cy, 7, c.accent);
        break;
    case DrawnIcon::Picture::Next:
        triangle(p, 17.5, 7, cy, 7, c.accent);
        break;
    // Only Last reaches this branch, because paint() sends just the four direction pictures here.
    default:  // Last
        triangle(p, 16, 6, cy, 6.5, c.accent);
        bar(p, 18.5, cy, 6.5, c.accent);
        break;
    }
}

void drawActualSize(QPainter& p, const Palette& c)
{
    // "1:1" in strokes.
    p.setPen(outline(c.ink, 2.2));
    // Each x draws a stem with a short stroke up-left, forming a "1"; the two dots drawn below sit
    // between the stems as the colon.
    for (double x : {6.5, 17.5}) {
        p.drawLine(QPointF(x, 5), QPointF(x, 19));
        p.drawLine(QPointF(x, 5), QPointF(x - 3, 8));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(12, 9), 1.5, 1.5);
    p.drawEllipse(QPointF(12, 16), 1.5, 1.5);
}

void corners(QPainter& p, const QRectF& r, const Palette& c)
{
    p.setPen(outline(c.accent, 1.8));
    // k is the length of each arm of the corner marks.
    const double k = 3.5;
    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    // Each polyline runs arm, corner point, arm, with the arms pointing into the rectangle.
    p.drawPolyline(QPolygonF({tl + QPointF(0, k), tl, tl + QPointF(k, 0)}));
    p.drawPolyline(QPolygonF({tr - QPointF(k, 0), tr, tr + QPointF(0, k)}));
    p.drawPolyline(QPolygonF({bl - QPointF(0, k), bl, bl + QPointF(k, 0)}));
    p.drawPolyline(QPolygonF({br - QPointF(k, 0), br, br - QPointF(0, k)}));
}

void drawWholePage(QPainter& p, const Palette& c)
{
    sheet(p, QRectF(7, 5, 10, 14), c, 3);
    textLines(p, 9, 14.5, 9, 3, c);
    corners(p, QRectF(2.5, 2.5, 19, 19), c);
}

void drawPageWidth(QPainter& p, const Palette& c)
{
    p.setPen(outline(c.ink, 1.3));
    p.setBrush(c.paper);
    p.drawRect(QRectF(4, 3, 16, 19));
    textLines(p, 6.5, 17.5, 6, 2, c);
    p.setPen(outline(c.accent, 1.8));
    p.drawLine(QPointF(5.5, 15), QPointF(18.5, 15));
    // Both heads take their direction from the centre at x 12, so they point outward at each end
    // of the measuring line.
    arrowHead(p, QPointF(2.5, 15), QPointF(12, 15), 4, c.accent);
    arrowHead(p, QPointF(21.5, 15), QPointF(12, 15), 4, c.accent);
}

void drawTwoPages(QPainter& p, const Palette& c)
{
    sheet(p, QRectF(2.5, 4, 9, 16), c, 3);
    sheet(p, QRectF(12.5, 4, 9, 16), c, 3);
    textLines(p, 4.3, 9, 8, 3, c);
    textLines(p, 14.3, 19, 8, 3, c);
}

void drawCustom(QPainter& p, const Palette& c)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart alternate between an outer radius of 9.5 and an inner radius of 4,
        // starting straight up at −π/2, which gives a five-pointed star. Its centre sits at y
        // 12.8, slightly below the grid centre.
        const double r = i % 2 == 0 ? 9.5 : 4.0;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(12 + r * std::cos(a), 12.8 + r * std::sin(a));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(outline(c.gold.darker(140), 1.2));
    p.setBrush(c.gold);
    p.drawPath(star);
}

void drawComponent(QPainter& p, const Palette& c)
{
    sheet(p, QRectF(3, 1.5, 14, 19), c, 4.5);
    textLines(p, 5.5, 13.5, 6, 4, c);
    magnifier(p, 14.5, 14.5, 5, c);
}

} // namespace

void DrawnIcon::paint(QPainter& painter, const QRectF& rect, Picture picture, bool mirrored, bool enabled)
{
    // The picture is a square of the shorter side. A rectangle with no width or height paints
    // nothing.
    const double side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The square is centred in the rectangle. For example, with rect (0, 0, 40, 24) the side is
    // 24, the translation is (8, 0) and the scale is 1.
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / kGrid, side / kGrid);
    const Palette c = paletteFor(enabled);
    switch (picture) {
    case Picture::Exit: drawExit(painter, c); break;
    case Picture::Zoom: drawZoom(painter, c, true); break;
    case Picture::Unzoom: drawZoom(painter, c, false); break;
    case Picture::Print: drawPrint(painter, c); break;
    case Picture::Find: drawFind(painter, c); break;
    case Picture::First:
    case Picture::Previous:
    case Picture::Next:
    case Picture::Last: drawArrow(painter, c, picture, mirrored); break;
    case Picture::ActualSize: drawActualSize(painter, c); break;
    case Picture::WholePage: drawWholePage(painter, c); break;
    case Picture::PageWidth: drawPageWidth(painter, c); break;
    case Picture::TwoPages: drawTwoPages(painter, c); break;
    case Picture::Custom: drawCustom(painter, c); break;
    case Picture::Component: drawComponent(painter, c); break;
    }
    // Restoring undoes the render hint, the grid transform, any mirror and the helpers' pens and
    // brushes, so the caller's painter is left as it was.
    painter.restore();
}

QIcon DrawnIcon::icon(Picture picture, bool mirrored)
{
    // QIcon takes ownership of the engine and asks it for a drawing each time it needs one.
    return QIcon(new DrawnIconEngine(picture, mirrored));
}

QImage DrawnIcon::componentImage(int size)
{
    // Sizes below 1 are raised to a 1 × 1 image.
    QImage image(std::max(size, 1), std::max(size, 1), QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined contents, so it is cleared to transparent before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(image.rect()), Picture::Component, false, true);
    return image;
}

QCursor DrawnIcon::magnifierCursor(qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = 32;
    // The pixmap is in device pixels: 32 logical pixels times the ratio, so 64 × 64 at a ratio of
    // 2.
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // One grid unit becomes 32/24 logical pixels times the ratio, so about 2.67 device pixels
        // at a ratio of 2.
        painter.scale(dpr * side / kGrid, dpr * side / kGrid);
        Palette c = paletteFor(true);
        // A white rim keeps the pointer visible on dark pages.
        painter.setPen(outline(Qt::white, 3.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5);
        magnifier(painter, 9.5, 9.5, 6.5, c);
        painter.setPen(outline(c.accent.darker(130), 1.8));
        painter.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        painter.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    }
    // Set after painting, so the pixmap reports a size of 32 logical pixels.
    pixmap.setDevicePixelRatio(dpr);
    // The lens centre at 9.5 grid units times 32/24 is 12.67, which rounds to a hot spot of 13.
    const int hot = static_cast<int>(std::lround(9.5 * side / kGrid));
    return QCursor(pixmap, hot, hot);
}

} // namespace quireline
