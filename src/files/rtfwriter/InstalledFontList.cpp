/*
 * Makes a name-keyed view of the system font list and looks entries up by position or by name,
 * raising AutomationError when there is none.
 */
#include "files/rtfwriter/InstalledFontList.h"

#include "files/rtfwriter/SystemFontList.h"

#include <quireline/AutomationError.h>

namespace quireline {

// When several system fonts share a name, only the first is kept, so Count can be less than the
// system list's size.
InstalledFontList::InstalledFontList(const SystemFontList& systemFonts)
{
    for (const Entry& font : systemFonts)
        if (!list_.contains(font->FontName()))
            list_.append(font->FontName(), font);
}

InstalledFontList::Entry InstalledFontList::Item(int32_t Position) const
{
    // An empty pointer from the list means no entry, which raises error 9.
    if (Entry entry = list_.at(Position))
        return entry;
    throw AutomationError(9, QStringLiteral("winRTFInstalledFonts.Item"));
}

InstalledFontList::Entry InstalledFontList::Item(const QString& FontName) const
{
    if (Entry entry = list_.find(FontName))
        return entry;
    throw AutomationError(5, QStringLiteral("winRTFInstalledFonts.Item"));
}

} // namespace quireline
