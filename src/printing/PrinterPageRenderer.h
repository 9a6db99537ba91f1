#pragma once
#include "model/Document.h"
#include "rendering/DrawingSurface.h"

namespace quireline {

/// How a page is drawn on a printer: the printer's coordinates start at its printable area, so
/// every record is drawn at its page position minus the printable offsets.
struct PrinterPageOptions {
    double offsetX = 0;        ///< twips from the paper's left edge to the printable area
    double offsetY = 0;        ///< twips from the paper's top edge to the printable area
    double printerWidth = 0;   ///< the paper's width on the printer, twips
    double documentWidth = 0;  ///< the document's page width, twips
    bool rightToLeft = false;
};

/// Draws the records of one page for a printer, in three passes: watermarks, then graphics and
/// the other kinds, then plain text, so that text is never hidden under a filled box. The found
/// record is not marked, text never paints a background, and line widths follow the printer's
/// vertical resolution with the fraction dropped.
class PrinterPageRenderer {
public:
    /// Draws page `page` (from 0). False when the page holds no record (nothing is drawn). A
    /// document with flowed pages prints those instead (PrintRtfPage).
    static bool drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                         const PrinterPageOptions& options);
    /// Draws page `page` of flowed pages (a loaded RTF document, a host's text document) where
    /// the screen shows it: at its place on the sheet, less the printable offsets. False when
    /// the surface has no painter or the page is not in the document.
    static bool PrintRtfPage(const FlowedPages& pages, int32_t page, DrawingSurface& surface,
                             const PrinterPageOptions& options);
    /// Draws one record; false when the printer reported an error (the page then ends).
    static bool drawRecord(const DrawingRecord& record, DrawingSurface& surface, const PrinterPageOptions& options);
};

} // namespace quireline
