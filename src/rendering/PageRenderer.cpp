/*
 * Turns a page's drawing records into calls on a drawing surface. drawPage either hands the page
 * to flowed text through DrawRtfPage or sends each of the page's records, in order, to drawRecord.
 * drawRecord checks coordinates, mirrors x for right-to-left pages and sets the surface state
 * before drawing. A false result from drawRecord marks an unreadable picture, which is either
 * reported once for the document or collected for the caller.
 */
#include "rendering/PageRenderer.h"

#include "model/RecordSnapshot.h"
#include "rendering/PictureCache.h"
#include "rendering/RotatedText.h"
#include "fonts/TextMetrics.h"

#include "common/UserMessages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cerrno>
#include <cmath>

namespace quireline {

namespace {

void setRoundedPen(const DrawingRecord& r, DrawingSurface& s)
{
    PageRenderer::applyPen(r, s, PageRenderer::PenRounding::Nearest);
}

void setTextState(const DrawingRecord& r, DrawingSurface& s, const RenderOptions& o)
{
    s.setFont(FontSpec{trimSpaces(r.sFontName), r.dFontSize, r.bFontBold, r.bFontItalic, r.bFontUnderline,
                       r.bFontStrikeThru});
    // A record is highlighted only when both its count and its page match the search hit in the
    // options.
    const bool found = r.nCount == o.foundCount && r.nPage == o.foundPage;
    s.setForeColor(found ? RenderOptions::kFoundColor : r.nForeColor);
    // White means no background: the text is drawn on what lies under it.
    s.setFontTransparent(r.nBackColor == 0xFFFFFF);
    s.setBackColor(r.nBackColor);
}

} // namespace

bool PageRenderer::drawable(std::initializer_list<double> values)
{
    // Coordinates beyond this many twips (some 18 km) come only from damaged files.
    constexpr double kFarAway = 1 << 30;
    for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > kFarAway)
            return false;
    return true;
}

bool PageRenderer::isTextKind(const QString& kind)
{
    return kind.isEmpty() || kind == QLatin1String("Watermark") || kind == QLatin1String("Page Number");
}

double PageRenderer::pictureWidth(const QImage& picture)
{
    const int dotsPerMeter = picture.dotsPerMeterX();
    // Dots per meter times 0.0254 gives dots per inch. For example, 600 pixels at 3780 dots per
    // meter (about 96 dpi) give about 9000 twips.
    return picture.width() * 1440.0 / (dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0);
}

// Tells the user once for the document that a picture is left out of its pages.
void PageRenderer::reportMissingPicture(const Document& document, const QString& path)
{
    // The set on the document remembers each path already told, so a picture is reported at most
    // once per document, whichever page meets it.
    if (document.missingPictures.contains(path))
        return;
    document.missingPictures.insert(path);
    // A file that exists but yields no picture gets the "cannot be read" text and error code 0. An
    // absent file gets "cannot be found" and ENOENT.
    const bool exists = QFileInfo::exists(path);
    const QString text = exists ? QStringLiteral("The picture %1 cannot be read; the pages are drawn without it.")
                                : QStringLiteral("The picture %1 cannot be found; the pages are drawn without it.");
    UserMessages::report(UserMessage{UserMessage::Kind::Warning, QStringLiteral("Print Preview"), text.arg(path),
                                     exists ? 0 : ENOENT});
}

int32_t PageRenderer::penPixels(const DrawingRecord& r, double twipsPerPixel, PenRounding rounding)
{
    const double exact = r.nDrawWidth / twipsPerPixel;
    // For example, 25 twips at 15 twips per pixel is 1.67: Nearest gives 2 and Down gives 1. A
    // zero or negative width still draws one pixel.
    const double pixels = rounding == PenRounding::Down ? std::trunc(exact) : std::nearbyint(exact);
    return pixels <= 0 ? 1 : pixels > 1000 ? 1000 : static_cast<int32_t>(pixels);
}

void PageRenderer::applyPen(const DrawingRecord& r, DrawingSurface& s, PenRounding rounding)
{
    s.setDrawWidth(penPixels(r, s.penTwipsPerPixel(), rounding));
    s.setDrawStyle(r.nDrawStyle);
    s.setFillStyle(r.nFillStyle);
    s.setFillColor(r.nFillColor);
}

double PageRenderer::screenTwipsPerPixel()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Without a GUI application or a screen, the 96 dpi default applies. A screen at 120 dpi gives
    // 12.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

bool PageRenderer::drawRecord(const DrawingRecord& r, DrawingSurface& s, const RenderOptions& o,
                              double pageWidth)
{
    const QString& kind = r.sSystem;
    const double W = pageWidth;
    if (isTextKind(kind)) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.dFontSize}))
            return true;
        setTextState(r, s, o);
        // Rotated text goes to RotatedText at the recorded position, without the right-to-left
        // mirroring below.
        if (r.nTextRotation != 0) {
            RotatedText::PaintRotatedText(s, r.nCurrentX, r.nCurrentY, r);
            return true;
        }
        // Mirroring puts the text's right end as far from the right edge as its left end was from
        // the left. For example, W 12240, width 1000 and x 720 give 10520.
        const double x = o.rightToLeft ? W - s.textWidth(r.sText) - r.nCurrentX : r.nCurrentX;
        s.setCurrentX(x);
        s.setCurrentY(r.nCurrentY);
        s.print(r.sText);
    } else if (kind == QLatin1String("LINE")) {
        if (!drawable({r.nX1, r.nY1, r.nX2, r.nY2}))
            return true;
        setRoundedPen(r, s);
        // A value of 1 draws an outlined box, 2 a box filled with the line colour, and anything
        // else a plain line.
        const auto mode = r.sOptionLine == 1   ? DrawingSurface::LineMode::Box
                          : r.sOptionLine == 2 ? DrawingSurface::LineMode::FilledBox
                                               : DrawingSurface::LineMode::Line;
        const double x1 = o.rightToLeft ? W - r.nX1 : r.nX1;
        const double x2 = o.rightToLeft ? W - r.nX2 : r.nX2;
        s.line(x1, r.nY1, x2, r.nY2, r.nForeColor, mode);
    } else if (kind == QLatin1String("CIRCULARTEXT")) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.sRadius, r.sOptionLine, r.dFontSize}))
            return true;
        setTextState(r, s, o);
        const double x = o.rightToLeft ? std::nearbyint(W - r.nCurrentX) : r.nCurrentX;
        RotatedText::PaintCircularText(s, r.sText, r.sOptionLine, r.sRadius, x, r.nCurrentY, r.nTextRotation,
                                       !r.sData.isEmpty());
    } else if (kind == QLatin1String("CIRCLE")) {
        if (!drawable({r.nX1, r.nY1, r.sRadius, r.nX2, r.nY2, r.sOptionLine}))
            return true;
        setRoundedPen(r, s);
        // Zero start and end angles mean a whole circle. sOptionLine is passed as the aspect
        // ratio.
        const bool whole = r.nX2 == 0 && r.nY2 == 0;
        s.circle(o.rightToLeft ? W - r.nX1 : r.nX1, r.nY1, r.sRadius, r.nForeColor,
                 whole ? std::nullopt : std::optional<double>(r.nX2), whole ? std::nullopt : std::optional<double>(r.nY2),
                 r.sOptionLine);
    } else if (kind == QLatin1String("PSET")) {
        if (!drawable({r.nX1, r.nY1}))
            return true;
        s.setDrawWidth(penPixels(r, s.penTwipsPerPixel(), PenRounding::Nearest));
        s.setDrawStyle(r.nDrawStyle);
        s.pset(o.rightToLeft ? W - r.nX1 : r.nX1, r.nY1, r.nForeColor);
    } else if (kind == QLatin1String("BITMAP")) {
        if (!drawable({double(r.nCurrentX), double(r.nCurrentY), r.nX1, r.nY1}))
            return true;
        const QImage picture = PictureCache::instance().load(r.sText);
        // This is the only branch that returns false, and drawPage treats that as a missing
        // picture.
        if (picture.isNull())
            return false;  // a missing or unreadable picture is left out
        const double ownWidth = pictureWidth(picture);
        const double x = o.rightToLeft ? W - ownWidth - r.nCurrentX : r.nCurrentX;
        // A recorded width or height of -1 leaves that side at the picture's own size.
        s.paintPicture(picture, x, r.nCurrentY, r.nX1 == -1 ? std::nullopt : std::optional<double>(r.nX1),
                       r.nY1 == -1 ? std::nullopt : std::optional<double>(r.nY1));
    }
    return true;
}

namespace {
void outlinePrintableArea(DrawingSurface& surface, const RenderOptions& options)
{
    const PrintableArea& area = options.printableArea;
    // Fill style 1 leaves the box unfilled, so only its outline shows. The corner sums are taken
    // in double.
    if (options.showPrintable && area.width > 0 && area.height > 0) {
        surface.setDrawWidth(1);
        surface.setDrawStyle(0);
        surface.setFillStyle(1);
        surface.line(area.offsetX, area.offsetY, double(area.offsetX) + area.width, double(area.offsetY) + area.height,
                     options.printableColor, DrawingSurface::LineMode::Box);
    }
}
} // namespace

void PageRenderer::DrawRtfPage(const FlowedPages& pages, int32_t page, DrawingSurface& surface,
                               const RenderOptions& options)
{
    // Flowed text is drawn only when the surface offers a twips painter. Save and restore keep the
    // flowed text's painter state from reaching the outline drawn after it.
    if (QPainter* painter = surface.twipsPainter()) {
        painter->save();
        pages.drawPage(*painter, page);
        painter->restore();
    }
    outlinePrintableArea(surface, options);
}

void PageRenderer::drawPage(const Document& document, int32_t page, DrawingSurface& surface,
                            const RenderOptions& options, double pageWidth, QStringList* missingPictures)
{
    if (const FlowedPages* flowed = document.flowedPages()) {
        DrawRtfPage(*flowed, page, surface, options);
        return;
    }
    const Document::RecordStore* store = document.existingStore();
    // With no record store nothing is drawn, not even the printable-area outline.
    if (!store)
        return;
    for (const int32_t position : document.pageRecords(page)) {
        const DrawingRecord& record = store->at(position);
        if (drawRecord(record, surface, options, pageWidth))
            continue;
        // Without a list the warning goes out at once. With a list, the path is added only if it
        // is not already there.
        if (!missingPictures)
            reportMissingPicture(document, record.sText);
        else if (!missingPictures->contains(record.sText))
            missingPictures->append(record.sText);
    }
    outlinePrintableArea(surface, options);
}

} // namespace quireline
