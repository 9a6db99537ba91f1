/*
 * Draws text turned by an angle, and text laid letter by letter around a circle, on a
 * DrawingSurface. Both paths round the font to whole points. Turned text also snaps its start to
 * the surface's pixel grid. Circular text draws each letter with its own escapement and puts the
 * caller's font back when it is done.
 */
#include "rendering/RotatedText.h"

#include "model/RecordSnapshot.h"

#include <cmath>

namespace quireline {

namespace {
// Whole points, halves to the even neighbour, as fonts are made for turned text.
float wholePoints(float size)
{
    // With the default rounding mode, 10.5 gives 10 and 11.5 gives 12.
    return static_cast<float>(std::nearbyint(size));
}

// A device-level position: whole pixels of the surface.
double snapped(double twips, double twipsPerPixel)
{
    // Example: 100 twips at 15 twips per pixel is 6.67 pixels, which rounds to 7 and gives back
    // 105 twips.
    return std::nearbyint(twips / twipsPerPixel) * twipsPerPixel;
}
} // namespace

void RotatedText::PaintRotatedText(DrawingSurface& surface, double x, double y, const DrawingRecord& r)
{
    surface.setFont(FontSpec{trimSpaces(r.sFontName), wholePoints(r.dFontSize), r.bFontBold, r.bFontItalic,
                             r.bFontUnderline, r.bFontStrikeThru});
    // Only the position is snapped, each axis by its own twips per pixel; the rotation goes on
    // unchanged.
    surface.printRotated(r.sText, snapped(x, surface.twipsPerPixelX()), snapped(y, surface.twipsPerPixelY()),
                         r.nTextRotation);
}

void RotatedText::PaintCircularText(DrawingSurface& surface, const QString& text, double startAngle, double radius,
                                    double x, double y, double arc, bool guideLines)
{
    // UCS-4 keeps a letter made of a surrogate pair as one letter, so it is placed, and counted in
    // the step, once.
    const QList<uint> letters = text.toUcs4();
    if (letters.isEmpty())
        return;
    const FontSpec current = surface.font();
    // Only the name and the rounded size are kept; the other font fields take FontSpec's defaults
    // rather than the current font's.
    surface.setFont(FontSpec{current.name, wholePoints(current.size)});
    // Example: an arc of 180 over 6 letters gives 30 degrees per letter.
    const float step = static_cast<float>(arc / letters.size());
    constexpr double pi = 3.141592654;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        // Rounded to tenths of a degree: a start of 90 with a step of 33.333 gives 56.7 for the
        // second letter.
        const double escapement = std::nearbyint(10 * startAngle - 10 * double(step) * double(i)) / 10;
        // Example: a start of 180 gives theta 0 for the first letter, so sin is 0 and cos is 1,
        // and it stands at (x, y + radius).
        const double theta = (startAngle - 180 - double(step) * double(i)) * pi / 180;
        const double cx = x + radius * std::sin(theta);
        const double cy = y + radius * std::cos(theta);
        if (guideLines) {
            surface.setDrawWidth(1);
            surface.setDrawStyle(0);
            surface.line(x, y, cx, cy, surface.foreColor(), DrawingSurface::LineMode::Line);
        }
        const char32_t letter = letters[i];
        surface.printRotated(QString::fromUcs4(&letter, 1), cx, cy, escapement);
    }
    // Puts the caller's font back, so the reduced FontSpec set above does not carry over to later
    // records.
    surface.setFont(current);
}

} // namespace quireline
