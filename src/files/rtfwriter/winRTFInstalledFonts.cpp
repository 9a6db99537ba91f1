/*
 * Builds a name-keyed list that shares the winRTFFont entries of a winRTFSystemFonts list, and
 * returns entries by position or name, raising automation error 9 or 5 when none is found.
 */
#include "files/rtfwriter/winRTFInstalledFonts.h"

#include "files/rtfwriter/winRTFSystemFonts.h"

#include <quireline/AutomationError.h>

namespace quireline {

winRTFInstalledFonts::winRTFInstalledFonts(const winRTFSystemFonts& systemFonts)
{
    // A name met twice keeps its first entry.
    for (const Entry& font : systemFonts)
        if (!list_.contains(font->FontName()))
            list_.append(font->FontName(), font);
}

winRTFInstalledFonts::Entry winRTFInstalledFonts::Item(int32_t Position) const
{
    if (Entry entry = list_.at(Position))
        return entry;
    throw AutomationError(9, QStringLiteral("winRTFInstalledFonts.Item"));
}

winRTFInstalledFonts::Entry winRTFInstalledFonts::Item(const QString& FontName) const
{
    if (Entry entry = list_.find(FontName))
        return entry;
    throw AutomationError(5, QStringLiteral("winRTFInstalledFonts.Item"));
}

} // namespace quireline
