#pragma once
#include "files/pdfwriter/PdfDocumentInfo.h"

#include <cstdint>
#include <vector>

namespace quireline {

class PdfObjectWriter;

/// A PDF file's outline (its bookmarks): a tree of entries, each opening its page at its
/// place. An entry deeper than the one before it nests under it; entries on pages the file
/// does not have are left out.
class PdfOutline {
public:
    /// A page of the file: its object number and height in twips.
    struct Page {
        int32_t object = 0;
        double height = 0;
    };

    /// Writes the outline's objects; the object number of its root, or 0 when no entry is left.
    static int32_t write(PdfObjectWriter& objects, const std::vector<PdfOutlineEntry>& entries,
                         const std::vector<Page>& pages);
};

} // namespace quireline
