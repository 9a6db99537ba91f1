#pragma once
#include "fonts/FontSpec.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

class QPainter;

namespace quireline {

/// What records are replayed on: a printer page or a page picture. Units are twips from the
/// top-left corner of the target (on a printer: of its printable area).
///
/// Printer-only and picture-only operations do nothing on the other kind of target.
class DrawingSurface {
public:
    enum class LineMode { Line, Box, FilledBox };

    virtual ~DrawingSurface();

    // Font of the next text.
    virtual void setFont(const FontSpec& font) = 0;
    virtual FontSpec font() const = 0;
    void setFontName(const QString& name);
    void setFontSize(float points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethru(bool on);

    /// Colour of text, lines, points and outlines (RGB, red in the low byte).
    virtual void setForeColor(int32_t rgb) = 0;
    virtual int32_t foreColor() const = 0;
    /// Fill of box outlines and circles: colour and style (0 solid, 1 transparent, 2-7 hatches).
    virtual void setFillColor(int32_t rgb) = 0;
    virtual void setFillStyle(int32_t style) = 0;
    /// Pen of lines, boxes, circles and points: width in device pixels (at least 1) and style.
    virtual void setDrawWidth(int32_t pixels) = 0;
    virtual void setDrawStyle(int32_t style) = 0;
    /// Text without (true) or with a background box in the back colour.
    virtual void setFontTransparent(bool transparent) = 0;
    virtual void setBackColor(int32_t rgb) = 0;

    virtual void setCurrentX(double twips) = 0;
    virtual void setCurrentY(double twips) = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;

    /// Draws a text with its top-left corner at the current position, in the font and colour.
    virtual void print(const QString& text) = 0;
    /// Draws a text turned by `degrees` (counter-clockwise) about its top-left corner (x, y).
    virtual void printRotated(const QString& text, double x, double y, double degrees) = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    /// A line, a box outline, or a box filled with the colour.
    virtual void line(double x1, double y1, double x2, double y2, int32_t rgb, LineMode mode) = 0;
    /// A circle, ellipse or arc. Angles in radians counter-clockwise from 3 o'clock; a negative
    /// angle also draws the radius to that end. Aspect is height / width.
    virtual void circle(double cx, double cy, double radius, int32_t rgb, std::optional<double> start,
                        std::optional<double> end, std::optional<double> aspect) = 0;
    /// One dot of the draw width.
    virtual void pset(double x, double y, int32_t rgb) = 0;
    /// A picture scaled to the size given, or at its natural size.
    virtual void paintPicture(const QImage& picture, double x, double y, std::optional<double> width = std::nullopt,
                              std::optional<double> height = std::nullopt) = 0;

    virtual double width() const = 0;        ///< page width
    virtual double scaleWidth() const = 0;   ///< printable width
    virtual double scaleHeight() const = 0;  ///< printable height
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    /// Twips per pixel of line widths (usually the device's pixel).
    virtual double penTwipsPerPixel() const { return twipsPerPixelX(); }

    // Printer only.
    virtual void newPage() {}
    virtual void endDoc() {}
    virtual void killDoc() {}
    virtual void setOrientation(int32_t) {}
    virtual void setPaperSize(int32_t) {}
    virtual void setPaperBin(int32_t) {}
    virtual void setCopies(int32_t) {}
    virtual void setPrintQuality(int32_t) {}
    virtual void setColorMode(int32_t) {}

    // Picture only.
    virtual void cls() {}
    virtual void refresh() {}
    virtual QImage image() const { return QImage(); }

    /// The painter behind the surface, its unit the twip and its origin the surface's (0, 0),
    /// for pages laid out as text (FlowedPages); nullptr when the surface has none.
    virtual QPainter* twipsPainter() { return nullptr; }
};

} // namespace quireline
