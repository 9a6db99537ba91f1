/*
 * Keeps one Section per \sect, together with the document's own page in document_. takeWord()
 * sends document words to document_ while only the first section exists and to the current
 * section's page after that, while section words always go to the current section. beginSection()
 * copies the last section, so its settings carry forward. page() lays a section's nonzero values
 * over the document's, and applyTo() copies columns, breaks and distances into the furniture.
 */
#include "files/rtfreader/RtfSectionReader.h"

#include "files/rtfreader/RtfPageFurnitureReader.h"

#include <algorithm>

namespace quireline {

bool RtfSectionReader::takeWord(RtfKeyword keyword, const RtfToken& token)
{
    // Before the first \sect the document's words are every section's defaults.
    RtfPageGeometry& words = sections_.size() == 1 ? document_ : current().page;
    Section& section = current();
    switch (keyword) {
    case RtfKeyword::paperw: words.paperWidth = token.length(1); return true;
    case RtfKeyword::paperh: words.paperHeight = token.length(1); return true;
    case RtfKeyword::margl: words.marginLeft = token.length(0); return true;
    case RtfKeyword::margr: words.marginRight = token.length(0); return true;
    case RtfKeyword::margt: words.marginTop = token.length(0); return true;
    case RtfKeyword::margb: words.marginBottom = token.length(0); return true;
    case RtfKeyword::landscape:
        // \landscape follows the same rule as the other document words.
        if (sections_.size() == 1)
            document_.landscape = true;
        else
            section.landscape = true;
        return true;
    case RtfKeyword::pgwsxn: section.page.paperWidth = token.length(1); return true;
    case RtfKeyword::pghsxn: section.page.paperHeight = token.length(1); return true;
    case RtfKeyword::marglsxn: section.page.marginLeft = token.length(0); return true;
    case RtfKeyword::margrsxn: section.page.marginRight = token.length(0); return true;
    case RtfKeyword::margtsxn: section.page.marginTop = token.length(0); return true;
    case RtfKeyword::margbsxn: section.page.marginBottom = token.length(0); return true;
    case RtfKeyword::lndscpsxn: section.landscape = true; return true;
    // Clamped to between 0 and kLargestDistance, so a negative value becomes 0; the optional tells
    // an unset distance apart from one set to 0.
    case RtfKeyword::headery: section.headerDistance = std::clamp(token.parameter, 0, RtfPageFurnitureReader::kLargestDistance); return true;
    case RtfKeyword::footery: section.footerDistance = std::clamp(token.parameter, 0, RtfPageFurnitureReader::kLargestDistance); return true;
    case RtfKeyword::sbknone: section.continuous = true; return true;
    // Every break kind other than \sbknone starts the section on a new page.
    case RtfKeyword::sbkpage:
    case RtfKeyword::sbkcol:
    case RtfKeyword::sbkeven:
    case RtfKeyword::sbkodd:
        section.continuous = false;
        return true;
    case RtfKeyword::sectd:
        // Clears the section's page, columns, distances, break and column index, so page() falls
        // back entirely to document_.
        section = Section();
        return true;
    default:
        return takeColumnWord(keyword, token);
    }
}

bool RtfSectionReader::takeColumnWord(RtfKeyword keyword, const RtfToken& token)
{
    Section& section = current();
    TextColumns& columns = section.columns;
    const auto grow = [&columns](int column) {
        // Widths grow with 0 and spaces grow with the current \colsx; \colsx720\colno3\colw2000
        // gives widths 0, 0, 2000 and spaces 720, 720, 720.
        if (int(columns.widths.size()) <= column)
            columns.widths.resize(size_t(column) + 1, 0);
        if (int(columns.spaces.size()) <= column)
            columns.spaces.resize(size_t(column) + 1, columns.space);
    };
    switch (keyword) {
    // \cols with no parameter means one column.
    case RtfKeyword::cols: columns.count = std::clamp(token.hasParameter ? token.parameter : 1, 1, TextColumns::kMaxColumns); return true;
    case RtfKeyword::colsx: columns.space = token.length(0); return true;
    case RtfKeyword::linebetcol: columns.lineBetween = token.toggle(); return true;
    // \colno counts from 1 and is stored from 0; \colno0 and below name the first column.
    case RtfKeyword::colno: section.column = std::clamp(token.parameter, 1, TextColumns::kMaxColumns) - 1; return true;
    case RtfKeyword::colw:
        grow(section.column);
        columns.widths[size_t(section.column)] = token.length(0);
        return true;
    case RtfKeyword::colsr:
        grow(section.column);
        columns.spaces[size_t(section.column)] = token.length(0);
        return true;
    default:
        return false;
    }
}

void RtfSectionReader::beginSection()
{
    // Everything the section before set carries on, except the column that \colw and \colsr name.
    Section next = sections_.back();
    next.column = 0;
    sections_.push_back(std::move(next));
}

RtfPageGeometry RtfSectionReader::page(int k) const
{
    // The list is never empty (the constructor adds a section and nothing removes one), so count()
    // - 1 is a valid index.
    const Section& section = sections_[size_t(std::clamp(k, 0, count() - 1))];
    RtfPageGeometry page = document_;
    const RtfPageGeometry& own = section.page;
    // A value of 0 counts as not given: a section with \marglsxn0 in a document with \margl1800
    // gets 1800.
    if (own.paperWidth) page.paperWidth = own.paperWidth;
    if (own.paperHeight) page.paperHeight = own.paperHeight;
    if (own.marginLeft) page.marginLeft = own.marginLeft;
    if (own.marginRight) page.marginRight = own.marginRight;
    if (own.marginTop) page.marginTop = own.marginTop;
    if (own.marginBottom) page.marginBottom = own.marginBottom;
    // Because this is an OR, a landscape document cannot have a portrait section.
    page.landscape = document_.landscape || section.landscape;
    return page;
}

void RtfSectionReader::applyTo(TextPageFurniture& furniture) const
{
    // Only as many sections as both sides have are filled.
    for (size_t k = 0; k < furniture.sections.size() && k < sections_.size(); ++k) {
        TextPageFurniture::Section& to = furniture.sections[k];
        const Section& from = sections_[k];
        to.columns = from.columns;
        // The first section always begins the text, so it is never continuous.
        to.continuous = k > 0 && from.continuous;
        if (k > 0) {  // the first section's distances are the whole text's
            // A distance the section never set becomes -1.
            to.headerDistance = from.headerDistance.value_or(-1);
            to.footerDistance = from.footerDistance.value_or(-1);
        }
    }
}

} // namespace quireline
