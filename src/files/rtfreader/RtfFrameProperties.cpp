/*
 * Reads a paragraph's frame control words into RtfFrameProperties and turns them into two views of
 * the frame. apply is fed one token at a time and records the horizontal and vertical references,
 * the place, the size and the offsets. textBox fits the frame into one column of a page. placement
 * describes frames anchored to the page or its margins, and yields nothing until a frame word has
 * set positioned.
 */
#include "files/rtfreader/RtfFrameProperties.h"

#include <algorithm>

namespace quireline {

namespace {

// The longest distance a frame is placed from its reference (a sheet of 10 metres).
constexpr int32_t kMaxDistance = 567000;
// Words about a frame's distance from the text and its wrapping: taken, and they frame nothing.
constexpr const char* kDetailWords[] = {"dxfrtext",   "dfrmtxtx", "dfrmtxty", "absnoovrlp",
                                        "nowrap",     "overlay",  "wraparound", "wraptight"};

// Compares the bytes exactly against each entry, so an empty word or one in another case matches
// none.
bool inWordList(QByteArrayView word, const auto& words)
{
    return std::any_of(std::begin(words), std::end(words), [word](const char* w) { return word == QByteArrayView(w); });
}

} // namespace

bool RtfFrameProperties::apply(const RtfToken& t)
{
    const QByteArrayView w = t.bytes;
    if (w.isEmpty() || (w[0] != 'p' && w[0] != 'a' && w[0] != 'd' && w[0] != 'n' && w[0] != 'o' && w[0] != 'w'))
        return false;  // most words: no frame word starts so
    if (w == "posx" || w == "posnegx") {
        x = t.length();
        place = Place::Given;
    } else if (w == "absw") {
        width = t.length(0);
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
    } else if (w == "posy" || w == "posnegy") {
        // Offsets past the limit in either direction are pulled back to it. A given offset also
        // drops any earlier top, centre or bottom alignment and \posyil, so the last vertical word
        // wins.
        y = std::clamp(t.length(), -kMaxDistance, kMaxDistance);
        vertical = {};
        inlineY = false;
    } else if (w == "posyt" || w == "posyin") {
        vertical = Qt::AlignTop;
    } else if (w == "posyc") {
        vertical = Qt::AlignVCenter;
    } else if (w == "posyb" || w == "posyout") {
        vertical = Qt::AlignBottom;
    } else if (w == "posyil") {
        inlineY = true;
    } else if (w == "pvpara") {
        down = Down::Paragraph;
    } else if (w == "pvmrg") {
        down = Down::Margin;
    } else if (w == "pvpg") {
        down = Down::Page;
    } else if (w == "absh") {
        height = std::clamp(t.length(), -kMaxDistance, kMaxDistance);
    } else if (inWordList(w, kDetailWords)) {
        // Detail words report as taken but return before positioned is set, so on their own they
        // leave placement empty.
        return true;
    } else {
        return false;
    }
    positioned = true;
    return true;
}

RtfTextBox RtfFrameProperties::textBox(const RtfPageGeometry& page) const
{
    RtfTextBox box;
    // The column is the paper width less both margins, never below 1, so the box always gets some
    // width.
    const int32_t column = std::max(page.paperWidthOr() - page.marginLeftOr() - page.marginRightOr(), 1);
    // Example: paper 12240 with margins of 1800 gives a column of 8640; \absw4320 leaves room
    // 4320, and a centred frame starts at 2160.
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
        // Example with room 4320 and a left margin of 1800: a page-relative x of 6000 gives left
        // 4200, kept as is; 7000 gives 5200, clamped to 4320 and right-aligned. Column and margin
        // references use x unchanged.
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

namespace quireline {

std::optional<TextPageFurniture::BoxPlacement> RtfFrameProperties::placement() const
{
    // Paragraph-relative and inline frames stay in the text, so they get no page placement.
    if (!positioned || down == Down::Paragraph || inlineY)
        return std::nullopt;
    using Reference = TextPageFurniture::BoxPlacement::Reference;
    TextPageFurniture::BoxPlacement placed;
    placed.across = across == Across::Page ? Reference::Page : Reference::Margin;  // one column: the margins
    placed.down = down == Down::Page ? Reference::Page : Reference::Margin;
    switch (place) {
    // Only a given place carries an x offset. Named places leave it to the horizontal alignment,
    // with inside and outside taken as left and right.
    case Place::Given:
        placed.x = x;
        break;
    case Place::Left:
    case Place::Inside:
        placed.horizontal = Qt::AlignLeft;
        break;
    case Place::Center:
        placed.horizontal = Qt::AlignHCenter;
        break;
    case Place::Right:
    case Place::Outside:
        placed.horizontal = Qt::AlignRight;
        break;
    }
    // y and the vertical alignment are copied as they stand, both measured from what down names.
    placed.y = y;
    placed.vertical = vertical;
    return placed;
}

} // namespace quireline
