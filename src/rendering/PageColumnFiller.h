#pragma once
#include "rendering/TextColumns.h"

#include <QLineF>
#include <vector>

namespace quireline {

class TextDocumentPages;

/// Fills the body of a page with the lines of a laid-out text, column after column, section
/// after section.
///
/// A page takes the columns of the section its first line belongs to, each as tall as the
/// body, and fills them left to right. A section that goes on below the one before it
/// (continuous) and has other columns starts a new band of columns below the lines of the one
/// before, which are balanced first: cut as short as they can be while they still hold that
/// section's lines on this page. A break before a paragraph starts the next column, or the
/// next page when it is a page break or the last column is full.
class PageColumnFiller {
public:
    /// A section as the filler sees it.
    struct Section {
        int start = 0;  ///< the first character of its first line
        std::vector<TextColumns::Column> columns;  ///< from the left edge of the page's inside
        bool lineBetween = false;
        bool continuous = false;  ///< goes on below the section before it on the same page
    };
    /// Lines [start, end) of the text, drawn with the top left corner of the first at `x`
    /// (from the inside's left edge) and `y` (on the sheet).
    struct Piece {
        int start = 0;
        int end = 0;
        double x = 0;
        double y = 0;
        double width = 0;  ///< the column's
    };
    /// What a page holds.
    struct Page {
        std::vector<Piece> pieces;
        std::vector<QLineF> rules;  ///< the lines between columns, x from the inside's left edge
        double bottom = 0;          ///< the bottom of the lowest column, on the sheet
    };

    /// `sections` in the order of their starts; the first starts at 0. Without any the text
    /// is one section of one column. `pages` must outlive this object.
    PageColumnFiller(const TextDocumentPages& pages, std::vector<Section> sections, double insideWidth);

    /// Fills a body from `top` down `height` twips with the lines from character `start` on;
    /// gives the first character of the next page (past the last one when all fit).
    int fill(int start, double top, double height, Page& page) const;

private:
    int sectionOf(int position) const;
    /// Fills the columns of section `k` from `start` up to `limit`, each `height` tall, from
    /// `top` on. Gives where it stopped; `page` (when given) takes the pieces, `used` the
    /// height of the tallest column, `pageBreak` whether a page break stopped it.
    int fillColumns(int k, int start, int limit, double top, double height, Page* page, double& used,
                    bool& pageBreak) const;
    /// The least column height at which section `k`'s lines from `start` up to `limit` fit
    /// in its columns; `room` when they do not fit in it.
    double balancedHeight(int k, int start, int limit, double room) const;

    const TextDocumentPages& pages_;
    std::vector<Section> sections_;
};

} // namespace quireline
