#pragma once
#include "recording/clsvPreview.h"

#include <QSizeF>

namespace quireline {

/// The sheet a page is meant for: the paper size and orientation of its first record, or the
/// document's page size for a page without records (or with a size code outside the table).
class PageFormat {
public:
    /// Width and height in twips.
    static QSizeF pageSize(const clsvPreview& engine, int32_t page);
};

} // namespace quireline
