#pragma once
#include "files/rtfreader/RtfKeywords.h"
#include "files/rtfreader/RtfToken.h"

#include "files/rtfreader/RtfDocumentColors.h"

#include <QColor>
#include <QList>
#include <array>
#include <cstdint>

namespace quireline {

/// One side of a cell's border: its width in twips (0 for none) and colour (invalid for the
/// text's colour).
struct RtfBorderSide {
    int32_t width = 0;
    QColor color;
};
/// A cell's border sides: left, top, right, bottom.
using RtfCellBorders = std::array<RtfBorderSide, 4>;

/// How a table row is laid out: its cells' right edges and the space around them, in twips.
struct RtfRowLayout {
    QList<int32_t> cellRightEdges;        ///< \cellxN, from the page's left margin
    QList<Qt::Alignment> cellAlignments;  ///< the vertical alignment of each cell
    QList<RtfCellBorders> cellBorders;    ///< the border of each cell, the sides it has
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
    /// half the gap between cells, else none. Border sides a cell does not name are the row's.
    RtfRowLayout layout(const RtfDocumentColors& colors) const;

private:
    using Sides = std::array<int32_t, 4>;  ///< left, top, right, bottom; -1 where not given
    /// A border side as the words define it: named or not, its width, its colour's index.
    struct SideDefinition {
        bool named = false;
        int32_t width = 0;
        int color = 0;
    };
    /// Cell sides (left, top, right, bottom), then the row's outer sides in that order, then the
    /// row's inner horizontal and vertical lines.
    enum Side { CellLeft, CellTop, CellRight, CellBottom, RowLeft, RowTop, RowRight, RowBottom, RowInnerH, RowInnerV };
    using SideDefinitions = std::array<SideDefinition, 10>;
    void defineSide(int side);
    RtfBorderSide resolved(const SideDefinition& side, const RtfDocumentColors& colors) const;

    RtfRowLayout row_;
    Sides gapPadding_{-1, -1, -1, -1};
    Sides rowPadding_{-1, -1, -1, -1};
    Sides cellPadding_{-1, -1, -1, -1};
    Qt::Alignment cellAlignment_ = Qt::AlignTop;  ///< of the cell the next \cellx ends
    SideDefinitions sides_;            ///< of the cell the next \cellx ends, and of the row
    QList<SideDefinitions> cellSides_;  ///< of the cells ended
    int side_ = -1;                    ///< the side whose style and width words follow
};

} // namespace quireline
