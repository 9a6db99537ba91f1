#pragma once
#include "rendering/TextColumns.h"

#include <QRectF>
#include <QSizeF>
#include <QTextFormat>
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
};

} // namespace quireline
