/*
 * Tests the page renderer by recording through a Preview, drawing one page with
 * PageRenderer::drawPage onto a PageImageSurface, and reading pixel colours and ink columns. Pixel
 * positions follow from twips divided by 15; for example, 1500 twips lands on pixel 100. One test
 * draws onto a LoggingSurface so it can inspect the calls themselves. The last tests go through
 * the component's window path instead: showPage, windowRenderOptions and EndDocument.
 */
#include "support/TestSupport.h"

#include "ImageInk.h"
#include "LoggingSurface.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"
#include "fonts/TextMetrics.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

using namespace quireline;

namespace {

class Rendering : public ComponentTest {
protected:
    // Page 0 at 15 twips a pixel, drawn as the window would.
    QImage render(int32_t page = 0, RenderOptions options = RenderOptions())
    {
        // The surface is sized from the engine's page geometry, and the page width is passed again
        // so that drawPage can mirror across it.
        const PageGeometry& g = engine().geometry();
        PageImageSurface surface(g.pageWidth, g.pageHeight);
        PageRenderer::drawPage(engine().document(), page, surface, options, g.pageWidth);
        return surface.image();
    }
    // Counts only exact colour matches. Anti-aliased edge pixels do not count, so tests compare
    // the result against thresholds rather than exact areas.
    static int count(const QImage& image, const QColor& color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == color;
        return n;
    }
};

} // namespace

TEST_F(Rendering, RecordsAreDrawnInRecordingOrder)
{
    Preview p;
    p.setFontSize(20);
    p.AddTextAt(QStringLiteral("HIDDEN"), 1500, 1500);
    // The box spans twips 1400 to 4500 across and 1400 to 2200 down, which is pixels 93 to 300 and
    // 93 to 146. It covers the "HIDDEN" text at Y 1500, which is pixel 100.
    p.DrawLine(1400, 1400, 4500, 2200, kGreen, 2);  // a filled box added after the text covers it
    p.AddTextAt(QStringLiteral("SHOWN"), 1500, 3000);
    const QImage page = render();
    const auto covered = inkColumns(page, 100, 140);  // only the box: no text shows above it
    EXPECT_NEAR(covered.first, 93, 1);
    EXPECT_NEAR(covered.second, 300, 1);
    for (int x = 100; x < 290; x += 7)
        EXPECT_EQ(QColor(page.pixel(x, 115)), QColor(0, 255, 0)) << x;
    // "SHOWN" at Y 3000 falls on pixel row 200 and is not covered, so ink must show there.
    EXPECT_NE(inkColumns(page, 200, 225).first, -1);
}

TEST_F(Rendering, OnlyTheFoundRecordIsDarkRed)
{
    Preview p;
    p.setFontSize(24);
    p.setForeColor(kGreen);
    p.AddTextAt(QStringLiteral("first"), 1500, 1500);
    p.AddTextAt(QStringLiteral("second"), 1500, 3000);
    p.NewPage();  // the same running numbers on the next page
    p.AddTextAt(QStringLiteral("first"), 1500, 1500);
    p.AddTextAt(QStringLiteral("second"), 1500, 3000);
    RenderOptions options;
    // With foundCount 1 on page 0, the mark falls on the "second" record and not on the "first".
    // The checks below confirm this, and they also confirm that page 1 stays unmarked.
    options.foundCount = 1;
    options.foundPage = 0;
    const QImage found = render(0, options);
    const QColor darkRed(192, 0, 0);
    EXPECT_EQ(count(found, darkRed) > 50, true);
    int redAbove = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 300; ++x)
            redAbove += QColor(found.pixel(x, y)) == darkRed;
    EXPECT_EQ(redAbove, 0);  // the first record keeps its colour
    EXPECT_EQ(count(render(1, options), darkRed), 0);  // nor is its twin on the next page marked
    options.foundCount = -1;
    EXPECT_EQ(count(render(0, options), darkRed), 0);
}

TEST_F(Rendering, PrintableAreaOutlineOnlyWithAPrinter)
{
    Preview p;
    p.setText(QStringLiteral("x"));
    RenderOptions options;
    options.showPrintable = true;
    EXPECT_EQ(count(render(0, options), QColor(255, 0, 0)), 0);  // no printer: nothing to outline
    // The edges are checked at left 300 (pixel 20), top 450 (pixel 30), and right 300 + 6000 =
    // 6300 twips (pixel 420).
    options.printableArea = PrintableArea{300, 450, 6000, 9000};
    const QImage page = render(0, options);
    EXPECT_EQ(QColor(page.pixel(20, 200)), QColor(255, 0, 0));  // left edge at 300 twips
    EXPECT_EQ(QColor(page.pixel(100, 30)), QColor(255, 0, 0));  // top edge at 450 twips
    EXPECT_EQ(QColor(page.pixel(420, 200)), QColor(255, 0, 0)); // right edge at 6300 twips
    EXPECT_TRUE(isWhite(page.pixel(200, 200)));
    options.showPrintable = false;
    EXPECT_EQ(count(render(0, options), QColor(255, 0, 0)), 0);
}

TEST_F(Rendering, RightToLeftMirrorsAcrossThePage)
{
    Preview p;
    p.setFontSize(20);
    p.AddTextAt(QStringLiteral("Mirrored"), 0, 1500);
    p.DrawLine(1500, 3000, 3000, 3000, 0);
    p.DrawPSet(1500, 4500, kRed);
    RenderOptions options;
    options.rightToLeft = true;
    const QImage page = render(0, options);
    const int right = inkColumns(page, 100, 125).second;
    EXPECT_GE(right, page.width() - 4);  // text at X = 0 ends at the right edge
    const auto line = inkColumns(page, 199, 201);
    // Mirroring maps X to 11906 − X. The line from 1500 to 3000 therefore lands between pixels
    // (11906 − 3000) / 15 ≈ 594 and (11906 − 1500) / 15 ≈ 694.
    EXPECT_NEAR(line.first, (11906 - 3000) / 15.0, 2);
    EXPECT_NEAR(line.second, (11906 - 1500) / 15.0, 2);
    EXPECT_EQ(QColor(page.pixel(int((11906 - 1500) / 15.0), 300)), QColor(255, 0, 0));
}

TEST_F(Rendering, ThinPensStillDrawOnePixel)
{
    Preview p;
    p.setDrawWidth(1);
    p.DrawLine(1500, 3000, 4500, 3000, 0);
    // 150 twips at 15 twips a pixel is a pen 10 pixels thick. The pen width of 1 before it is
    // below one pixel, yet the first line must still leave ink on row 200.
    p.setDrawWidth(150);  // ten pixels
    p.DrawLine(1500, 6000, 4500, 6000, 0);
    const QImage page = render();
    EXPECT_NE(inkColumns(page, 199, 201).first, -1);
    int thick = 0;
    // Rows 380 to 419 bracket Y 6000, which is pixel row 400, so this counts the thick line's
    // height in column 200.
    for (int y = 380; y < 420; ++y)
        thick += !isWhite(page.pixel(200, y));
    EXPECT_NEAR(thick, 10, 1);
}

TEST_F(Rendering, MissingPicturesAreLeftOut)
{
    Preview p;
    // The missing file leaves nothing on the page. The in-memory picture at 3000, 1500, sized 300
    // by 300 twips, covers pixels 200 to 220 across and 100 to 120 down.
    p.DrawPicture(QStringLiteral("/no/such/picture.png"), 1500, 1500);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    p.DrawPictureMemory(picture, 3000, 1500, 300, 300);
    const QImage page = render();
    EXPECT_EQ(QColor(page.pixel(210, 110)), QColor(0, 0, 255));
    EXPECT_TRUE(isWhite(page.pixel(105, 105)));
}

TEST_F(Rendering, TurnedTextUsesWholePointSizes)
{
    Preview p;
    p.setTextRotation(90);
    // 10.5 points is drawn at 10 points when turned, so this picture must equal the one drawn at
    // 10 points.
    p.setFontSize(10.5f);  // drawn at 10 points
    p.AddTextAt(QStringLiteral("Upwards"), 1500, 4500);
    const QImage half = render();
    p.KillDoc();
    p.setTextRotation(90);
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("Upwards"), 1500, 4500);
    const QImage whole = render();
    EXPECT_EQ(half, whole);
    // It reads upwards from its position: ink above Y, right of X.
    int above = 0, below = 0;
    // The window of columns 90 to 129 holds X 1500 (pixel 100); Y 4500 is pixel row 300, which
    // divides ink above from ink below.
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 90; x < 130; ++x)
            if (!isWhite(whole.pixel(x, y)))
                ++(y < 300 ? above : below);
    EXPECT_GT(above, 50);
    EXPECT_EQ(below, 0);
}

TEST_F(Rendering, CircularTextLetterByLetter)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(12.5f);
    // The expected values below put the centre at 5000, 6000 with radius 1000. The letters step 45
    // degrees apart from −90; letter A lands at 5000 + 1000·sin(−90°) = 4000, 6000 +
    // 1000·cos(−90°) = 6000.
    engine().DrawCircularText(QStringLiteral("ABCD"), 90, 1000, 5000, 6000, 180, true);
    engine().DrawCircularText(QString(), 90, 1000, 5000, 6000, 180, true);
    LoggingSurface surface;
    PageRenderer::drawPage(engine().document(), 0, surface, RenderOptions(), 11906);
    std::vector<LoggingSurface::Call> letters, lines;
    for (const auto& c : surface.calls)
        (c.what == "rotated" ? letters : lines).push_back(c);
    ASSERT_EQ(letters.size(), 4u);  // the empty text adds nothing, not even guide lines
    ASSERT_EQ(lines.size(), 4u);
    const double thetas[] = {-90, -135, -180, -225};
    const double escapements[] = {90, 45, 0, -45};
    for (int i = 0; i < 4; ++i) {
        const double t = thetas[i] * 3.141592654 / 180;
        EXPECT_EQ(letters[i].text, QString(QChar(u'A' + i)));
        EXPECT_NEAR(letters[i].x, 5000 + 1000 * std::sin(t), 1e-6);
        EXPECT_NEAR(letters[i].y, 6000 + 1000 * std::cos(t), 1e-6);
        EXPECT_DOUBLE_EQ(letters[i].angle, escapements[i]);
        // 12.5 points is cut to 12 for each turned letter.
        EXPECT_EQ(letters[i].font.size, 12);  // whole points
        EXPECT_FALSE(letters[i].font.bold);
        EXPECT_EQ(lines[i].x, 5000);
        EXPECT_EQ(lines[i].y, 6000);
        EXPECT_NEAR(lines[i].x2, letters[i].x, 1e-6);
    }
}

TEST_F(Rendering, DamagedRecordsDoNotStopThePage)
{
    Preview p;
    // Each record below is damaged or extreme in some way: a NaN end, a huge radius, coordinates
    // near the int32 limits, and a huge font. None of them may keep the final text from being
    // drawn at row 400.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.DrawLine(0, 0, 100, 100);
    DrawingRecord damaged = engine().document().store().at(1);
    damaged.nX2 = nan;
    ASSERT_TRUE(engine().document().store().replace(1, damaged));
    p.DrawCircle(1000, 1000, 1e30f);
    p.DrawLine(-2000000000, 5, 2000000000, 5, 0, 1);
    p.setFontSize(1e30f);
    p.setText(QStringLiteral("huge"));
    p.setFontSize(20);
    p.AddTextAt(QStringLiteral("still drawn"), 1500, 6000);
    const QImage page = render();
    EXPECT_NE(inkColumns(page, 400, 425).first, -1);
}

TEST_F(Rendering, ScreenCollectionDrawsThePagePicture)
{
    Preview p;
    // The preset 9 shows that showPage on an empty document returns false and leaves maxPages
    // alone.
    component().window.maxPages = 9;
    EXPECT_FALSE(component().showPage(0, true));  // empty: nothing
    EXPECT_EQ(component().window.maxPages, 9);
    p.setText(QStringLiteral("page one"));
    p.NewPage();
    p.setText(QStringLiteral("page two"));
    ASSERT_TRUE(component().showPage(1, true));
    // 11906 / 15 ≈ 793.7 and 16838 / 15 ≈ 1122.5, rounded to 794 by 1123 pixels.
    EXPECT_EQ(component().window.pagePicture.size(), QSize(794, 1123));
    // For two pages, numbered 0 and 1, maxPages becomes 1, the number of the last page.
    EXPECT_EQ(component().window.maxPages, 1);
    EXPECT_EQ(component().window.currentPage, 1);
    // With false as the second argument, the records are not kept after drawing, and Count drops
    // to 0.
    ASSERT_TRUE(component().showPage(0, false));
    EXPECT_EQ(p.Count(), 0);  // not kept
}

TEST_F(Rendering, WindowOptionsComeFromTheDocumentObject)
{
    Preview p;
    EXPECT_TRUE(p.ShowPrintable());
    EXPECT_EQ(p.ShowPrintableColor(), 255);
    EXPECT_FALSE(p.RightToLeft());
    // The window is made visible first, to show that the options are stored even while it is
    // shown.
    component().window.visible = true;  // stored at any time
    p.setShowPrintable(false);
    p.setShowPrintableColor(kGreen);
    p.setRightToLeft(true);
    engine().document().foundRecord = 3;
    engine().document().foundPage = 1;
    const RenderOptions options = component().windowRenderOptions();
    EXPECT_FALSE(options.showPrintable);
    EXPECT_EQ(options.printableColor, kGreen);
    EXPECT_TRUE(options.rightToLeft);
    EXPECT_EQ(options.foundCount, 3);
    EXPECT_EQ(options.foundPage, 1);
}

TEST_F(Rendering, EndDocumentOnScreenDrawsTheFirstPage)
{
    Preview p;
    p.setFontSize(30);
    p.AddTextAt(QStringLiteral("Hello"), 1500, 1500);
    // Drawing to the screen puts page 0 into window.pagePicture and keeps the records, unlike
    // showPage with false.
    p.EndDocument(prOTScreen);
    const QImage& picture = component().window.pagePicture;
    ASSERT_FALSE(picture.isNull());
    EXPECT_NE(inkColumns(picture, 100, 130).first, -1);
    EXPECT_EQ(p.Count(), 1);
}
