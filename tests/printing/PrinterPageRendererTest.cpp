// How a page is drawn for a printer: three passes, printable offsets, pens and mirroring.
#include "printing/PrinterPageRenderer.h"

#include "rendering/LoggingSurface.h"

#include <gtest/gtest.h>

namespace quireline {
namespace {

// Builds a text record at (x, y) in Arial 10 on a white background. The kind goes into sSystem: an
// empty kind is body text, and these tests use "Page Number" and "Watermark" to pick out those
// records.
DrawingRecord textRecord(const QString& text, int32_t x, int32_t y, const QString& kind = QString())
{
    DrawingRecord r;
    r.sText = text;
    r.sSystem = kind;
    r.sFontName = QStringLiteral("Arial");
    r.dFontSize = 10;
    r.nCurrentX = x;
    r.nCurrentY = y;
    r.nBackColor = 0xFFFFFF;
    return r;
}

// Builds a LINE record from (x1, y1) to (x2, y2). The mode goes into sOptionLine, and the first
// test uses 2 for a filled box. drawWidth is the pen width in twips, which the pen test converts
// to pixels.
DrawingRecord lineRecord(float x1, float y1, float x2, float y2, float mode, int32_t drawWidth = 1)
{
    DrawingRecord r;
    r.sSystem = QStringLiteral("LINE");
    r.nX1 = x1;
    r.nY1 = y1;
    r.nX2 = x2;
    r.nY2 = y2;
    r.sOptionLine = mode;
    r.nDrawWidth = drawWidth;
    return r;
}

class PrinterPageRendererTest : public ::testing::Test {
protected:
    void add(DrawingRecord r) { document.appendRecord(std::move(r)); }
    // Flattens each surface call to "what:text" so that one comparison checks the drawing order. A
    // line has no text, so it shows as "line:".
    std::vector<QString> order() const
    {
        std::vector<QString> seen;
        for (const auto& call : surface.calls)
            seen.push_back(call.what + u':' + call.text);
        return seen;
    }
    Document document;
    LoggingSurface surface;
};

// The records are body, box, page number, then watermark. They are drawn as the turned watermark,
// the box, the page number, then the body, so the page number comes before body text it was
// recorded after.
TEST_F(PrinterPageRendererTest, WatermarksThenGraphicsThenText)
{
    add(textRecord(QStringLiteral("body"), 100, 100));
    add(lineRecord(0, 0, 500, 500, 2));  // a filled box over the text
    add(textRecord(QStringLiteral("3"), 100, 900, QStringLiteral("Page Number")));
    DrawingRecord mark = textRecord(QStringLiteral("DRAFT"), 100, 500, QStringLiteral("Watermark"));
    mark.nTextRotation = 45;
    add(mark);
    ASSERT_TRUE(PrinterPageRenderer::drawPage(document, 0, surface, PrinterPageOptions{}));
    const std::vector<QString> expected{QStringLiteral("rotated:DRAFT"), QStringLiteral("line:"),
                                        QStringLiteral("print:3"), QStringLiteral("print:body")};
    EXPECT_EQ(order(), expected);
}

// Page 1 has no record, so drawPage returns false and never touches the surface.
TEST_F(PrinterPageRendererTest, APageWithoutRecordsDrawsNothing)
{
    add(textRecord(QStringLiteral("first page"), 100, 100));
    EXPECT_FALSE(PrinterPageRenderer::drawPage(document, 1, surface, PrinterPageOptions{}));
    EXPECT_TRUE(surface.calls.empty());
}

// Offsets (300, 100) come off each coordinate here. The line (1000, 2000)-(3000, 4000) becomes
// (700, 1900)-(2700, 3900), the point (1000, 500) becomes (700, 400), and the text becomes (700,
// 1900).
TEST_F(PrinterPageRendererTest, PrintableOffsetsAreSubtracted)
{
    PrinterPageOptions options;
    options.offsetX = 300;
    options.offsetY = 100;
    add(textRecord(QStringLiteral("text"), 1000, 2000));
    add(lineRecord(1000, 2000, 3000, 4000, 0));
    // A PSET record uses only nX1 and nY1. Being a graphic, it is drawn with the line and before
    // the text.
    DrawingRecord point;
    point.sSystem = QStringLiteral("PSET");
    point.nX1 = 1000;
    point.nY1 = 500;
    add(point);
    PrinterPageRenderer::drawPage(document, 0, surface, options);
    ASSERT_EQ(surface.calls.size(), 3u);
    const auto& line = surface.calls[0];
    EXPECT_EQ(line.what, "line");
    EXPECT_DOUBLE_EQ(line.x, 700);
    EXPECT_DOUBLE_EQ(line.y, 1900);
    EXPECT_DOUBLE_EQ(line.x2, 2700);
    EXPECT_DOUBLE_EQ(line.y2, 3900);
    EXPECT_DOUBLE_EQ(surface.calls[1].x, 700);  // the point
    EXPECT_DOUBLE_EQ(surface.calls[1].y, 400);
    EXPECT_DOUBLE_EQ(surface.calls[2].x, 700);  // the text, drawn last
    EXPECT_DOUBLE_EQ(surface.calls[2].y, 1900);
}

// Twips are divided by 15 with the fraction dropped, then raised to at least 1. So 29 gives 1, 44
// gives 2, 45 gives 3, and both 0 and -40 give 1.
TEST_F(PrinterPageRendererTest, PenWidthDropsTheFraction)
{
    // The logging surface's pixels are 15 twips; a pen is at least one pixel.
    const struct {
        int32_t twips;
        int32_t pixels;
    } cases[] = {{1, 1}, {0, 1}, {-40, 1}, {29, 1}, {30, 2}, {44, 2}, {45, 3}};
    for (const auto& c : cases) {
        Document doc;
        doc.appendRecord(lineRecord(0, 0, 100, 100, 0, c.twips));
        LoggingSurface s;
        PrinterPageRenderer::drawPage(doc, 0, s, PrinterPageOptions{});
        ASSERT_EQ(s.calls.size(), 1u);
        EXPECT_EQ(s.calls[0].drawWidth, c.pixels) << c.twips << " twips";
    }
}

// Each kind mirrors against a different width. Lines use the printer width: 12000 - 700 = 11300.
// Flat text also subtracts its own width: 11906 - 1000 - 300 - 300 = 10306. Turned text does not
// subtract its width: 10606 is snapped to whole 15-twip pixels, 707 × 15 = 10605.
TEST_F(PrinterPageRendererTest, RightToLeftMirrorsByKind)
{
    PrinterPageOptions options;
    options.offsetX = 300;
    options.printerWidth = 12000;   // Wp
    options.documentWidth = 11906;  // Wd
    options.rightToLeft = true;
    add(textRecord(QStringLiteral("abc"), 1000, 1000));  // 300 twips wide on the logging surface
    DrawingRecord turned = textRecord(QStringLiteral("up"), 1000, 1000);
    turned.nTextRotation = 90;
    add(turned);
    add(lineRecord(1000, 0, 2000, 0, 0));
    PrinterPageRenderer::drawPage(document, 0, surface, options);
    ASSERT_EQ(surface.calls.size(), 3u);
    // Graphics first, then the texts (turned ones too) in recording order.
    EXPECT_EQ(surface.calls[0].what, "line");
    EXPECT_DOUBLE_EQ(surface.calls[0].x, 12000 - (1000 - 300));  // Wp - (X1 - offX)
    EXPECT_DOUBLE_EQ(surface.calls[0].x2, 12000 - (2000 - 300));
    EXPECT_EQ(surface.calls[1].what, "print");
    EXPECT_DOUBLE_EQ(surface.calls[1].x, 11906 - 1000 - 300 - 300);  // Wd - X - offX - width
    EXPECT_EQ(surface.calls[2].what, "rotated");
    // Wd - X - offX, on whole pixels of the surface
    EXPECT_DOUBLE_EQ(surface.calls[2].x, std::nearbyint((11906.0 - 1000 - 300) / 15) * 15);
}

// foundRecord 0 marks the first record, and on paper it is still drawn in its own foreground
// colour, 0x00FF00.
TEST_F(PrinterPageRendererTest, TheFoundRecordKeepsItsColourOnPaper)
{
    DrawingRecord r = textRecord(QStringLiteral("found"), 100, 100);
    r.nForeColor = 0x00FF00;
    add(r);
    document.foundRecord = 0;
    PrinterPageRenderer::drawPage(document, 0, surface, PrinterPageOptions{});
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(surface.calls[0].color, 0x00FF00);
}

} // namespace
} // namespace quireline
