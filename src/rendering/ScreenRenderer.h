#pragma once
#include "recording/clsvPreview.h"
#include "rendering/DrawingSurface.h"
#include "rendering/RenderOptions.h"

#include <QImage>

namespace quireline {

/// Draws the pages of a document the way the preview shows them: every record of the page,
/// in the order it was recorded.
class ScreenRenderer {
public:
    /// Draws page `page` (from 0) of the engine's document on a surface whose width is
    /// `pageWidth` twips (right-to-left pages are mirrored across it).
    static void drawPage(const clsvPreview& engine, int32_t page, DrawingSurface& surface,
                         const RenderOptions& options, double pageWidth);
    /// Draws one record.
    static void DrawRecordOnScreen(const clsPreviewLine& record, DrawingSurface& surface,
                                   const RenderOptions& options, double pageWidth);
    /// The options the preview uses: the window's settings, the marked record, the printable area.
    static RenderOptions windowOptions(const clsvPreview& engine);
    /// Twips per pixel of the screen (15 at 96 dpi).
    static double screenTwipsPerPixel();

    /// Draws page nPage on the page picture at screen resolution; discards the document
    /// afterwards unless bKeep; shows the preview window when bShow (once a window exists).
    /// Returns false, drawing nothing, for an empty document.
    static bool Screen_Collection(clsvPreview& engine, bool bKeep, int32_t nPage, bool bShow);
};

} // namespace quireline
