/*
 * Clears a font's on/off styles and maps its family name, in any case, to the RTF family keyword.
 */
#include "files/rtfwriter/RtfFont.h"

namespace quireline {

void RtfFont::Reset()
{
    bold_ = false;
    italic_ = false;
    underline_ = false;
}

QString RtfFont::familyKeyword() const
{
    struct Keyword {
        const char* family;
        const char* keyword;
    };
    static constexpr Keyword kKeywords[] = {
        {"decorative", "fdecor"}, {"dont care", "fnil"},  {"modern", "fmodern"},
        {"roman", "froman"},      {"script", "fscript"}, {"swiss", "fswiss"},
    };
    // The match ignores case, so "SWISS" and "swiss" both give "fswiss"; "Dont Care" gives "fnil".
    for (const Keyword& k : kKeywords)
        if (fontFamily_.compare(QLatin1String(k.family), Qt::CaseInsensitive) == 0)
            return QLatin1String(k.keyword);
    return {};
}

} // namespace quireline
