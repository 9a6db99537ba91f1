/*
 * Draws a recorded page for the preview. Each record is dispatched by its kind string to
 * DrawingSurface calls, with x mirrored across the page width for right-to-left pages. Records
 * with a non-finite or far-out coordinate are skipped. drawPage walks the engine's records for a
 * page and then outlines the printable area. windowOptions gathers the options from the current
 * component state, and Screen_Collection uses both to draw into a screen-resolution image kept in
 * the window state.
 */
#include "rendering/ScreenRenderer.h"

#include "recording/BusyCursor.h"
#include "recording/ComponentState.h"
#include "recording/RecordSnapshot.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PictureCache.h"
#include "rendering/RotatedText.h"
#include "rendering/TextMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace quireline {

namespace {

// Coordinates beyond this many twips (some 18 km) come only from damaged files; such records
// are not drawn, so no painter arithmetic overflows.
constexpr double kFarAway = 1 << 30;

// Fails on the first value that is non-finite or beyond kFarAway; an empty list passes.
bool drawable(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > kFarAway)
            return false;
    return true;
}

// The pen width in twips becomes whole pixels: 30 twips at 15 twips per pixel gives 2. A result of
// 0 or less becomes 1, and one over 1000 becomes 1000.
int32_t penPixels(const clsPreviewLine& r, double twipsPerPixel)
{
    const double pixels = std::nearbyint(r.nDrawWidth / twipsPerPixel);
    return pixels <= 0 ? 1 : pixels > 1000 ? 1000 : static_cast<int32_t>(pixels);
}

// Sets the outline and fill state for line and circle records; the fore colour goes with each
// drawing call instead.
void setPen(const clsPreviewLine& r, DrawingSurface& s)
{
    s.setDrawWidth(penPixels(r, s.penTwipsPerPixel()));
    s.setDrawStyle(r.nDrawStyle);
    s.setFillStyle(r.nFillStyle);
    s.setFillColor(r.nFillColor);
}

void setTextState(const clsPreviewLine& r, DrawingSurface& s, const RenderOptions& o)
{
    s.setFont(FontSpec{trimSpaces(r.sFontName), r.dFontSize, r.bFontBold, r.bFontItalic, r.bFontUnderline,
                       r.bFontStrikeThru});
    // The record whose running number equals foundCount is drawn in the found colour instead of
    // its own.
    s.setForeColor(r.nCount == o.foundCount ? RenderOptions::kFoundColor : r.nForeColor);
    // White means no background: the text is drawn on what lies under it.
    s.setFontTransparent(r.nBackColor == 0xFFFFFF);
    s.setBackColor(r.nBackColor);
}

// An empty kind is plain text; watermarks and page numbers are drawn the same way.
bool isText(const QString& kind)
{
    return kind.isEmpty() || kind == QLatin1String("Watermark") || kind == QLatin1String("Page Number");
}

} // namespace

// Example: 96 dpi gives 15 and 144 dpi gives 10. With no application or screen, 96 dpi is assumed;
// a dpi of 0 or less gives 15.
double ScreenRenderer::screenTwipsPerPixel()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void ScreenRenderer::DrawRecordOnScreen(const clsPreviewLine& r, DrawingSurface& s, const RenderOptions& o,
                                        double pageWidth)
{
    const QString& kind = r.sSystem;
    const double W = pageWidth;
    if (isText(kind)) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.dFontSize}))
            return;
        setTextState(r, s, o);
        // Turned text takes its recorded position as it stands, without the right-to-left
        // mirroring below.
        if (r.nTextRotation != 0) {
            RotatedText::PaintRotatedText(s, r.nCurrentX, r.nCurrentY, r);
            return;
        }
        // Mirrored so the text's right edge lands where its left edge was: W 12240, width 1000 and
        // x 500 give 10740.
        const double x = o.rightToLeft ? W - s.textWidth(r.sText) - r.nCurrentX : r.nCurrentX;
        s.setCurrentX(x);
        s.setCurrentY(r.nCurrentY);
        s.print(r.sText);
    } else if (kind == QLatin1String("LINE")) {
        if (!drawable({r.nX1, r.nY1, r.nX2, r.nY2}))
            return;
        setPen(r, s);
        // sOptionLine 1 draws a box, 2 a filled box, and any other value a plain line.
        const auto mode = r.sOptionLine == 1   ? DrawingSurface::LineMode::Box
                          : r.sOptionLine == 2 ? DrawingSurface::LineMode::FilledBox
                                               : DrawingSurface::LineMode::Line;
        // Both ends are mirrored, so a box keeps its width.
        const double x1 = o.rightToLeft ? W - r.nX1 : r.nX1;
        const double x2 = o.rightToLeft ? W - r.nX2 : r.nX2;
        s.line(x1, r.nY1, x2, r.nY2, r.nForeColor, mode);
    } else if (kind == QLatin1String("CIRCULARTEXT")) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.sRadius, r.sOptionLine, r.dFontSize}))
            return;
        setTextState(r, s, o);
        const double x = o.rightToLeft ? std::nearbyint(W - r.nCurrentX) : r.nCurrentX;
        // For this kind, sOptionLine is the start angle and nTextRotation the arc; a non-empty
        // sData asks for guide lines.
        RotatedText::PaintCircularText(s, r.sText, r.sOptionLine, r.sRadius, x, r.nCurrentY, r.nTextRotation,
                                       !r.sData.isEmpty());
    } else if (kind == QLatin1String("CIRCLE")) {
        if (!drawable({r.nX1, r.nY1, r.sRadius, r.nX2, r.nY2, r.sOptionLine}))
            return;
        setPen(r, s);
        // When x2 and y2 are both 0, nothing is passed for them; otherwise they go to circle as
        // its two optional values.
        const bool whole = r.nX2 == 0 && r.nY2 == 0;
        s.circle(o.rightToLeft ? W - r.nX1 : r.nX1, r.nY1, r.sRadius, r.nForeColor,
                 whole ? std::nullopt : std::optional<double>(r.nX2), whole ? std::nullopt : std::optional<double>(r.nY2),
                 r.sOptionLine);
    } else if (kind == QLatin1String("PSET")) {
        if (!drawable({r.nX1, r.nY1}))
            return;
        // A point takes the pen width and style but no fill.
        s.setDrawWidth(penPixels(r, s.penTwipsPerPixel()));
        s.setDrawStyle(r.nDrawStyle);
        s.pset(o.rightToLeft ? W - r.nX1 : r.nX1, r.nY1, r.nForeColor);
    } else if (kind == QLatin1String("BITMAP")) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.nX1, r.nY1}))
            return;
        const QImage picture = PictureCache::instance().load(r.sText);
        if (picture.isNull())
            return;  // a missing or unreadable picture is left out
        // A picture's own size in twips, from its resolution. Example: 300 pixels at 3780 dots per
        // metre (96.012 dpi) gives about 4499 twips, and with no resolution 96 dpi gives 4500.
        const auto own = [](int pixels, int dotsPerMeter) {
            return pixels * 1440.0 / (dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0);
        };
        const double ownWidth = own(picture.width(), picture.dotsPerMeterX());
        // The mirror uses the picture's own width, not the width in nX1.
        const double x = o.rightToLeft ? W - ownWidth - r.nCurrentX : r.nCurrentX;
        // A value of -1 in nX1 or nY1 passes no size for that axis.
        s.paintPicture(picture, x, r.nCurrentY, r.nX1 == -1 ? std::nullopt : std::optional<double>(r.nX1),
                       r.nY1 == -1 ? std::nullopt : std::optional<double>(r.nY1));
    }
}

void ScreenRenderer::drawPage(const clsvPreview& engine, int32_t page, DrawingSurface& surface,
                              const RenderOptions& options, double pageWidth)
{
    const clsvPreview::RecordStore* store = engine.existingStore();
    // With no record store, nothing is drawn, not even the printable outline.
    if (!store)
        return;
    // Records are drawn in the order pageRecords gives, so a later record paints over an earlier
    // one.
    for (const int32_t position : engine.pageRecords(page))
        DrawRecordOnScreen(store->at(position), surface, options, pageWidth);
    const PrintableArea& area = options.printableArea;
    // The outline is drawn after the records, so it lies over them, and only when both of its
    // sides are positive.
    if (options.showPrintable && area.width > 0 && area.height > 0) {
        surface.setDrawWidth(1);
        surface.setDrawStyle(0);
        surface.setFillStyle(1);
        surface.line(area.offsetX, area.offsetY, double(area.offsetX) + area.width, double(area.offsetY) + area.height,
                     options.printableColor, DrawingSurface::LineMode::Box);
    }
}

RenderOptions ScreenRenderer::windowOptions(const clsvPreview& engine)
{
    ComponentState& c = ComponentState::current();
    RenderOptions options;
    options.rightToLeft = c.window.rightToLeft;
    // Only foundCount is set; foundPage stays -1.
    options.foundCount = engine.foundRecord;
    options.showPrintable = c.window.showPrintable;
    options.printableColor = c.window.showPrintableColor;
    options.printableArea = c.printableArea;
    return options;
}

bool ScreenRenderer::Screen_Collection(clsvPreview& engine, bool bKeep, int32_t nPage, bool bShow)
{
    // The busy cursor lasts for the whole call, the early return included.
    BusyCursor busy;
    // An empty document returns before any window state is touched.
    if (engine.Count() == 0)
        return false;
    ComponentState& c = ComponentState::current();
    const double tpp = screenTwipsPerPixel();
    const double width = c.geometry.pageWidth;
    {
        // The surface lives only inside this block, after its image has been copied to the window
        // state.
        PageImageSurface picture(width, c.geometry.pageHeight, tpp, tpp);
        drawPage(engine, nPage, picture, windowOptions(engine), width);
        c.window.pagePicture = picture.image();
    }
    c.window.currentPage = nPage;
    c.window.maxPages = engine.lastPage;
    // The page count has already been read, so discarding the document does not change maxPages.
    if (!bKeep)
        engine.Destructor();
    Q_UNUSED(bShow);  // the preview window shows itself here once it exists
    return true;
}

} // namespace quireline
