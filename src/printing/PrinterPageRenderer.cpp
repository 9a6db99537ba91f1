/*
 * Draws one page for a printer in one of two ways: a document with flowed pages is painted through
 * the surface's twips painter, shifted by the printable offsets; otherwise the page's records are
 * read from the record store and drawn one at a time onto the DrawingSurface. The records are
 * walked three times, and each walk draws only the records of its pass, so watermarks lie under
 * graphics and graphics under text. Every position has the printable offset subtracted, and with
 * rightToLeft set its x is mirrored.
 */
#include "printing/PrinterPageRenderer.h"

#include "model/RecordSnapshot.h"
#include "rendering/PageRenderer.h"
#include "rendering/PictureCache.h"
#include "rendering/RotatedText.h"

#include <QPainter>
#include <cmath>

namespace quireline {

namespace {

// A printer truncates pen widths to whole pixels.
void setTruncatedPen(const DrawingRecord& r, DrawingSurface& s)
{
    PageRenderer::applyPen(r, s, PageRenderer::PenRounding::Down);
}

void setFont(const DrawingRecord& r, DrawingSurface& s)
{
    s.setFont(FontSpec{trimSpaces(r.sFontName), r.dFontSize, r.bFontBold, r.bFontItalic, r.bFontUnderline,
                       r.bFontStrikeThru});
    s.setForeColor(r.nForeColor);
}

// Text on paper never paints its background: the colour is set and the text made transparent.
void setTransparentText(const DrawingRecord& r, DrawingSurface& s)
{
    s.setFillStyle(1);
    s.setFillColor(r.nFillColor);
    s.setBackColor(r.nBackColor);
    s.setFontTransparent(true);
}

enum class Pass { Watermarks, Graphics, Text };

// An empty kind is plain text and goes last; only the exact kind "Watermark" goes first; every
// other kind, text kinds with a name included, is drawn in the middle pass.
Pass passOf(const QString& kind)
{
    if (kind.isEmpty())
        return Pass::Text;
    return kind == QLatin1String("Watermark") ? Pass::Watermarks : Pass::Graphics;
}

} // namespace

bool PrinterPageRenderer::drawRecord(const DrawingRecord& r, DrawingSurface& s, const PrinterPageOptions& o)
{
    const QString& kind = r.sSystem;
    const double offX = o.offsetX;
    const double offY = o.offsetY;
    const double Wp = o.printerWidth;
    const bool rtl = o.rightToLeft;
    if (PageRenderer::isTextKind(kind)) {
        // A record whose values drawable rejects is skipped and still counts as drawn, so the page
        // goes on.
        if (!PageRenderer::drawable({double(r.nCurrentX), double(r.nCurrentY), r.dFontSize}))
            return true;
        if (r.nTextRotation != 0) {
            s.setForeColor(r.nForeColor);
            s.setBackColor(r.nBackColor);
            const double x = rtl ? o.documentWidth - r.nCurrentX - offX : r.nCurrentX - offX;
            RotatedText::PaintRotatedText(s, x, r.nCurrentY - offY, r);
            return true;
        }
        setFont(r, s);
        setTransparentText(r, s);
        // The font is set first because textWidth measures with it; mirrored, with document width
        // 12240, x 1000, offset 360 and text 2000 wide, the text starts at 12240 - 1000 - 360 -
        // 2000 = 8880.
        const double x = rtl ? o.documentWidth - r.nCurrentX - offX - s.textWidth(r.sText) : r.nCurrentX - offX;
        s.setCurrentX(x);
        s.setCurrentY(r.nCurrentY - offY);
        s.print(r.sText);
    } else if (kind == QLatin1String("CIRCULARTEXT")) {
        if (!PageRenderer::drawable({double(r.nCurrentX), double(r.nCurrentY), r.sRadius, r.sOptionLine, r.dFontSize}))
            return true;
        setFont(r, s);
        setTransparentText(r, s);
        // Mirrored, the centre is measured from the paper's right edge, less the left offset.
        const double x = rtl ? Wp - r.nCurrentX - offX : r.nCurrentX - offX;
        RotatedText::PaintCircularText(s, r.sText, r.sOptionLine, r.sRadius, x, r.nCurrentY - offY, r.nTextRotation,
                                       !r.sData.isEmpty());
    } else if (kind == QLatin1String("LINE")) {
        if (!PageRenderer::drawable({r.nX1, r.nY1, r.nX2, r.nY2}))
            return true;
        setTruncatedPen(r, s);
        const auto mode = r.sOptionLine == 1   ? DrawingSurface::LineMode::Box
                          : r.sOptionLine == 2 ? DrawingSurface::LineMode::FilledBox
                                               : DrawingSurface::LineMode::Line;
        // Both ends are mirrored the same way, so a line keeps its length: with paper width 12240
        // and offset 360, x 1000 maps to 12240 - (1000 - 360) = 11600.
        const double x1 = rtl ? Wp - (r.nX1 - offX) : r.nX1 - offX;
        const double x2 = rtl ? Wp - (r.nX2 - offX) : r.nX2 - offX;
        s.line(x1, r.nY1 - offY, x2, r.nY2 - offY, r.nForeColor, mode);
    } else if (kind == QLatin1String("CIRCLE")) {
        if (!PageRenderer::drawable({r.nX1, r.nY1, r.sRadius, r.nX2, r.nY2, r.sOptionLine}))
            return true;
        setTruncatedPen(r, s);
        // Both second coordinates being zero means the whole circle, passed as no values;
        // otherwise both are passed on.
        const bool whole = r.nX2 == 0 && r.nY2 == 0;
        const double x = rtl ? Wp - r.nX1 - offX : r.nX1 - offX;
        s.circle(x, r.nY1 - offY, r.sRadius, r.nForeColor, whole ? std::nullopt : std::optional<double>(r.nX2),
                 whole ? std::nullopt : std::optional<double>(r.nY2), r.sOptionLine);
    } else if (kind == QLatin1String("PSET")) {
        if (!PageRenderer::drawable({r.nX1, r.nY1}))
            return true;
        // The point's width is worked out in pixels from the surface's twips per pixel, rounded
        // down like the other pens.
        s.setDrawWidth(PageRenderer::penPixels(r, s.penTwipsPerPixel(), PageRenderer::PenRounding::Down));
        s.setDrawStyle(r.nDrawStyle);
        s.pset(rtl ? Wp - r.nX1 - offX : r.nX1 - offX, r.nY1 - offY, r.nForeColor);
    } else if (kind == QLatin1String("BITMAP")) {
        if (!PageRenderer::drawable({double(r.nCurrentX), double(r.nCurrentY), r.nX1, r.nY1}))
            return true;
        const QImage picture = PictureCache::instance().load(r.sText);
        if (picture.isNull())
            return true;  // a missing or unreadable picture is left out
        const double x = rtl ? std::nearbyint(Wp - r.nCurrentX - PageRenderer::pictureWidth(picture) + offX)
                             : r.nCurrentX - offX;
        // A size of -1 is passed on as no value; any other size is rounded to whole twips.
        const auto size = [](float value) {
            return value == -1 ? std::nullopt : std::optional<double>(std::nearbyint(value));
        };
        s.paintPicture(picture, x, r.nCurrentY - offY, size(r.nX1), size(r.nY1));
    }
    return true;
}

bool PrinterPageRenderer::PrintRtfPage(const FlowedPages& pages, int32_t page, DrawingSurface& surface,
                                       const PrinterPageOptions& options)
{
    QPainter* painter = surface.twipsPainter();
    if (!painter || page < 0 || page >= pages.pageCount())
        return false;
    painter->save();
    // Shifting by the negative offsets puts the sheet's printable corner at the painter's origin;
    // save and restore keep the shift from reaching later drawing on the same painter.
    painter->translate(-options.offsetX, -options.offsetY);
    pages.drawPage(*painter, page);
    painter->restore();
    return true;
}

bool PrinterPageRenderer::drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                                   const PrinterPageOptions& options)
{
    // Flowed pages come first: when a document has them, its record store is not read at all.
    if (const FlowedPages* flowed = document.flowedPages())
        return PrintRtfPage(*flowed, page, surface, options);
    const Document::RecordStore* store = document.existingStore();
    if (!store)
        return false;
    const std::vector<int32_t>& positions = document.pageRecords(page);
    if (positions.empty())
        return false;
    // Each pass walks the whole position list again, so within a pass the records keep the page's
    // order.
    for (const Pass pass : {Pass::Watermarks, Pass::Graphics, Pass::Text}) {
        for (const int32_t position : positions) {
            const DrawingRecord& record = store->at(position);
            if (passOf(record.sSystem) != pass)
                continue;
            // The missing picture is reported here, once for each such record, before drawRecord
            // leaves it out.
            if (record.sSystem == QLatin1String("BITMAP") && PictureCache::instance().load(record.sText).isNull())
                PageRenderer::reportMissingPicture(document, record.sText);
            if (!drawRecord(record, surface, options))
                return true;  // a printer error ends the page
        }
    }
    return true;
}

} // namespace quireline
