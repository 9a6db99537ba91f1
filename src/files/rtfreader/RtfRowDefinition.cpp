#include "files/rtfreader/RtfRowDefinition.h"

namespace quireline {

namespace {
constexpr int kMaxCellEdges = 64;

bool isBorderSide(RtfKeyword k)
{
    switch (k) {
    case RtfKeyword::clbrdrt:
    case RtfKeyword::clbrdrb:
    case RtfKeyword::clbrdrl:
    case RtfKeyword::clbrdrr:
    case RtfKeyword::trbrdrt:
    case RtfKeyword::trbrdrb:
    case RtfKeyword::trbrdrl:
    case RtfKeyword::trbrdrr:
    case RtfKeyword::trbrdrh:
    case RtfKeyword::trbrdrv:
        return true;
    default:
        return false;
    }
}
} // namespace

bool RtfRowDefinition::apply(RtfKeyword k, const RtfToken& t)
{
    if (isBorderSide(k)) {
        borderSide_ = true;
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
        }
        cellAlignment_ = Qt::AlignTop;
        break;
    case RtfKeyword::trgaph:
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
        borderSide_ = false;
        break;
    case RtfKeyword::brdrw:
        if (t.parameter <= 0)
            borderSide_ = false;
        break;
    default:
        if (!t.bytes.startsWith("brdr"))
            return false;
        if (t.bytes == QByteArrayView("brdrcf") || t.bytes == QByteArrayView("brdrsp"))
            break;  // the colour and spacing of a border say nothing about whether it is drawn
        // A border style after a border side: that side is drawn, unless the style is none.
        if (borderSide_ && t.bytes != QByteArrayView("brdrtbl") && t.bytes != QByteArrayView("brdrnil"))
            row_.borders = true;
        borderSide_ = false;
        break;
    }
    return true;
}

RtfRowLayout RtfRowDefinition::layout() const
{
    RtfRowLayout row = row_;
    int32_t* sides[] = {&row.paddingLeft, &row.paddingTop, &row.paddingRight, &row.paddingBottom};
    for (size_t side = 0; side < 4; ++side) {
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
