#pragma once
#include "rendering/TextColumns.h"

#include <QRectF>
#include <QSizeF>
#include <QTextFormat>
#include <Qt>
#include <cstdint>
#include <memory>
#include <vector>

class QTextDocument;

namespace quireline {

/// What a laid-out text draws on its pages besides the body: headers, footers and footnotes,
/// each a text document in twips like the body (see LaidOutTextPages). A missing document
/// draws nothing.
struct TextPageFurniture {
    /// Character format property (int) of the body character a note belongs to: the number of
    /// notes (counted from 1) that belong to it and the characters before it. Notes belong to
    /// the page on which that character stands.
    static constexpr int NoteAnchorProperty = QTextFormat::UserProperty + 0x5210;

    /// Character format property (int) of the first character of a section after the first:
    /// its index in `sections`.
    static constexpr int SectionStartProperty = QTextFormat::UserProperty + 0x5211;

    /// Block format property (int) of a body paragraph that placed boxes are anchored at: the
    /// number of placed boxes (counted from 1) anchored at it and the paragraphs before it.
    /// Boxes without an anchor of their own belong to the next one (or to the end of the text).
    static constexpr int PlacedBoxAnchorProperty = QTextFormat::UserProperty + 0x5212;

    /// Where a placed box stands on the page of its anchor, in twips.
    struct BoxPlacement {
        /// What the box is placed against: the sheet's edges, the inside's (the margins), or its
        /// anchor: across, the column its anchor paragraph stands in (a table cell's, in a cell);
        /// down, the top of the anchor paragraph's line on the page.
        enum class Reference { Page, Margin, Anchor };
        Reference across = Reference::Margin;
        Reference down = Reference::Margin;
        /// From the left and top of the references, when the box is not aligned in them.
        double x = 0;
        double y = 0;
        /// AlignLeft, AlignHCenter or AlignRight in the width of `across`; 0 for at `x`.
        Qt::Alignment horizontal = {};
        /// AlignTop, AlignVCenter or AlignBottom in the height of `down`; 0 for at `y`.
        Qt::Alignment vertical = {};
        /// Drawn before the text, under it; others are drawn over it.
        bool behindText = false;
        /// Boxes of a page are drawn from the lowest order up (in reading order when equal).
        int order = 0;

        bool operator==(const BoxPlacement&) const = default;
    };
    /// A box of text placed on the page of its anchor, out of the text's flow: the text does
    /// not make room for it.
    struct PlacedBox {
        /// Laid out `width` twips wide and drawn whole, as high as it is; with a `height`, the
        /// box is that high and its text is cut off at its bottom edge.
        std::unique_ptr<QTextDocument> text;
        double width = 1440;
        double height = 0;  ///< 0 for as high as its text
        BoxPlacement placement;
    };

    /// The header (or footer) of every page, of left (even) and right (odd) pages when pages
    /// face each other, and of a section's first page when it has a title page.
    struct Variants {
        std::unique_ptr<QTextDocument> all;
        std::unique_ptr<QTextDocument> left;
        std::unique_ptr<QTextDocument> right;
        std::unique_ptr<QTextDocument> first;
    };
    /// A section's headers and footers. A section without a variant of its own shows the one
    /// of the section before it.
    struct Section {
        Variants headers;
        Variants footers;
        /// The section's first page shows the `first` variants (and no header or footer when
        /// there are none).
        bool titlePage = false;
        /// The section's text columns.
        TextColumns columns;
        /// The section goes on below the one before it on the same page (when both have the
        /// same sheet), instead of starting a page.
        bool continuous = false;
        /// The sheet and the inside of the section's pages, in twips; empty ones (and an
        /// inside that does not fit on the sheet) are the whole text's.
        QSizeF paper;
        QRectF inside;
        /// The header and footer distances of the section's pages; negative for the whole text's.
        int32_t headerDistance = -1;
        int32_t footerDistance = -1;
    };

    /// The first section, then the others from the pages their first characters stand on.
    std::vector<Section> sections;
    /// Even pages show the `left` variants, odd ones the `right` (each the `all` one when missing).
    bool facingPages = false;
    /// From the top of the sheet to the top of the header, in twips.
    int32_t headerDistance = 720;
    /// From the bottom of the sheet to the bottom of the footer, in twips.
    int32_t footerDistance = 720;
    /// Even pages have the left and right margins swapped.
    bool mirrorMargins = false;
    /// The footnotes, in the order of their anchors in the body.
    std::vector<std::unique_ptr<QTextDocument>> notes;
    /// The placed boxes, in the order of their anchors in the body.
    std::vector<PlacedBox> placedBoxes;
};

} // namespace quireline
