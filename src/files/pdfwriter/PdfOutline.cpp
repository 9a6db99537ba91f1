/*
 * Builds the outline tree in one pass over the entries, using a stack of open (level, item) pairs
 * to find each entry's parent, then writes one dictionary object per item, root first. Every
 * object number is reserved during the pass, so parents and siblings can name each other before
 * any of them is written.
 */
#include "files/pdfwriter/PdfOutline.h"

#include "files/pdfwriter/PdfObjectWriter.h"

#include <algorithm>

namespace quireline {

namespace {
// Deeper levels than a reader shows usefully are kept at this depth.
constexpr int32_t kDeepestLevel = 32;

struct Item {
    const PdfOutlineEntry* entry = nullptr;
    int32_t object = 0;
    size_t parent = 0;  // index into the items; 0 is the root
    int32_t first = 0, last = 0, prev = 0, next = 0;
    size_t lastChild = 0;  // index of the item `last` names
    int32_t descendants = 0;
};
} // namespace

int32_t PdfOutline::write(PdfObjectWriter& objects, const std::vector<PdfOutlineEntry>& entries,
                          const std::vector<Page>& pages)
{
    std::vector<Item> items(1);  // the root
    std::vector<std::pair<int32_t, size_t>> open{{0, 0}};  // (level, item) from the root down
    for (const PdfOutlineEntry& entry : entries) {
        if (entry.page < 0 || size_t(entry.page) >= pages.size())
            continue;
        // The root's number is reserved only once an entry survives, so an outline with no valid
        // entry reserves nothing.
        if (items.size() == 1)
            items[0].object = objects.reserve();
        const int32_t level = std::clamp(entry.level, 1, kDeepestLevel);
        // Pops every open item at this level or deeper: for levels 1, 2, 2, 1 the second 2 becomes
        // a sibling of the first under the first 1, and the last 1 a sibling of the first 1 under
        // the root.
        while (open.back().first >= level)
            open.pop_back();
        Item item;
        item.entry = &entry;
        item.object = objects.reserve();
        item.parent = open.back().second;
        // The reference is used only before the push_back below, which may reallocate the vector.
        Item& parent = items[item.parent];
        if (parent.last) {
            item.prev = parent.last;
            items[parent.lastChild].next = item.object;
        } else {
            parent.first = item.object;
        }
        parent.last = item.object;
        // The index the new item takes when it is pushed below.
        parent.lastChild = items.size();
        for (size_t up = item.parent;; up = items[up].parent) {
            ++items[up].descendants;  // every entry is open: a parent counts all below it
            if (up == 0)
                break;
        }
        open.emplace_back(level, items.size());
        items.push_back(item);
    }
    if (items.size() == 1)
        return 0;

    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        QByteArray d = "<<";
        if (i == 0) {
            d += "/Type/Outlines";
        } else {
            const Page& page = pages[size_t(item.entry->page)];
            d += "/Title";
            PdfObjectWriter::appendTextString(d, item.entry->title);
            d += "/Parent " + QByteArray::number(items[item.parent].object) + " 0 R";
            if (item.prev)
                d += "/Prev " + QByteArray::number(item.prev) + " 0 R";
            if (item.next)
                d += "/Next " + QByteArray::number(item.next) + " 0 R";
            // PDF pages count points up from the bottom.
            d += "/Dest[" + QByteArray::number(page.object) + " 0 R/XYZ 0 ";
            // top counts twips down from the page's top: on a 16838-twip page, top 2838 gives
            // (16838 − 2838) / 20 = 700 points; a place below the page's bottom is held at 0.
            PdfObjectWriter::appendNumber(d, std::max(0.0, page.height - item.entry->top) / kTwipsPerPdfUnit);
            d += " null]";
        }
        if (item.first)
            d += "/First " + QByteArray::number(item.first) + " 0 R/Last " + QByteArray::number(item.last) + " 0 R";
        if (item.descendants)
            d += "/Count " + QByteArray::number(item.descendants);
        d += ">>";
        objects.beginObject(item.object);
        objects.write(d);
        objects.endObject();
    }
    return items[0].object;
}

} // namespace quireline
