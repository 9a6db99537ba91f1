// Preview members for named styles.
#include <quireline/Preview.h>

#include "recording/Preview_p.h"

namespace quireline {

// Does nothing while the window is visible or minimized, or when the component has no style table.
void Preview::AddStyle(const QString& StyleName, const QString& FontName, float FontSize, bool FontBold,
                       bool FontUnderline, bool FontItalic, int32_t ForeColor, int32_t BackColor)
{
    if (d->visibleOrMinimized() || !d->component.styles)
        return;
    d->component.styles->AddStyle(
        clsStyles{StyleName, FontName, FontSize, FontBold, FontUnderline, FontItalic, ForeColor, BackColor});
}

void Preview::ApplyStyle(const QString& StyleName)
{
    if (d->visibleOrMinimized() || !d->component.styles)
        return;
    // An unknown name is ignored. A found style is copied first, then its seven fields go through
    // the same setters as the font and colour properties, in this order.
    const clsStyles* found = d->component.styles->find(StyleName);
    if (!found)
        return;
    const clsStyles style = *found;
    setFontName(style.sFontName);
    setFontSize(style.dFontSize);
    setFontBold(style.bFontBold);
    setFontUnderline(style.bFontUnderline);
    setFontItalic(style.bFontItalic);
    setForeColor(style.nForeColor);
    setBackColor(style.nBackColor);
}

QString Preview::GetStyle(const QString& StyleName) const
{
    // Unlike AddStyle and ApplyStyle, this answers even while the window is shown. With no style
    // table, every name reads as non-existing.
    return d->component.styles ? d->component.styles->GetStyle(StyleName)
                               : QStringLiteral("Non existing style : ") + StyleName;
}

QString Preview::GetAllStyles() const
{
    return d->component.styles ? d->component.styles->GetAllStyles() : QString();
}

} // namespace quireline
