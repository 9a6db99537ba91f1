/*
 * Tests PageImageSurface on its own: drawing calls are given in twips, and pixels are read back
 * from image(). The surface defaults to 15 twips a pixel; other resolutions pass twips-per-pixel
 * values explicitly. cls clears the picture between checks that share one surface.
 */
#include "support/TestSupport.h"

#include "ImageInk.h"
#include "rendering/PageImageSurface.h"
#include "fonts/TextMetrics.h"

#include <cmath>

using namespace quireline;

namespace {

// 5760 twips is 384 pixels at 15 twips a pixel, which is why row ranges stop at 383.
constexpr double kPage = 1440 * 4;    // a 4-inch square page

// Dark runs crossed going down one column.
int darkRunsDown(const QImage& image, int x, int top, int bottom)
{
    int runs = 0;
    bool inRun = false;
    for (int y = top; y <= bottom; ++y) {
        // Anything not white counts, so grey anti-aliased pixels join a run. Each switch from
        // light to dark adds one run.
        const bool dark = !isWhite(image.pixel(x, y));
        runs += dark && !inRun;
        inRun = dark;
    }
    return runs;
}

} // namespace

TEST(PageImageSurface, PageSizeFollowsTheResolution)
{
    // 11906 / 15 and 16838 / 15 round to 794 by 1123. At 4.8 twips a pixel, 1440 by 720 twips
    // gives 300 by 150.
    PageImageSurface screen(11906, 16838);
    EXPECT_EQ(screen.image().size(), QSize(794, 1123));
    PageImageSurface fine(1440, 720, 4.8, 4.8);  // 300 dpi
    EXPECT_EQ(fine.image().size(), QSize(300, 150));
    EXPECT_EQ(fine.twipsPerPixelX(), 4.8);
    EXPECT_TRUE(isWhite(fine.image().pixel(10, 10)));
}

TEST(PageImageSurface, BoxesAndLinesLandWhereTheTwipsSay)
{
    PageImageSurface s(kPage, kPage);  // 15 twips a pixel
    // Twips 1500 to 3000 by 1500 to 2250 are pixels 100 to 200 by 100 to 150. Column 98 lies left
    // of the box and row 152 lies below it.
    s.line(1500, 1500, 3000, 2250, kRed, DrawingSurface::LineMode::FilledBox);
    const QImage filled = s.image();
    EXPECT_EQ(QColor(filled.pixel(150, 120)), QColor(255, 0, 0));
    EXPECT_TRUE(isWhite(filled.pixel(98, 120)));
    EXPECT_TRUE(isWhite(filled.pixel(150, 152)));

    s.cls();
    s.line(0, 3000, 4500, 3000, 0, DrawingSurface::LineMode::Line);
    const QImage lined = s.image();
    // The line at Y 3000 lands on row 200, or on row 199 if the pen centres above it.
    EXPECT_TRUE(isDark(lined.pixel(150, 200)) || isDark(lined.pixel(150, 199)));
    EXPECT_TRUE(isWhite(lined.pixel(150, 195)));
    EXPECT_TRUE(isWhite(lined.pixel(310, 200)));  // ends at 4500 twips = pixel 300
}

TEST(PageImageSurface, FilledBoxCoversBothCornerTwips)
{
    PageImageSurface s(100, 100, 1, 1);  // one twip a pixel
    // Both corner twips are painted, so 10 to 19 fills ten pixels at one twip a pixel, not 19 − 10
    // = 9.
    s.line(10, 10, 19, 19, 0, DrawingSurface::LineMode::FilledBox);
    const QImage image = s.image();
    EXPECT_TRUE(isDark(image.pixel(10, 10)));
    EXPECT_TRUE(isDark(image.pixel(19, 19)));  // ten twips across, corners included
    EXPECT_TRUE(isWhite(image.pixel(20, 15)));
    EXPECT_TRUE(isWhite(image.pixel(15, 20)));
    EXPECT_TRUE(isWhite(image.pixel(9, 15)));
}

// Boxes recorded edge to edge, each from one twip after the last one's end (as barcode modules
// are), make one solid area at any resolution: no light seam where two boxes share a pixel.
TEST(PageImageSurface, FilledBoxesEdgeToEdgeLeaveNoSeam)
{
    for (const double tpp : {15.0, 9.6, 5.0, 4.8, 2.4}) {
        SCOPED_TRACE(tpp);
        PageImageSurface s(kPage, kPage, tpp, tpp);
        for (int i = 0; i < 12; ++i)
            s.line(723 + 20 * i + 1, 720, 723 + 20 * (i + 1), 1440, 0, DrawingSurface::LineMode::FilledBox);
        const QImage image = s.image();
        const int y = int(1080 / tpp);
        const int first = int(std::ceil(725 / tpp));
        const int last = int(963 / tpp) - 1;
        for (int x = first; x <= last; ++x)
            ASSERT_EQ(qGray(image.pixel(x, y)), 0) << "column " << x;
    }
}

TEST(PageImageSurface, BoxOutlineIsFilledByFillStyle)
{
    PageImageSurface s(kPage, kPage);
    s.setFillStyle(0);
    s.setFillColor(kBlue);
    // Fill style 0 paints the inside blue, and the outline takes the line's own colour, 0. Pixel
    // 100 is the left edge at 1500 twips.
    s.line(1500, 1500, 3000, 3000, 0, DrawingSurface::LineMode::Box);
    const QImage image = s.image();
    EXPECT_EQ(QColor(image.pixel(150, 150)), QColor(0, 0, 255));
    EXPECT_TRUE(isDark(image.pixel(100, 150)));  // the outline in the line colour
}

TEST(PageImageSurface, HatchSpacingIsTheSameAtEveryResolution)
{
    // A one-inch box with horizontal hatching, at 96 and at 300 dpi: as many lines per inch.
    int lines[2];
    const double tpps[2] = {15, 4.8};
    for (int i = 0; i < 2; ++i) {
        PageImageSurface s(kPage, kPage, tpps[i], tpps[i]);
        s.setFillStyle(2);
        s.setFillColor(0);
        s.setDrawStyle(5);  // no outline
        s.line(1440, 1440, 2880, 2880, 0, DrawingSurface::LineMode::Box);
        const double px = 1440 / tpps[i];
        // The probe column sits at 1.5 inches, and the rows are trimmed two pixels inside the box.
        // At 15 twips a pixel, that is column 144, rows 98 to 190.
        lines[i] = darkRunsDown(s.image(), int(px * 1.5), int(px) + 2, int(2 * px) - 2);
    }
    EXPECT_GE(lines[0], 10);
    EXPECT_NEAR(lines[0], lines[1], 1);
}

TEST(PageImageSurface, DashesOnlyOnHairlines)
{
    PageImageSurface s(kPage, kPage);
    // Draw style 1 breaks the one-pixel line into dashes. After the pen is widened to 3, the
    // second line must have no gaps on row 200.
    s.setDrawStyle(1);
    s.line(0, 1500, 4500, 1500, 0, DrawingSurface::LineMode::Line);
    s.setDrawWidth(3);
    s.line(0, 3000, 4500, 3000, 0, DrawingSurface::LineMode::Line);
    const QImage image = s.image();
    int gapsThin = 0, gapsWide = 0;
    for (int x = 5; x < 295; ++x) {
        gapsThin += isWhite(image.pixel(x, 100)) && isWhite(image.pixel(x, 99));
        gapsWide += isWhite(image.pixel(x, 200));
    }
    EXPECT_GT(gapsThin, 50);
    EXPECT_EQ(gapsWide, 0);
}

TEST(PageImageSurface, TextIsDrawnWithinItsMeasuredBox)
{
    PageImageSurface s(kPage, kPage);
    const FontSpec font{QStringLiteral("Times New Roman"), 20};
    s.setFont(font);
    s.setCurrentX(1500);
    s.setCurrentY(1500);
    const QString text = QStringLiteral("Hello");
    s.print(text);
    const QImage image = s.image();
    const double width = TextMetrics::instance().advance(font, text);
    // Ink must stay between row 100 (Y 1500) and the row that ends one measured line height later.
    // Across, it runs from pixel 100 to about where the measured advance ends.
    const int top = 100, bottom = int((1500 + s.textHeight(text)) / 15);
    const auto [left, right] = inkColumns(image, top, bottom);
    ASSERT_GE(left, 0);
    EXPECT_GE(left, 100);
    EXPECT_LE(left, 103);
    EXPECT_LE(right, int((1500 + width) / 15) + 1);
    EXPECT_GE(right, int((1500 + width) / 15) - 4);
    EXPECT_EQ(inkColumns(image, 0, top - 1).first, -1);           // nothing above the top
    EXPECT_EQ(inkColumns(image, bottom + 1, 383).first, -1);      // or below the line
    EXPECT_DOUBLE_EQ(s.currentY(), 1500 + s.textHeight(text));    // printing moves down a line
}

TEST(PageImageSurface, OpaqueTextPaintsItsBackground)
{
    PageImageSurface s(kPage, kPage);
    s.setFont(FontSpec{QStringLiteral("Arial"), 12});
    // An opaque font paints its box, so pixel (101, 101), just inside the top-left corner, shows
    // the back colour even between glyph strokes.
    s.setFontTransparent(false);
    s.setBackColor(kBlue);
    s.setCurrentX(1500);
    s.setCurrentY(1500);
    s.print(QStringLiteral("ii"));
    EXPECT_EQ(QColor(s.image().pixel(101, 101)), QColor(0, 0, 255));
}

TEST(PageImageSurface, RotatedTextTurnsAboutItsTopLeftCorner)
{
    PageImageSurface s(kPage, kPage);
    s.setFont(FontSpec{QStringLiteral("Arial"), 20});
    // The turning point (1500, 4500) is pixel (100, 300).
    s.printRotated(QStringLiteral("Rotated"), 1500, 4500, 90);
    const QImage image = s.image();
    // Turned a quarter counter-clockwise the text runs upwards from (100, 300), to its right
    // side only (the glyphs' tops face left).
    EXPECT_EQ(inkColumns(image, 0, 383).first >= 100 - 30, true);
    int inkAbove = 0, inkBelow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 60; x < 140; ++x)
            if (!isWhite(image.pixel(x, y)))
                (y < 300 ? inkAbove : inkBelow)++;
    EXPECT_GT(inkAbove, 100);
    EXPECT_EQ(inkBelow, 0);
}

TEST(PageImageSurface, CirclesArcsAndPoints)
{
    PageImageSurface s(kPage, kPage);
    // The centre at 2250 twips is pixel 150, and the radius of 750 is 50 pixels, so the ring
    // crosses column 200, or 199 after rounding.
    s.circle(2250, 2250, 750, kRed, std::nullopt, std::nullopt, std::nullopt);
    QImage image = s.image();
    EXPECT_TRUE(isWhite(image.pixel(150, 150)));                // transparent inside
    EXPECT_FALSE(isWhite(image.pixel(200, 150)) && isWhite(image.pixel(199, 150)));  // on the ring

    s.cls();
    // An aspect of 0.5 halves the height to 25 pixels, so the top sits near row 125 and row 100
    // stays white.
    s.circle(2250, 2250, 750, 0, std::nullopt, std::nullopt, 0.5);  // flattened: half as high
    image = s.image();
    EXPECT_FALSE(isWhite(image.pixel(150, 125)) && isWhite(image.pixel(150, 124)) && isWhite(image.pixel(150, 126)));
    EXPECT_TRUE(isWhite(image.pixel(150, 100)));

    s.cls();
    s.setFillStyle(0);
    s.setFillColor(kBlue);
    const double quarter = std::acos(-1.0) / 2;
    // With these two negative angles the filled quarter must cover the upper right, at (170, 130),
    // and leave the lower left, at (130, 170), white.
    s.circle(2250, 2250, 750, 0, -0.0001, -quarter, std::nullopt);  // a filled quarter pie, upper right
    image = s.image();
    EXPECT_EQ(QColor(image.pixel(170, 130)), QColor(0, 0, 255));
    EXPECT_TRUE(isWhite(image.pixel(130, 170)));

    s.cls();
    s.setDrawWidth(4);
    // A four-pixel pen colours pixel (100, 100) but does not reach (104, 104).
    s.pset(1500, 1500, kRed);
    image = s.image();
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(255, 0, 0));
    EXPECT_TRUE(isWhite(image.pixel(104, 104)));
}

TEST(PageImageSurface, PicturesAtNaturalOrGivenSize)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    // 3780 dots a metre is about 96 dpi, so at its natural size the 20 by 10 picture covers pixels
    // 100 to 119 by 100 to 109.
    picture.setDotsPerMeterX(3780);  // 96 dpi: 15 twips a pixel
    picture.setDotsPerMeterY(3780);
    PageImageSurface s(kPage, kPage);
    s.paintPicture(picture, 1500, 1500);
    QImage image = s.image();
    EXPECT_EQ(QColor(image.pixel(118, 108)), QColor(0, 255, 0));
    EXPECT_TRUE(isWhite(image.pixel(122, 105)));
    s.cls();
    // A given size of 1500 by 300 twips scales the picture to 100 by 20 pixels from the corner, so
    // pixel (98, 18) is green and column 102 is white.
    s.paintPicture(picture, 0, 0, 1500, 300);
    image = s.image();
    EXPECT_EQ(QColor(image.pixel(98, 18)), QColor(0, 255, 0));
    EXPECT_TRUE(isWhite(image.pixel(102, 5)));
    s.paintPicture(QImage(), 0, 0);  // nothing to paint: nothing happens
}
