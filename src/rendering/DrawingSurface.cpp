/*
 * Each font setter changes one attribute of the surface's font and leaves the rest alone. It reads
 * the whole font through the virtual font(), changes one field of that local copy, and hands it
 * back through setFont.
 */
#include "rendering/DrawingSurface.h"

namespace quireline {

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::setFontName(const QString& name)
{
    // The copy goes back whole, so a surface's setFont always receives one complete font,
    // whichever attribute changed.
    FontSpec f = font();
    f.name = name;
    setFont(f);
}

void DrawingSurface::setFontSize(float points)
{
    FontSpec f = font();
    f.size = points;
    setFont(f);
}

void DrawingSurface::setFontBold(bool on)
{
    FontSpec f = font();
    f.bold = on;
    setFont(f);
}

void DrawingSurface::setFontItalic(bool on)
{
    FontSpec f = font();
    f.italic = on;
    setFont(f);
}

void DrawingSurface::setFontUnderline(bool on)
{
    FontSpec f = font();
    f.underline = on;
    setFont(f);
}

void DrawingSurface::setFontStrikethru(bool on)
{
    FontSpec f = font();
    f.strikeout = on;
    setFont(f);
}

} // namespace quireline
