/*
 * Maps RTF control word names to RtfKeyword values and classifies them. A hash table is built on
 * the first find, from the keyword list macro, the \do alias and the skipped destinations. find
 * looks names up in it, and namedCharacter gives the Unicode character of a character word.
 * isDestination tells which words open a group whose content is handled apart from body text.
 */
#include "files/rtfreader/RtfKeywords.h"

#include <string_view>
#include <unordered_map>

namespace quireline {

namespace {

// Destinations whose content is not part of the body text.
constexpr const char* kSkippedDestinations[] = {
    "annotation", "atnid", "atnauthor", "atndate", "atnref", "atrfstart", "atrfend", "atnicn", "atnparent",
    "fldtype", "formfield", "datafield", "private", "filetbl", "revtbl", "rsidtbl", "generator",
    "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles", "mmathPr", "pgdsctbl",
    "bkmkstart", "bkmkend", "xe", "tc", "txe", "rxe", "pxe", "listpicture", "protusertbl",
    "userprops", "docvar", "template", "objdata", "objclass", "objname", "objtime", "objalias", "objsect",
    "ftnsep", "ftnsepc", "ftncn", "aftnsep",
    "aftnsepc", "aftncn", "blipuid", "picprop", "wgrffmtfilter", "pnseclvl", "panose", "falt", "fontemb",
    "fontfile", "listname", "leveltext", "levelnumbers", "oldcprops", "oldpprops", "oldsprops", "oldtprops",
    "mhtmltag", "htmltag", "operator", "company", "manager", "category", "hlinkbase", "creatim", "revtim",
    "printim", "buptim", "ebcstart", "ebcend", "fchars", "lchars", "pgptbl", "nextfile", "password",
    "passwordhash", "xform", "background", "comment", "svb", "urtf"};

// The static local is built once, by whichever caller comes first, even with several threads;
// every later call returns the same table.
const std::unordered_map<std::string_view, RtfKeyword>& keywordTable()
{
    static const std::unordered_map<std::string_view, RtfKeyword> words = [] {
        std::unordered_map<std::string_view, RtfKeyword> m;
// The stringified names are string literals, so the string_view keys stay valid for the whole run
// of the program.
#define QUIRELINE_RTF_ENTRY(name) m.emplace(#name, RtfKeyword::name);
        QUIRELINE_RTF_KEYWORDS(QUIRELINE_RTF_ENTRY)
#undef QUIRELINE_RTF_ENTRY
        m.emplace("do", RtfKeyword::drawingObject);
        // emplace keeps the first entry for a name. So leveltext and levelnumbers, which appear
        // both here and in the keyword list, keep their own keywords and do not become
        // SkippedDestination.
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
    // Lookup is exact and case-sensitive on the name's bytes; a name not in the table, an empty
    // one included, gives Unknown.
    const auto& words = keywordTable();
    const auto it = words.find(std::string_view(name.data(), size_t(name.size())));
    return it == words.end() ? RtfKeyword::Unknown : it->second;
}

char32_t RtfKeywords::namedCharacter(RtfKeyword k)
{
    // Returns Unicode code points. 0 marks a word that stands for no character, and
    // producesCharacter relies on that, so no word may map to code point 0.
    switch (k) {
    case RtfKeyword::tab:
        return u'\t';
    case RtfKeyword::emdash:
        return 0x2014;
    case RtfKeyword::endash:
        return 0x2013;
    case RtfKeyword::lquote:
        return 0x2018;
    case RtfKeyword::rquote:
        return 0x2019;
    case RtfKeyword::ldblquote:
        return 0x201C;
    case RtfKeyword::rdblquote:
        return 0x201D;
    case RtfKeyword::bullet:
        return 0x2022;
    case RtfKeyword::emspace:
        return 0x2003;
    case RtfKeyword::enspace:
        return 0x2002;
    case RtfKeyword::qmspace:
        return 0x2005;
    case RtfKeyword::zwj:
        return 0x200D;
    case RtfKeyword::zwnj:
        return 0x200C;
    case RtfKeyword::zwbo:
        return 0x200B;
    case RtfKeyword::zwnbo:
        return 0xFEFF;
    case RtfKeyword::ltrmark:
        return 0x200E;
    case RtfKeyword::rtlmark:
        return 0x200F;
    default:
        return 0;
    }
}

bool RtfKeywords::isDestination(RtfKeyword k)
{
    // Besides the named destinations, SkippedDestination and the \do drawing object count as
    // destinations. List-table words such as \listlevel, \listoverride and \list are not listed,
    // so this returns false for them.
    switch (k) {
    case RtfKeyword::SkippedDestination:
    case RtfKeyword::fonttbl:
    case RtfKeyword::colortbl:
    case RtfKeyword::nesttableprops:
    case RtfKeyword::nonesttables:
    case RtfKeyword::stylesheet:
    case RtfKeyword::info:
    case RtfKeyword::title:
    case RtfKeyword::subject:
    case RtfKeyword::author:
    case RtfKeyword::keywords:
    case RtfKeyword::doccomm:
    case RtfKeyword::pict:
    case RtfKeyword::shppict:
    case RtfKeyword::nonshppict:
    case RtfKeyword::field:
    case RtfKeyword::fldinst:
    case RtfKeyword::fldrslt:
    case RtfKeyword::pntext:
    case RtfKeyword::listtext:
    case RtfKeyword::pn:
    case RtfKeyword::pntxtb:
    case RtfKeyword::pntxta:
    case RtfKeyword::object:
    case RtfKeyword::result:
    case RtfKeyword::listtable:
    case RtfKeyword::listoverridetable:
    case RtfKeyword::leveltext:
    case RtfKeyword::levelnumbers:
    case RtfKeyword::upr:
    case RtfKeyword::ud:
    case RtfKeyword::shp:
    case RtfKeyword::shpgrp:
    case RtfKeyword::shpinst:
    case RtfKeyword::shptxt:
    case RtfKeyword::shprslt:
    case RtfKeyword::sp:
    case RtfKeyword::sn:
    case RtfKeyword::sv:
    case RtfKeyword::drawingObject:
    case RtfKeyword::dptxbxtext:
    case RtfKeyword::header:
    case RtfKeyword::headerl:
    case RtfKeyword::headerr:
    case RtfKeyword::headerf:
    case RtfKeyword::footer:
    case RtfKeyword::footerl:
    case RtfKeyword::footerr:
    case RtfKeyword::footerf:
    case RtfKeyword::footnote:
        return true;
    default:
        return false;
    }
}

} // namespace quireline
