/*
 * Picks a page's sheet size in twips from the flowed pages, from the page's first drawing record,
 * or from the document geometry otherwise.
 */
#include "rendering/PageFormat.h"

namespace quireline {

QSizeF PageFormat::pageSize(const Document& document, const PageGeometry& g, int32_t page)
{
    if (const FlowedPages* flowed = document.flowedPages()) {
        const QSizeF own = flowed->pageSize(page);
        return own.isEmpty() ? QSizeF(g.pageWidth, g.pageHeight) : own;
    }
    const std::vector<int32_t>& records = document.pageRecords(page);
    if (records.empty() || !document.existingStore() || document.flowedPages())
        return QSizeF(g.pageWidth, g.pageHeight);
    const DrawingRecord& first = document.existingStore()->at(records.front());
    const auto size = PageGeometry::paperDimensions(first.nPageSize);
    if (!size)
        return QSizeF(g.pageWidth, g.pageHeight);
    // Orientation code 2 swaps the table's two sides: a 1000 by 2000 size becomes 2000 by 1000.
    return first.nOrientation == 2 ? QSizeF(size->second, size->first) : QSizeF(size->first, size->second);
}

} // namespace quireline
