#pragma once
#include "files/rtfreader/RtfDocument.h"
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"
#include "rendering/TextColumns.h"

#include <optional>
#include <vector>

namespace quireline {

/// The page setup and text columns of each section of an RTF document while it is read.
///
/// The document's words (\paperw, \margl, \landscape ...) give every section's defaults while
/// the first section is read; after a \sect they belong to the section read (as writers put
/// them there for it). A section's own words (\pgwsxn, \marglsxn, \lndscpsxn, \headery,
/// \cols ...) go on into the sections after it until \sectd sets them back to the defaults.
class RtfSectionReader {
public:
    RtfSectionReader() { sections_.emplace_back(); }

    /// Takes a word of the page, the section's page, its columns or its break; false for any
    /// other word.
    bool takeWord(RtfKeyword keyword, const RtfToken& token);
    /// A new section begins (\sect), with the words of the one before it.
    void beginSection();

    /// The number of sections so far.
    int count() const { return int(sections_.size()); }
    /// The page of section `k` (the last one's when out of range).
    RtfPageGeometry page(int k) const;
    /// The page of the section being read.
    RtfPageGeometry currentPage() const { return page(count() - 1); }
    /// Whether the section being read goes on below the one before it (\sbknone).
    bool currentContinuous() const { return sections_.back().continuous; }
    /// Gives the sections of `furniture` (as many as here) their columns, their breaks and
    /// their header and footer distances.
    void applyTo(TextPageFurniture& furniture) const;

private:
    struct Section {
        RtfPageGeometry page;  ///< its own values; missing ones are the document's
        bool landscape = false;
        std::optional<int32_t> headerDistance;
        std::optional<int32_t> footerDistance;
        TextColumns columns;
        bool continuous = false;
        int column = 0;  ///< the column \colw and \colsr name (\colno), from 0
    };
    Section& current() { return sections_.back(); }
    bool takeColumnWord(RtfKeyword keyword, const RtfToken& token);

    RtfPageGeometry document_;
    std::vector<Section> sections_;
};

} // namespace quireline
