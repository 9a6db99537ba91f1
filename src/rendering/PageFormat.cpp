#include "rendering/PageFormat.h"

#include "recording/ComponentState.h"
#include "recording/PageGeometry.h"

namespace quireline {

QSizeF PageFormat::pageSize(const clsvPreview& engine, int32_t page)
{
    const PageGeometry& g = ComponentState::current().geometry;
    const std::vector<int32_t>& records = engine.pageRecords(page);
    if (records.empty() || !engine.existingStore())
        return QSizeF(g.pageWidth, g.pageHeight);
    const clsPreviewLine& first = engine.existingStore()->at(records.front());
    const auto size = PageGeometry::paperDimensions(first.nPageSize);
    if (!size)
        return QSizeF(g.pageWidth, g.pageHeight);
    return first.nOrientation == 2 ? QSizeF(size->second, size->first) : QSizeF(size->first, size->second);
}

} // namespace quireline
