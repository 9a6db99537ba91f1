#include "rendering/PlacedTextBoxes.h"

#include "rendering/PageFurnitureText.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// A box is never narrower than a twip nor wider (or higher) than this (a sheet of 10 metres).
constexpr double kMaxBoxWidth = 567000;

double finiteOrDefault(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Where a box of `size` starts in a reference from `start` of `length`: aligned in it, or at
// `offset` from its start.
double alignedStart(Qt::Alignment alignment, double start, double length, double size, double offset)
{
    if (alignment & (Qt::AlignRight | Qt::AlignBottom))
        return start + length - size;
    if (alignment & (Qt::AlignHCenter | Qt::AlignVCenter))
        return start + (length - size) / 2;
    if (alignment & (Qt::AlignLeft | Qt::AlignTop))
        return start;
    return start + finiteOrDefault(offset, 0);
}
} // namespace

PlacedTextBoxes::PlacedTextBoxes(std::vector<TextPageFurniture::PlacedBox> boxes)
{
    for (TextPageFurniture::PlacedBox& placed : boxes) {
        Box box;
        box.placement = placed.placement;
        box.width = std::clamp(finiteOrDefault(placed.width, 1), 1.0, kMaxBoxWidth);
        box.height = std::clamp(finiteOrDefault(placed.height, 0), 0.0, kMaxBoxWidth);
        box.text = std::make_unique<PageFurnitureText>(std::move(placed.text), box.width);
        boxes_.push_back(std::move(box));
    }
}

PlacedTextBoxes::~PlacedTextBoxes() = default;

void PlacedTextBoxes::placeOnPages(const QTextDocument& text, const std::function<int(int position)>& pageOf)
{
    if (boxes_.empty())
        return;
    // Each anchor names the number of boxes anchored up to it: the boxes from the last
    // anchor's count up to its own belong to it; the ones after the last anchor to the end.
    const int end = std::max(text.characterCount() - 1, 0);
    for (Box& box : boxes_)
        box.anchor = -1;
    size_t next = 0;
    for (QTextBlock block = text.begin(); block.isValid() && next < boxes_.size(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (!format.hasProperty(TextPageFurniture::PlacedBoxAnchorProperty))
            continue;
        const int count = format.intProperty(TextPageFurniture::PlacedBoxAnchorProperty);
        for (; next < boxes_.size() && int(next) < count; ++next)
            boxes_[next].anchor = block.position();
    }
    for (Box& box : boxes_) {
        if (box.anchor < 0)
            box.anchor = end;
        box.page = pageOf(box.anchor);
    }
}

int PlacedTextBoxes::pageOf(int index) const
{
    return index >= 0 && size_t(index) < boxes_.size() ? boxes_[size_t(index)].page : -1;
}

std::vector<int> PlacedTextBoxes::onPage(int page) const
{
    std::vector<int> indexes;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].page == page)
            indexes.push_back(int(i));
    std::stable_sort(indexes.begin(), indexes.end(), [this](int a, int b) {
        return boxes_[size_t(a)].placement.order < boxes_[size_t(b)].placement.order;
    });
    return indexes;
}

double PlacedTextBoxes::heightOf(const Box& box) const
{
    return box.height > 0 ? box.height : box.text->height();
}

QRectF PlacedTextBoxes::rect(int index, const PageArea& area) const
{
    if (index < 0 || size_t(index) >= boxes_.size())
        return QRectF();
    using Reference = TextPageFurniture::BoxPlacement::Reference;
    const Box& box = boxes_[size_t(index)];
    const TextPageFurniture::BoxPlacement& p = box.placement;
    const double height = heightOf(box);
    const QPointF anchor =
        (p.across == Reference::Anchor || p.down == Reference::Anchor) && area.anchor ? area.anchor(box.anchor) : area.inside.topLeft();
    double left = 0;
    switch (p.across) {
    case Reference::Page:
        left = alignedStart(p.horizontal, area.paper.left(), area.paper.width(), box.width, p.x);
        break;
    case Reference::Margin:
        left = alignedStart(p.horizontal, area.inside.left(), area.inside.width(), box.width, p.x);
        break;
    case Reference::Anchor:
        left = alignedStart(p.horizontal, anchor.x(), area.inside.right() - anchor.x(), box.width, p.x);
        break;
    }
    double top = 0;
    switch (p.down) {
    case Reference::Page:
        top = alignedStart(p.vertical, area.paper.top(), area.paper.height(), height, p.y);
        break;
    case Reference::Margin:
        top = alignedStart(p.vertical, area.inside.top(), area.inside.height(), height, p.y);
        break;
    case Reference::Anchor:
        top = anchor.y() + finiteOrDefault(p.y, 0);  // from its line: nothing to align in
        break;
    }
    // A box stays on its sheet (one larger than the sheet keeps its top left corner on it).
    left = std::clamp(left, area.paper.left(), std::max(area.paper.left(), area.paper.right() - box.width));
    top = std::clamp(top, area.paper.top(), std::max(area.paper.top(), area.paper.bottom() - height));
    return QRectF(left, top, box.width, height);
}

void PlacedTextBoxes::draw(QPainter& painter, int page, int pages, const PageArea& area, bool behindText) const
{
    for (const int i : onPage(page)) {
        const Box& box = boxes_[size_t(i)];
        if (box.placement.behindText != behindText)
            continue;
        const QRectF r = rect(i, area);
        painter.save();
        if (box.height > 0)  // cut off at its bottom edge; glyphs may reach past its sides
            painter.setClipRect(QRectF(r.left() - r.width(), r.top(), 3 * r.width(), r.height()), Qt::IntersectClip);
        box.text->draw(painter, r.topLeft(), std::max(1.0, area.paper.bottom() - r.top()), page + 1, pages);
        painter.restore();
    }
}

QString PlacedTextBoxes::text(int page, int pages) const
{
    QString text;
    for (const int i : onPage(page)) {
        const Box& box = boxes_[size_t(i)];
        text += box.height > 0 ? box.text->text(page + 1, pages, box.height) : box.text->text(page + 1, pages);
    }
    return text;
}

} // namespace quireline
