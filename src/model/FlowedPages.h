#pragma once
#include "model/DocumentProperties.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace quireline {

/// Pages that come from a laid-out text (a loaded RTF document, a host's text document)
/// instead of from drawing records. While a document has them, the renderers and the page
/// outputs draw these pages and its records are neither shown nor printed.
class FlowedPages {
public:
    virtual ~FlowedPages() = default;
    /// The number of pages (at least 1).
    virtual int32_t pageCount() const = 0;
    /// Draws page `page` (from 0) on a painter whose unit is the twip and whose origin is the
    /// top left corner of the sheet. A page outside the document draws nothing.
    virtual void drawPage(QPainter& painter, int32_t page) const = 0;
    /// The plain text of the whole document, its paragraphs ended by line breaks.
    virtual QString plainText() const = 0;
    /// The plain text of one page.
    virtual QString pageText(int32_t page) const = 0;
    /// The sheet of one page in twips, when the pages have sheets of their own; empty for the
    /// document's page size.
    virtual QSizeF pageSize(int32_t) const { return QSizeF(); }
    /// The headings of the text (paragraphs with an outline level), each at its page and the
    /// top of its first line, in the order of the text.
    virtual std::vector<OutlineEntry> headings() const { return {}; }
};

} // namespace quireline
