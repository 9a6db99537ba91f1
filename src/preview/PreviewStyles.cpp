// Preview members for named styles.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"

namespace quireline {

void Preview::AddStyle(const QString& StyleName, const QString& FontName, float FontSize, bool FontBold,
                       bool FontUnderline, bool FontItalic, int32_t ForeColor, int32_t BackColor)
{
    // Without a styles store, or while the window is showing, the style is silently not added.
    if (d->visibleOrMinimized() || !d->engine().styles)
        return;
    d->engine().styles->AddStyle(
        TextStyle{StyleName, FontName, FontSize, FontBold, FontUnderline, FontItalic, ForeColor, BackColor});
}

void Preview::ApplyStyle(const QString& StyleName)
{
    if (d->visibleOrMinimized() || !d->engine().styles)
        return;
    const TextStyle* found = d->engine().styles->find(StyleName);
    // An unknown style name leaves every font setting unchanged.
    if (!found)
        return;
    // The style is copied, so the setters below read from a local value and not through the
    // pointer into the store.
    const TextStyle style = *found;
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
    // Without a store, a message naming the style is returned instead of an empty string.
    return d->engine().styles ? d->engine().styles->GetStyle(StyleName)
                               : QStringLiteral("Non existing style : ") + StyleName;
}

QString Preview::GetAllStyles() const
{
    return d->engine().styles ? d->engine().styles->GetAllStyles() : QString();
}

} // namespace quireline
