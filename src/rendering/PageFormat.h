#pragma once
#include "model/Document.h"
#include "model/PageGeometry.h"

#include <QSizeF>

namespace quireline {

/// The sheet a page is meant for: the paper size and orientation of its first record, or the
/// document's page size for a page without records (or with a size code outside the table).
/// Laid-out text pages (FlowedPages) give their own sheets.
class PageFormat {
public:
    /// Width and height in twips.
    static QSizeF pageSize(const Document& document, const PageGeometry& geometry, int32_t page);
};

} // namespace quireline
