#include "files/rtfreader/RtfKeywords.h"

#include <string_view>
#include <unordered_map>

namespace quireline {

namespace {

// Destinations whose content is not part of the body text.
constexpr const char* kSkippedDestinations[] = {
    "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
    "annotation", "atnid", "atnauthor", "atndate", "atnref", "atrfstart", "atrfend", "fldtype", "formfield",
    "datafield", "do", "private", "filetbl", "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata",
    "colorschememapping", "datastore", "latentstyles", "mmathPr", "pgdsctbl", "bkmkstart", "bkmkend", "xe",
    "tc", "txe", "rxe", "nesttableprops", "listpicture", "protusertbl", "userprops", "docvar", "template",
    "objdata", "objclass", "objname", "objtime", "shp", "shpinst", "shptxt", "shprslt", "sp", "sn", "sv",
    "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "blipuid", "picprop", "wgrffmtfilter",
    "pnseclvl", "panose", "falt", "fontemb", "fontfile", "listname", "leveltext", "levelnumbers", "oldcprops",
    "oldpprops", "oldsprops", "oldtprops", "mhtmltag", "htmltag", "operator", "company", "manager", "category",
    "hlinkbase", "creatim", "revtim", "printim", "buptim", "bkmkcolf", "bkmkcoll", "pxe", "ebcstart", "ebcend",
    "docfmt", "fchars", "lchars", "pgptbl", "g", "gcw", "gridtbl", "nextfile", "password", "passwordhash",
    "xform", "background", "ftnalt", "comment", "topline", "mergefield", "svb", "urtf", "ts", "tsrowd"};

const std::unordered_map<std::string_view, RtfKeyword>& table()
{
    static const std::unordered_map<std::string_view, RtfKeyword> words = [] {
        std::unordered_map<std::string_view, RtfKeyword> m;
#define QUIRELINE_RTF_ENTRY(name) m.emplace(#name, RtfKeyword::name);
        QUIRELINE_RTF_KEYWORDS(QUIRELINE_RTF_ENTRY)
#undef QUIRELINE_RTF_ENTRY
        for (const char* name : kSkippedDestinations)
            m.emplace(name, RtfKeyword::SkippedDestination);
        return m;
    }();
    return words;
}

} // namespace

RtfKeyword RtfKeywords::find(QByteArrayView name)
{
    if (name.size() > 32)  // no control word is longer
        return RtfKeyword::Unknown;
    const auto& words = table();
    const auto it = words.find(std::string_view(name.data(), size_t(name.size())));
    return it == words.end() ? RtfKeyword::Unknown : it->second;
}

} // namespace quireline
