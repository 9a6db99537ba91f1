#pragma once
#include "model/Document.h"
#include "rendering/DrawingSurface.h"
#include "rendering/RenderOptions.h"

#include <QImage>
#include <QStringList>
#include <initializer_list>

namespace quireline {

/// Draws one page of a document on any drawing surface (the preview's page picture, page
/// images, PDF pages): every record of the page, in the order it was recorded.
class PageRenderer {
public:
    /// Draws page `page` (from 0) of the document on a surface whose width is `pageWidth`
    /// twips (right-to-left pages are mirrored across it). A document with flowed pages draws
    /// those instead of its records (DrawRtfPage). A picture that cannot be read is
    /// left out and told to the user (a warning), once for the document; when
    /// `missingPictures` is given, it is added there instead (once), for the caller to tell
    /// with reportMissingPicture: a page drawn on another thread touches neither the
    /// document's list of missing pictures nor that thread's messages.
    static void drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                         const RenderOptions& options, double pageWidth, QStringList* missingPictures = nullptr);
    /// Draws page `page` of the document's flowed pages (a loaded RTF document, a host's text
    /// document) on the surface, then the printable area's outline when the options ask.
    static void DrawRtfPage(const FlowedPages& pages, int32_t page, DrawingSurface& surface,
                            const RenderOptions& options);
    /// Draws one record; false when it names a picture that cannot be read (nothing is drawn).
    static bool drawRecord(const DrawingRecord& record, DrawingSurface& surface, const RenderOptions& options,
                           double pageWidth);
    /// Tells the user once for the document that a picture is left out of its pages.
    static void reportMissingPicture(const Document& document, const QString& path);
    /// Whether a record of this kind is drawn as a text ("", "Watermark", "Page Number").
    static bool isTextKind(const QString& kind);
    /// Whether every value is a finite coordinate on a page; records of damaged files that
    /// hold others are not drawn, so no painter arithmetic overflows.
    static bool drawable(std::initializer_list<double> values);
    /// A picture's own width in twips, from its resolution (96 dpi when it has none).
    static double pictureWidth(const QImage& picture);
    /// Twips per pixel of the screen (15 at 96 dpi).
    static double screenTwipsPerPixel();
    /// How a pen width in twips becomes whole pixels: the screen and files round, a printer
    /// truncates.
    enum class PenRounding { Nearest, Down };
    /// The record's pen width in pixels of `twipsPerPixel`, kept between 1 and 1000.
    static int32_t penPixels(const DrawingRecord& record, double twipsPerPixel, PenRounding rounding);
    /// Sets the surface's pen and fill from the record.
    static void applyPen(const DrawingRecord& record, DrawingSurface& surface, PenRounding rounding);
};

} // namespace quireline
