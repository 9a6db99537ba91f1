#pragma once
#include "rendering/DrawingSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace quireline {

/// A drawing surface on a QPainter whose coordinates are twips: the painter is scaled from
/// twips to the device, and fonts, pens and hatches are given in twips too, so a page looks
/// the same at every resolution and text is drawn exactly as it was measured.
class PainterSurface : public DrawingSurface {
public:
    /// Paints on `device`, whose pixels are tppX x tppY twips, for a page of the size given.
    PainterSurface(QPaintDevice& device, double tppX, double tppY, double pageWidth, double pageHeight);
    ~PainterSurface() override;

    void setFont(const FontSpec& font) override;
    FontSpec font() const override { return font_; }
    void setForeColor(int32_t rgb) override { fore_ = rgb; }
    int32_t foreColor() const override { return fore_; }
    void setFillColor(int32_t rgb) override { fill_ = rgb; }
    void setFillStyle(int32_t style) override { fillStyle_ = style; }
    void setDrawWidth(int32_t pixels) override { drawWidth_ = pixels < 1 ? 1 : pixels; }
    void setDrawStyle(int32_t style) override { drawStyle_ = style; }
    void setFontTransparent(bool transparent) override { transparent_ = transparent; }
    void setBackColor(int32_t rgb) override { back_ = rgb; }
    void setCurrentX(double twips) override { x_ = twips; }
    void setCurrentY(double twips) override { y_ = twips; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }

    void print(const QString& text) override;
    void printRotated(const QString& text, double x, double y, double degrees) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    void line(double x1, double y1, double x2, double y2, int32_t rgb, LineMode mode) override;
    void circle(double cx, double cy, double radius, int32_t rgb, std::optional<double> start,
                std::optional<double> end, std::optional<double> aspect) override;
    void pset(double x, double y, int32_t rgb) override;
    void paintPicture(const QImage& picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt) override;

    double width() const override { return pageWidth_; }
    double scaleWidth() const override { return pageWidth_; }
    double scaleHeight() const override { return pageHeight_; }
    double twipsPerPixelX() const override { return tppX_; }
    double twipsPerPixelY() const override { return tppY_; }
    double penTwipsPerPixel() const override { return penTwips_; }
    QPainter* twipsPainter() override { return painter_ && painter_->isActive() ? painter_.get() : nullptr; }
    /// Twips per pixel of line widths, when they differ from the device's (a PDF page is drawn
    /// in twips but keeps the lines of a screen).
    void setPenTwipsPerPixel(double twips) { penTwips_ = twips > 0 ? twips : tppX_; }

    /// Moves the origin of the twips coordinates to (x, y) of the device's page: a printer's
    /// coordinates start at its printable area.
    void setOrigin(double x, double y);
    /// The page's size in twips (width() and the printable size).
    void setPageSize(double width, double height)
    {
        pageWidth_ = width;
        pageHeight_ = height;
    }
    static QColor color(int32_t rgb);

protected:
    /// Draws a line of text whose baseline starts at `baseline`, in the painter's font and pen.
    virtual void drawTextLine(QPainter& painter, QPointF baseline, const QString& text)
    {
        painter.drawText(baseline, text);
    }
    /// For surfaces that own their device: begin() once it exists.
    PainterSurface(double tppX, double tppY, double pageWidth, double pageHeight);
    QPainter& painter() { return *painter_; }
    bool active() const { return painter_ && painter_->isActive(); }
    /// Starts painting on the device (again, after end()), with the twips transform.
    void begin(QPaintDevice& device);
    void end();

private:
    QPen pen(int32_t rgb) const;
    /// Fills an area with the fill colour in the fill style (solid, nothing, or hatch lines).
    void fillArea(const QPainterPath& area);
    void drawTextAt(const QString& text, double x, double y);

    std::unique_ptr<QPainter> painter_;
    double tppX_;
    double tppY_;
    double penTwips_;
    double pageWidth_;
    double pageHeight_;
    FontSpec font_;
    QFont qfont_;
    std::unique_ptr<QFontMetricsF> metrics_;
    int32_t fore_ = 0;
    int32_t fill_ = 0;
    int32_t fillStyle_ = 1;
    int32_t drawWidth_ = 1;
    int32_t drawStyle_ = 0;
    int32_t back_ = 0xFFFFFF;
    bool transparent_ = true;
    double x_ = 0;
    double y_ = 0;
};

} // namespace quireline
