/*
 * Implements the drawing surface on a QPainter scaled so that one unit is a twip. Each shape call
 * reads the state left by the setters (pen width and style, fill, font, colours, position) and
 * turns it into a QPen or a fill through pen and fillArea. The drawing calls paint nothing unless
 * begin has opened a painter that is still active.
 */
#include "rendering/PainterSurface.h"

#include "fonts/FontCatalog.h"
#include "fonts/TextMetrics.h"

#include <cmath>
#include <numbers>

#include <QPainterPath>

namespace quireline {

// Non-positive resolutions fall back to 15 twips per pixel. Pen widths start out measured in
// device pixels.
PainterSurface::PainterSurface(double tppX, double tppY, double pageWidth, double pageHeight)
    : tppX_(tppX > 0 ? tppX : 15), tppY_(tppY > 0 ? tppY : 15), penTwips_(tppX_), pageWidth_(pageWidth),
      pageHeight_(pageHeight)
{
    setFont(FontSpec{QStringLiteral("Times New Roman"), 10});
}

PainterSurface::PainterSurface(QPaintDevice& device, double tppX, double tppY, double pageWidth, double pageHeight)
    : PainterSurface(tppX, tppY, pageWidth, pageHeight)
{
    begin(device);
}

PainterSurface::~PainterSurface()
{
    end();
}

void PainterSurface::begin(QPaintDevice& device)
{
    painter_ = std::make_unique<QPainter>(&device);
    // Lines, boxes and rules stay crisp on whole pixels; text is smoothed.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaling by one over twips per pixel maps twips to device pixels. For example, 1440 twips at
    // 15 twips per pixel span 96 pixels.
    painter_->scale(1.0 / tppX_, 1.0 / tppY_);
}

void PainterSurface::setOrigin(double x, double y)
{
    if (!painter_)
        return;
    // The transform is rebuilt from scratch, so repeated calls do not add up, and the translation
    // is in twips.
    painter_->resetTransform();
    painter_->scale(1.0 / tppX_, 1.0 / tppY_);
    painter_->translate(x, y);
}

void PainterSurface::end()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
}

QColor PainterSurface::color(int32_t rgb)
{
    // The int holds red in its low byte, then green, then blue. For example, 0x0000FF is red and
    // 0xFF0000 is blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void PainterSurface::setFont(const FontSpec& font)
{
    // Setting the same font again keeps the existing QFont and metrics. The first call always
    // builds them.
    if (metrics_ && font == font_)
        return;
    font_ = font;
    qfont_ = FontCatalog::twipsFont(font);
    metrics_ = std::make_unique<QFontMetricsF>(qfont_);
}

QPen PainterSurface::pen(int32_t rgb) const
{
    QPen p(color(rgb));
    // The width is pixels times twips per pen pixel, and the painter's scale turns it back into
    // pixels. For example, width 2 at 15 gives 30 twips, which is two pixels.
    p.setWidthF(drawWidth_ * penTwips_);
    p.setCosmetic(false);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    // Dashed styles apply to hairlines only; wider lines are solid.
    const Qt::PenStyle dashed[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    // Style 5 draws no line. Any style outside 1 to 4, and any width above one pixel, stays solid.
    if (drawStyle_ == 5)
        p.setStyle(Qt::NoPen);
    else if (drawStyle_ >= 1 && drawStyle_ <= 4 && drawWidth_ == 1)
        p.setStyle(dashed[drawStyle_]);
    return p;
}

void PainterSurface::fillArea(const QPainterPath& area)
{
    QPainter& p = *painter_;
    // Style 0 is a solid fill. Style 2 hatches horizontally, 3 vertically, 4 with upward and 5
    // with downward diagonals, 6 both straight ways and 7 both diagonals.
    if (fillStyle_ == 0) {
        p.fillPath(area, color(fill_));
        return;
    }
    if (fillStyle_ < 2 || fillStyle_ > 7)
        return;  // transparent
    // Hatches are drawn as lines 120 twips apart (eight pixels of a 96 dpi screen), one such
    // pixel wide, so they look alike on the screen, in pictures of any resolution and in PDF.
    const bool horizontal = fillStyle_ == 2 || fillStyle_ == 6;
    const bool vertical = fillStyle_ == 3 || fillStyle_ == 6;
    const bool upward = fillStyle_ == 4 || fillStyle_ == 7;
    const bool downward = fillStyle_ == 5 || fillStyle_ == 7;
    const QRectF bounds = area.boundingRect();
    const double gap = 120;
    if (bounds.width() / gap + bounds.height() / gap > 100000)
        return;  // a damaged size would take forever to hatch
    p.save();
    // Clipping to the area keeps the hatch lines, drawn across the whole bounding box, inside the
    // shape. restore drops the clip and the pen.
    p.setClipPath(area, Qt::IntersectClip);
    QPen pen(color(fill_));
    pen.setWidthF(std::max(15.0, tppX_));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // Starting lines on multiples of the gap from the page origin makes the hatches of
    // neighbouring shapes line up. For example, a left edge of 250 starts the lines at 240.
    const double left = std::floor(bounds.left() / gap) * gap;
    const double top = std::floor(bounds.top() / gap) * gap;
    if (horizontal)
        for (double y = top; y <= bounds.bottom(); y += gap)
            p.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
    if (vertical)
        for (double x = left; x <= bounds.right(); x += gap)
            p.drawLine(QPointF(x, bounds.top()), QPointF(x, bounds.bottom()));
    const double h = bounds.height();
    if (upward)
        for (double x = left - h - gap; x <= bounds.right() + gap; x += gap * std::numbers::sqrt2)
            p.drawLine(QPointF(x, bounds.bottom()), QPointF(x + h, bounds.top()));
    if (downward)
        for (double x = left - h - gap; x <= bounds.right() + gap; x += gap * std::numbers::sqrt2)
            p.drawLine(QPointF(x, bounds.top()), QPointF(x + h, bounds.bottom()));
    p.restore();
}

void PainterSurface::drawTextAt(const QString& text, double x, double y)
{
    if (!active())
        return;
    QPainter& p = *painter_;
    if (!transparent_)
        p.fillRect(QRectF(x, y, TextMetrics::instance().advance(font_, text), metrics_->height()), color(back_));
    p.setFont(qfont_);
    p.setPen(color(fore_));
    drawTextLine(p, QPointF(x, y + metrics_->ascent()), text);
}

void PainterSurface::print(const QString& text)
{
    drawTextAt(text, x_, y_);
    // Like a line feed, the position moves to the left edge and down by the text's height. It
    // moves even when nothing was painted.
    x_ = 0;
    y_ += textHeight(text);
}

void PainterSurface::printRotated(const QString& text, double x, double y, double degrees)
{
    if (!active())
        return;
    QPainter& p = *painter_;
    p.save();
    p.translate(x, y);
    p.rotate(-degrees);  // counter-clockwise on a page whose Y grows downwards
    drawTextAt(text, 0, 0);
    p.restore();
}

double PainterSurface::textWidth(const QString& text) const
{
    return TextMetrics::instance().width(font_, text);
}

double PainterSurface::textHeight(const QString& text) const
{
    return TextMetrics::instance().height(font_, text);
}

void PainterSurface::line(double x1, double y1, double x2, double y2, int32_t rgb, LineMode mode)
{
    if (!active())
        return;
    QPainter& p = *painter_;
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    switch (mode) {
    case LineMode::Line:
        p.setPen(pen(rgb));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        break;
    case LineMode::Box: {
        QPen outline = pen(rgb);
        QRectF r = box;
        // Insetting by half the pen width puts the outer edge of the stroke on the box edge.
        if (drawStyle_ == 6)  // inside solid: the line stays within the box
            r = box.adjusted(outline.widthF() / 2, outline.widthF() / 2, -outline.widthF() / 2, -outline.widthF() / 2);
        QPainterPath area;
        area.addRect(box);
        fillArea(area);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    }
    case LineMode::FilledBox:
        // A filled box covers both corner twips, as on a device that fills whole pixels from
        // corner to corner, so boxes recorded edge to edge (x2 + 1 = the next x1, as barcode
        // modules are) tile without a gap.
        p.setPen(Qt::NoPen);
        p.fillRect(box.adjusted(0, 0, 1, 1), color(rgb));
        break;
    }
}

void PainterSurface::circle(double cx, double cy, double radius, int32_t rgb, std::optional<double> start,
                            std::optional<double> end, std::optional<double> aspect)
{
    if (!active())
        return;
    QPainter& p = *painter_;
    double rx = std::abs(radius);
    double ry = rx;
    // An aspect below 1 flattens the height and an aspect above 1 narrows the width. For example,
    // radius 1000 with aspect 0.5 draws 1000 by 500.
    if (aspect && *aspect > 0 && *aspect != 1) {
        if (*aspect < 1)
            ry = rx * *aspect;
        else
            rx = ry / *aspect;
    }
    const QRectF rect(cx - rx, cy - ry, 2 * rx, 2 * ry);
    p.setBrush(Qt::NoBrush);
    if (!start && !end) {
        QPainterPath area;
        area.addEllipse(rect);
        fillArea(area);
        p.setPen(pen(rgb));
        p.drawEllipse(rect);
        return;
    }
    constexpr double twoPi = 2 * std::numbers::pi;
    const double s = start.value_or(0.0);
    const double e = end.value_or(twoPi);
    // Angles are in radians, and their sign only chooses radius lines. If the wrapped end is at or
    // before the start, a turn is added: start pi and end 0 give a span of pi.
    const double from = std::fmod(std::abs(s), twoPi);
    double span = std::fmod(std::abs(e), twoPi) - from;
    if (span <= 0)
        span += twoPi;
    // Qt takes arc angles in sixteenths of a degree. For example, pi/2 becomes 1440.
    const int a16 = static_cast<int>(std::lround(from * 180 / std::numbers::pi * 16));
    const int s16 = static_cast<int>(std::lround(span * 180 / std::numbers::pi * 16));
    p.setPen(pen(rgb));
    // Two negative angles make a closed pie that is filled. Otherwise only the arc is drawn, with
    // a radius line for each negative angle.
    if (s < 0 && e < 0) {
        QPainterPath pie(rect.center());
        pie.arcTo(rect, a16 / 16.0, s16 / 16.0);
        pie.closeSubpath();
        fillArea(pie);
        p.setPen(pen(rgb));
        p.drawPath(pie);
    } else {
        p.drawArc(rect, a16, s16);
        const auto radiusTo = [&](double angle) {
            p.drawLine(QPointF(cx, cy), QPointF(cx + rx * std::cos(angle), cy - ry * std::sin(angle)));
        };
        if (s < 0)
            radiusTo(from);
        if (e < 0)
            radiusTo(from + span);
    }
}

void PainterSurface::pset(double x, double y, int32_t rgb)
{
    if (!active())
        return;
    const double w = drawWidth_ * penTwips_;
    const double h = drawWidth_ * penTwips_;
    painter_->fillRect(QRectF(x - w / 2, y - h / 2, w, h), color(rgb));
}

void PainterSurface::paintPicture(const QImage& picture, double x, double y, std::optional<double> width,
                                  std::optional<double> height)
{
    if (!active())
        return;
    if (picture.isNull())
        return;
    const auto naturalTwips = [](int pixels, int dotsPerMeter) {
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        // For example, 300 pixels at 96 dpi give 4500 twips. When the picture has no stored
        // resolution, 96 dpi is assumed.
        return pixels * 1440.0 / dpi;
    };
    const double w = width.value_or(naturalTwips(picture.width(), picture.dotsPerMeterX()));
    const double h = height.value_or(naturalTwips(picture.height(), picture.dotsPerMeterY()));
    painter_->drawImage(QRectF(x, y, w, h), picture);
}

} // namespace quireline
