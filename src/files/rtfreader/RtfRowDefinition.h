#pragma once
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"

#include <QList>
#include <array>
#include <cstdint>

namespace quireline {

/// How a table row is laid out: its cells' right edges and the space around them, in twips.
struct RtfRowLayout {
    QList<int32_t> cellRightEdges;        ///< \cellxN, from the page's left margin
    QList<Qt::Alignment> cellAlignments;  ///< the vertical alignment of each cell
    int32_t left = 0;                     ///< \trleftN
    /// The space between a cell's edges and its text (\trgaph, \trpadd..., \clpad...).
    int32_t paddingLeft = 108;
    int32_t paddingRight = 108;
    int32_t paddingTop = 0;
    int32_t paddingBottom = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool borders = false;       ///< whether any cell border is drawn
    bool keepTogether = false;  ///< \trkeep: the row is not cut between pages

    bool sameColumns(const RtfRowLayout& other) const
    {
        return cellRightEdges == other.cellRightEdges && left == other.left;
    }
};

/// Collects a table row's definition from \trowd on: cell edges, padding, alignment, borders.
class RtfRowDefinition {
public:
    /// Takes a row or cell definition word; false for any other word.
    bool apply(RtfKeyword keyword, const RtfToken& token);
    /// The row as defined so far, padding resolved: a cell's own padding, else the row's, else
    /// half the gap between cells.
    RtfRowLayout layout() const;

private:
    using Sides = std::array<int32_t, 4>;  ///< left, top, right, bottom; -1 where not given

    RtfRowLayout row_;
    Sides gapPadding_{-1, -1, -1, -1};
    Sides rowPadding_{-1, -1, -1, -1};
    Sides cellPadding_{-1, -1, -1, -1};
    Qt::Alignment cellAlignment_ = Qt::AlignTop;  ///< of the cell the next \cellx ends
    bool borderSide_ = false;  ///< a border side was named; its style follows
};

} // namespace quireline
