/*
 * Collects the text documents of headers, footers and notes while the parser reads them, and the
 * words that number notes and shape page furniture. For each candidate group the parser asks
 * kindOf, then accepts, calls begin when the group opens and end with its text when it closes;
 * headers and footers land in the slots of the last section of furniture_, footnotes in its notes
 * list, endnotes in a list of their own. beginSection adds a section and resets the per-section
 * note count that markNumber may use.
 */
#include "files/rtfreader/RtfPageFurnitureReader.h"

#include <QTextDocument>
#include <algorithm>

namespace quireline {

RtfPageFurnitureReader::Kind RtfPageFurnitureReader::kindOf(RtfKeyword keyword)
{
    switch (keyword) {
    case RtfKeyword::header:
        return Kind::Header;
    case RtfKeyword::headerl:
        return Kind::HeaderLeft;
    case RtfKeyword::headerr:
        return Kind::HeaderRight;
    case RtfKeyword::headerf:
        return Kind::HeaderFirst;
    case RtfKeyword::footer:
        return Kind::Footer;
    case RtfKeyword::footerl:
        return Kind::FooterLeft;
    case RtfKeyword::footerr:
        return Kind::FooterRight;
    case RtfKeyword::footerf:
        return Kind::FooterFirst;
    case RtfKeyword::footnote:
        return Kind::Note;
    default:
        return Kind::None;
    }
}

// Gives the address of the section's slot for a header or footer kind, so callers can test or fill
// it; notes and None have no slot and give nullptr.
template <class Section>
auto RtfPageFurnitureReader::slotOf(Section& section, Kind kind) -> decltype(&section.headers.all)
{
    switch (kind) {
    case Kind::Header:
        return &section.headers.all;
    case Kind::HeaderLeft:
        return &section.headers.left;
    case Kind::HeaderRight:
        return &section.headers.right;
    case Kind::HeaderFirst:
        return &section.headers.first;
    case Kind::Footer:
        return &section.footers.all;
    case Kind::FooterLeft:
        return &section.footers.left;
    case Kind::FooterRight:
        return &section.footers.right;
    case Kind::FooterFirst:
        return &section.footers.first;
    case Kind::Note:
    case Kind::None:
        break;
    }
    return nullptr;
}

// By the last line every kind left has a slot, since None and Note returned above.
bool RtfPageFurnitureReader::accepts(Kind kind, bool inside) const
{
    if (kind == Kind::None)
        return false;
    if (kind == Kind::Note)
        return !inside;
    // A header is not read twice; one inside a note or another header is not read at all.
    return !inside && !*slotOf(furniture_.sections.back(), kind);
}

// notes_ and sectionNotes_ count a note when it begins, so inside a note they already include it.
// Whether the note is an endnote starts from \fet; an \ftnalt in the note's group then turns it on
// for this note.
void RtfPageFurnitureReader::begin(Kind kind)
{
    if (kind == Kind::Note) {
        ++notes_;
        ++sectionNotes_;
        endnote_ = allEndnotes_;
    }
}

// A header or footer fills its slot only while it is empty. Footnotes return their 1-based place
// in furniture_.notes: the third footnote returns 3.
int RtfPageFurnitureReader::end(Kind kind, std::unique_ptr<QTextDocument> text)
{
    if (kind != Kind::Note) {
        if (auto* place = slotOf(furniture_.sections.back(), kind); place && !*place)
            *place = std::move(text);
        return 0;
    }
    if (endnote_) {
        endnotes_.push_back(std::move(text));
        return 0;
    }
    furniture_.notes.push_back(std::move(text));
    return int(furniture_.notes.size());
}

// The constructor already added section 0, so the first \sect returns 1.
int RtfPageFurnitureReader::beginSection()
{
    furniture_.sections.emplace_back();
    sectionNotes_ = 0;
    return int(furniture_.sections.size()) - 1;
}

// Counts from the section's notes when numbering restarts per section, else from all notes. E.g.
// \ftnstart1 with two notes begun: outside a note the mark reads 1 - 1 + 3 = 3; inside the second
// note it reads 2. max(before, 1) makes a mark inside a note with none counted show firstNumber.
int RtfPageFurnitureReader::markNumber(bool insideNote) const
{
    const int before = sectionRestarts_ ? sectionNotes_ : notes_;
    return firstNumber_ - 1 + (insideNote ? std::max(before, 1) : before + 1);
}

// \headery and \footery count only while the first section is read. \fet makes every note an
// endnote only with parameter 1. \ftnrestart and \ftnrstcont set the document default and the
// current section alike; \sftnrestart and \sftnrstcont change only the section, and \sectd sets it
// back to the default.
bool RtfPageFurnitureReader::takeWord(RtfKeyword keyword, const RtfToken& token, bool firstSection)
{
    switch (keyword) {
    case RtfKeyword::titlepg:
        furniture_.sections.back().titlePage = true;
        return true;
    case RtfKeyword::facingp:
        furniture_.facingPages = true;
        return true;
    case RtfKeyword::margmirror:
        furniture_.mirrorMargins = true;
        return true;
    case RtfKeyword::headery:
        if (firstSection)
            furniture_.headerDistance = std::clamp(token.parameter, 0, kLargestDistance);
        return true;
    case RtfKeyword::footery:
        if (firstSection)
            furniture_.footerDistance = std::clamp(token.parameter, 0, kLargestDistance);
        return true;
    case RtfKeyword::ftnstart:
        firstNumber_ = std::clamp(token.hasParameter ? token.parameter : 1, 0, 1 << 20);
        return true;
    case RtfKeyword::fet:
        allEndnotes_ = token.parameter == 1;
        return true;
    case RtfKeyword::ftnalt:
        endnote_ = true;
        return true;
    case RtfKeyword::ftnrestart:
    case RtfKeyword::ftnrstcont:
        documentRestarts_ = keyword == RtfKeyword::ftnrestart;
        sectionRestarts_ = documentRestarts_;
        return true;
    case RtfKeyword::sftnrestart:
    case RtfKeyword::sftnrstcont:
        sectionRestarts_ = keyword == RtfKeyword::sftnrestart;
        return true;
    case RtfKeyword::sectd:
        sectionRestarts_ = documentRestarts_;
        return true;
    default:
        return false;
    }
}

// Moves the furniture out; the reader keeps a moved-from value.
TextPageFurniture RtfPageFurnitureReader::take()
{
    return std::move(furniture_);
}

} // namespace quireline
