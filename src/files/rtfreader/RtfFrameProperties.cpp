#include "files/rtfreader/RtfFrameProperties.h"

#include <algorithm>

namespace quireline {

bool RtfFrameProperties::apply(const RtfToken& t)
{
    const QByteArrayView w = t.bytes;
    if (w == "posx" || w == "posnegx") {
        x = t.length();
        place = Place::Given;
    } else if (w == "posy" || w == "posnegy") {
        y = t.length();
    } else if (w == "absw") {
        width = t.length(0);
    } else if (w == "absh") {
        height = t.length();
    } else if (w == "dxfrtext" || w == "dfrmtxtx") {
        distance = t.length(0);
    } else if (w == "phpg") {
        across = Across::Page;
    } else if (w == "phmrg") {
        across = Across::Margin;
    } else if (w == "phcol") {
        across = Across::Column;
    } else if (w == "posxl") {
        place = Place::Left;
    } else if (w == "posxc") {
        place = Place::Center;
    } else if (w == "posxr") {
        place = Place::Right;
    } else if (w == "posxi") {
        place = Place::Inside;
    } else if (w == "posxo") {
        place = Place::Outside;
    } else if (w == "pvpara") {
        verticalRef = 0;
    } else if (w == "pvmrg") {
        verticalRef = 1;
    } else if (w == "pvpg") {
        verticalRef = 2;
    } else if (w == "posyt" || w == "posyb" || w == "posyc" || w == "posyil" || w == "posyin" || w == "posyout") {
        // Vertical placement words only tell frames apart: the frame stays at its anchor.
        y = -1 - int32_t(w.size());
    } else {
        return false;
    }
    positioned = true;
    return true;
}

RtfTextBox RtfFrameProperties::textBox(const RtfPageGeometry& page) const
{
    RtfTextBox box;
    const int32_t column = std::max(page.paperWidthOr() - page.marginLeftOr() - page.marginRightOr(), 1);
    box.width = width > 0 ? std::min(width, column) : column;
    const int32_t room = column - box.width;
    switch (place) {
    case Place::Right:
    case Place::Outside:
        box.alignment = Qt::AlignRight;
        box.left = room;
        break;
    case Place::Center:
        box.alignment = Qt::AlignHCenter;
        box.left = room / 2;
        break;
    case Place::Left:
    case Place::Inside:
        break;
    case Place::Given: {
        const int32_t left = across == Across::Page ? x - page.marginLeftOr() : x;
        box.left = std::clamp(left, 0, std::max(room, 0));
        if (left >= room && left > 0)
            box.alignment = Qt::AlignRight;
        break;
    }
    }
    return box;
}

} // namespace quireline
