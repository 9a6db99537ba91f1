#pragma once
#include "files/pdfwriter/PdfDocumentInfo.h"

namespace quireline {

class Document;

/// What the PDF file of a document says about it besides its pages: the document's properties
/// and the outline they ask for (its bookmarks, an entry per page, the headings of laid-out
/// text), in the order of the pages.
class PdfDocumentDescription {
public:
    static PdfDocumentInfo of(const Document& document);
};

} // namespace quireline
