/*
 * Collects a table row's definition as apply() is fed each word after \trowd. Per-cell state
 * (vertical alignment and the four cell sides) builds up until \cellx commits it to row_ and
 * cellSides_ and then resets it, while the row's sides and paddings stay for the whole row. side_
 * records which border side the following \brdr... words change. layout() then resolves each
 * cell's four sides against the row's sides and chooses the padding from the cell, the row or the
 * gap, in that order.
 */
#include "files/rtfreader/RtfRowDefinition.h"

#include <algorithm>

namespace quireline {

namespace {
// Cells beyond this count are dropped: a later \cellx still resets the pending cell but appends
// nothing, so the edge, alignment and side lists keep the same length.
constexpr int kMaxCellEdges = 64;

constexpr int32_t kUnsizedBorderWidth = 10;  // half a point, for a style without \brdrw
// \brdrw is clamped to between 0 and 1440 twips (one inch).
constexpr int32_t kMaxBorderWidth = 1440;

/// The side a border word names, -1 for other words.
int borderSide(RtfKeyword k)
{
    // The returned indices match the Side enum: 0 to 3 are cell sides, 4 to 7 the row's outer
    // sides, 8 its inner horizontal line and 9 its inner vertical line.
    switch (k) {
    case RtfKeyword::clbrdrl:
        return 0;
    case RtfKeyword::clbrdrt:
        return 1;
    case RtfKeyword::clbrdrr:
        return 2;
    case RtfKeyword::clbrdrb:
        return 3;
    case RtfKeyword::trbrdrl:
        return 4;
    case RtfKeyword::trbrdrt:
        return 5;
    case RtfKeyword::trbrdrr:
        return 6;
    case RtfKeyword::trbrdrb:
        return 7;
    case RtfKeyword::trbrdrh:
        return 8;
    case RtfKeyword::trbrdrv:
        return 9;
    default:
        return -1;
    }
}
} // namespace

void RtfRowDefinition::defineSide(int side)
{
    side_ = side;
    // Marking the side as named makes layout() prefer it over the row's side even while its width
    // stays 0.
    sides_[size_t(side)] = SideDefinition{true, 0, 0};  // no line until a style names one
}

bool RtfRowDefinition::apply(RtfKeyword k, const RtfToken& t)
{
    if (const int side = borderSide(k); side >= 0) {
        defineSide(side);
        return true;
    }
    switch (k) {
    case RtfKeyword::trowd:
        *this = RtfRowDefinition();
        break;
    case RtfKeyword::cellx:
        if (row_.cellRightEdges.size() < kMaxCellEdges) {
            row_.cellRightEdges.append(t.length());
            row_.cellAlignments.append(cellAlignment_);
            cellSides_.append(sides_);
        }
        cellAlignment_ = Qt::AlignTop;
        // Only the cell sides 0 to 3 are cleared; the row's sides 4 to 9 apply to every cell of
        // the row.
        for (int side = CellLeft; side <= CellBottom; ++side)  // the next cell names its own
            sides_[size_t(side)] = SideDefinition();
        // Style words that come after \cellx but before a new side word are then ignored.
        side_ = -1;
        break;
    case RtfKeyword::trgaph:
        // The gap fills only the left and right slots; its top and bottom stay -1 (not given).
        gapPadding_[0] = gapPadding_[2] = t.length(0);
        break;
    case RtfKeyword::trleft:
        row_.left = t.length();
        break;
    case RtfKeyword::trqc:
        row_.alignment = Qt::AlignHCenter;
        break;
    case RtfKeyword::trqr:
        row_.alignment = Qt::AlignRight;
        break;
    case RtfKeyword::trql:
        row_.alignment = Qt::AlignLeft;
        break;
    case RtfKeyword::trkeep:
        row_.keepTogether = t.toggle();
        break;
    case RtfKeyword::trpaddl:
        rowPadding_[0] = t.length(0);
        break;
    case RtfKeyword::trpaddt:
        rowPadding_[1] = t.length(0);
        break;
    case RtfKeyword::trpaddr:
        rowPadding_[2] = t.length(0);
        break;
    case RtfKeyword::trpaddb:
        rowPadding_[3] = t.length(0);
        break;
    // Word writes a cell's left padding as \clpadt and its top padding as \clpadl.
    case RtfKeyword::clpadt:
        cellPadding_[0] = t.length(0);
        break;
    case RtfKeyword::clpadl:
        cellPadding_[1] = t.length(0);
        break;
    case RtfKeyword::clpadr:
        cellPadding_[2] = t.length(0);
        break;
    case RtfKeyword::clpadb:
        cellPadding_[3] = t.length(0);
        break;
    case RtfKeyword::clvertalt:
        cellAlignment_ = Qt::AlignTop;
        break;
    case RtfKeyword::clvertalc:
        cellAlignment_ = Qt::AlignVCenter;
        break;
    case RtfKeyword::clvertalb:
        cellAlignment_ = Qt::AlignBottom;
        break;
    case RtfKeyword::brdrnone:
        if (side_ >= 0)
            sides_[size_t(side_)].width = 0;
        break;
    case RtfKeyword::brdrw:
        // \brdrw only resizes a side that already has a style: \clbrdrl\brdrs\brdrw30 gives 10 and
        // then 30, while \brdrw30\brdrs gives 10, and after \brdrnone it has no effect.
        if (side_ >= 0 && sides_[size_t(side_)].width != 0)
            sides_[size_t(side_)].width = std::clamp(t.parameter, 0, kMaxBorderWidth);
        break;
    default:
        // A word that is not a border word is left to the caller.
        if (!t.bytes.startsWith("brdr"))
            return false;
        // A border word with no side pending is consumed but changes nothing.
        if (side_ < 0)
            break;
        if (t.bytes == QByteArrayView("brdrcf")) {
            // A negative colour index becomes 0.
            sides_[size_t(side_)].color = std::max(t.parameter, 0);
        } else if (t.bytes == QByteArrayView("brdrtbl") || t.bytes == QByteArrayView("brdrnil")) {
            sides_[size_t(side_)].width = 0;
        } else if (t.bytes != QByteArrayView("brdrsp")) {
            // A style: the side is drawn, as wide as \brdrw says (which follows the style).
            SideDefinition& side = sides_[size_t(side_)];
            // A style keeps any width already set; \brdrth alone gives 10 doubled, which is 20
            // twips.
            if (side.width == 0)
                side.width = kUnsizedBorderWidth;
            if (t.bytes == QByteArrayView("brdrth"))
                side.width *= 2;
        }
        break;
    }
    return true;
}

RtfBorderSide RtfRowDefinition::resolved(const SideDefinition& side, const RtfDocumentColors& colors) const
{
    // The colour index is looked up in the table only here, at layout time.
    return RtfBorderSide{side.width, colors.color(side.color)};
}

RtfRowLayout RtfRowDefinition::layout(const RtfDocumentColors& colors) const
{
    RtfRowLayout row = row_;
    // A cell's side is its own when it names it, else the row's: its outer sides at the row's
    // edges, its inner lines between cells.
    const qsizetype count = cellSides_.size();
    for (qsizetype c = 0; c < count; ++c) {
        const SideDefinitions& cell = cellSides_[c];
        const auto pick = [&](int own, int rowSide) {
            // Takes the cell's own side when it was named, else the given side of the row.
            return resolved(cell[size_t(own)].named ? cell[size_t(own)] : sides_[size_t(rowSide)], colors);
        };
        RtfCellBorders borders;
        // With three cells, cell 0 takes the row's left side and cells 1 and 2 take the inner
        // vertical line on their left; cell 2 takes the row's right side on its right.
        borders[0] = pick(CellLeft, c == 0 ? RowLeft : RowInnerV);
        // A named row top or bottom applies to every cell of the row; otherwise the inner
        // horizontal line is used.
        borders[1] = pick(CellTop, sides_[RowTop].named ? RowTop : RowInnerH);
        borders[2] = pick(CellRight, c + 1 == count ? RowRight : RowInnerV);
        borders[3] = pick(CellBottom, sides_[RowBottom].named ? RowBottom : RowInnerH);
        for (const RtfBorderSide& side : borders)
            row.borders = row.borders || side.width > 0;
        row.cellBorders.append(borders);
    }
    int32_t* sides[] = {&row.paddingLeft, &row.paddingTop, &row.paddingRight, &row.paddingBottom};
    for (size_t side = 0; side < 4; ++side) {
        *sides[side] = 0;  // a row that gives no gap has none: its text runs to the cell's edges
        // The first source that gives a value (not -1) wins: with \trgaph108 and \trpaddl50, left
        // is 50, right is 108, and top and bottom are 0.
        for (const Sides* given : {&cellPadding_, &rowPadding_, &gapPadding_}) {
            if ((*given)[side] >= 0) {
                *sides[side] = (*given)[side];
                break;
            }
        }
    }
    return row;
}

} // namespace quireline
