#pragma once
#include "model/Document.h"
#include "rendering/DrawingSurface.h"
#include "rendering/RenderOptions.h"

#include <QImage>
#include <initializer_list>

namespace quireline {

/// Draws one page of a document on any drawing surface (the preview's page picture, page
/// images, PDF pages): every record of the page, in the order it was recorded.
class PageRenderer {
public:
    /// Draws page `page` (from 0) of the document on a surface whose width is `pageWidth`
    /// twips (right-to-left pages are mirrored across it).
    static void drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                         const RenderOptions& options, double pageWidth);
    /// Draws one record.
    static void drawRecord(const DrawingRecord& record, DrawingSurface& surface,
                                   const RenderOptions& options, double pageWidth);
    /// Whether a record of this kind is drawn as a text ("", "Watermark", "Page Number").
    static bool isTextKind(const QString& kind);
    /// Whether every value is a finite coordinate on a page; records of damaged files that
    /// hold others are not drawn, so no painter arithmetic overflows.
    static bool drawable(std::initializer_list<double> values);
    /// A picture's own width in twips, from its resolution (96 dpi when it has none).
    static double pictureWidth(const QImage& picture);
    /// Twips per pixel of the screen (15 at 96 dpi).
    static double screenTwipsPerPixel();
};

} // namespace quireline
