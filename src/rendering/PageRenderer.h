#pragma once
#include "model/Document.h"
#include "rendering/DrawingSurface.h"
#include "rendering/RenderOptions.h"

#include <QImage>

namespace quireline {

/// Draws one page of a document on any drawing surface (the preview's page picture, page
/// images, PDF pages): every record of the page, in the order it was recorded.
class PageRenderer {
public:
    /// Draws page `page` (from 0) of the document on a surface whose width is `pageWidth`
    /// twips (right-to-left pages are mirrored across it). A picture that cannot be read is
    /// left out and told to the user (a warning), once for the document.
    static void drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                         const RenderOptions& options, double pageWidth);
    /// Draws one record; false when it names a picture that cannot be read (nothing is drawn).
    static bool drawRecord(const DrawingRecord& record, DrawingSurface& surface,
                                   const RenderOptions& options, double pageWidth);
    /// Twips per pixel of the screen (15 at 96 dpi).
    static double screenTwipsPerPixel();
};

} // namespace quireline
