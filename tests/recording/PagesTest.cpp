/*
 * Checks Preview's page handling. NewPage moves the state onward, and page-number records are
 * placed by edge and alignment inside the margins and written in their own default font or a
 * "pagenumber" style. Watermarks get an angle, position and font size worked out so the turned
 * text fits the inside rectangle. The helpers measure text with the same TextMetrics instance, in
 * twips, so expected positions follow the metrics the recording uses. The watermark tests rebuild
 * the turned text's four corners and check them against the rectangle.
 */
#include "support/TestSupport.h"

#include "fonts/TextMetrics.h"

#include <quireline/Preview.h>

#include <algorithm>
#include <cmath>

using namespace quireline;

namespace {
class Pages : public ComponentTest {
protected:
    // The defaults are the state's font after construction, which is also the font page numbers
    // are drawn in unless a style sets another.
    int32_t width(const QString& text, const char* face = "Times New Roman", float size = 13)
    {
        return TextMetrics::instance().width(FontSpec{QString::fromLatin1(face), size}, text);
    }
    int32_t height(const QString& text, const char* face = "Times New Roman", float size = 13)
    {
        return TextMetrics::instance().height(FontSpec{QString::fromLatin1(face), size}, text);
    }
};
} // namespace

// NewPage commits the pending text as one record, moves to page 2, and resets the position to 0,
// 0. Records count pages from 0, so page 2 is stored as nPage 1. Without a bin argument the new
// page's bin is 0, and prBNLower gives 2.
TEST_F(Pages, NewPageMovesTheStateToTheNextPage)
{
    Preview p;
    p.setCurrentX(500);
    p.setText(QStringLiteral("one"));
    p.NewPage();
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.TotalPages(), 2);
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 0);
    p.setText(QStringLiteral("two"));
    EXPECT_EQ(record(2).nPage, 1);
    EXPECT_EQ(record(2).nCount, 0);
    EXPECT_EQ(record(2).sKeyCol(), QStringLiteral("1/1"));
    EXPECT_EQ(record(2).nPaperBin, 0);
    p.NewPage(prBNLower);
    p.setText(QStringLiteral("three"));
    EXPECT_EQ(record(3).nPaperBin, 2);
    EXPECT_EQ(p.PaperBin(), 2);
    // Starting again from page 1, NewPage makes page 2 current, but the total still rises to 4.
    p.setPage(1);  // back to the first page: the next page is the second again
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.TotalPages(), 4);
}

// Nine NewPage calls make ten pages, and page 3 is stored as nPage 2. Right alignment puts x at
// the inside right minus the text's width, and the bottom edge puts y at the inside bottom.
TEST_F(Pages, PageNumbersByPositionAndAlignment)
{
    Preview p;
    p.setPageMarginRight(1000);
    p.setPageMarginBottom(800);
    for (int i = 0; i < 9; ++i)
        p.NewPage();
    p.setPage(3);
    p.setFontName(QStringLiteral("Arial"));  // the number has its own font
    p.setFontSize(30);
    p.AddPageNumber(prBottom, prRight, true);
    const DrawingRecord& r = record(1);
    EXPECT_EQ(r.sText, QStringLiteral("3 / 10"));
    EXPECT_EQ(r.sSystem, QStringLiteral("Page Number"));
    EXPECT_EQ(r.sFontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(r.dFontSize, 13);
    EXPECT_EQ(r.nCurrentX, p.PageInsideRight() - width(QStringLiteral("3 / 10")));
    EXPECT_EQ(r.nCurrentY, p.PageInsideBottom());
    EXPECT_EQ(r.nPage, 2);
    EXPECT_EQ(engine().state().sFontName, QStringLiteral("Arial"));  // the state is unchanged

    p.setPageMarginRight(0);
    p.setPageMarginBottom(0);
    p.setPageMarginLeft(600);
    p.AddPageNumber(prBottom, prCenter);
    // With no bottom margin, y is the page height minus twice the digit's height. x centres the
    // number between 600 and the page width of 11906, rounded to the nearest twip.
    EXPECT_EQ(record(2).nCurrentY, p.PageHeight() - 2 * height(QStringLiteral("3")));
    EXPECT_EQ(record(2).nCurrentX, static_cast<int32_t>(std::nearbyint(600 + (11906 - 600 - width("3")) / 2.0)));
    p.setPageMarginLeft(0);
    p.AddPageNumber(prTop, prLeft);
    EXPECT_EQ(record(3).nCurrentX, 0);
    // At the top left with no margins, the number lands at y 13, not 0.
    EXPECT_EQ(record(3).nCurrentY, 13);
    p.setPageMarginTop(720);
    // AddPageNumberPos records its own number at (100, 200). The following AddPageNumber is placed
    // by edge again, at the 720 top margin.
    p.AddPageNumberPos(100, 200);
    p.AddPageNumber(prTop, prLeft);
    EXPECT_EQ(record(4).nCurrentX, 100);
    EXPECT_EQ(record(4).nCurrentY, 200);
    EXPECT_EQ(record(5).nCurrentY, 720);
}

// A centred number stands in the middle of the inside rectangle, whatever the margins.
TEST_F(Pages, ACentredPageNumberIsCentredInTheInsideRectangle)
{
    const struct {
        int32_t left;
        int32_t right;
        bool showMaxPages;
    } cases[] = {
        {0, 0, false}, {1440, 1440, false}, {1440, 1440, true}, {600, 0, false}, {0, 2000, true}, {3000, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        Preview p;
        p.setPageMarginLeft(c.left);
        p.setPageMarginRight(c.right);
        p.AddPageNumber(prTop, prCenter, c.showMaxPages);
        const DrawingRecord& r = record(1);
        const int32_t w = width(r.sText);
        // Equal room on both sides of the number inside the rectangle, to a twip of rounding.
        const int32_t before = r.nCurrentX - p.PageInsideLeft();
        const int32_t after = p.PageInsideRight() - (r.nCurrentX + w);
        EXPECT_LE(std::abs(before - after), 1) << before << " / " << after;
        // A centred x is left + (11906 - left - right - w) / 2, rounded. For example, 600, 0 and
        // width w give 600 + (11306 - w) / 2.
        EXPECT_EQ(r.nCurrentX, static_cast<int32_t>(std::nearbyint(c.left + (11906 - c.left - c.right - w) / 2.0)));
    }
}

// The text is fixed when recorded, so the number shows "1 / 1" even after a second page exists.
TEST_F(Pages, ANumberRecordedEarlyShowsThePagesSoFar)
{
    Preview p;
    p.AddPageNumberPos(0, 0, true);
    p.NewPage();
    EXPECT_EQ(record(1).sText, QStringLiteral("1 / 1"));
}

TEST_F(Pages, APageNumberStyleSetsTheNumbersFont)
{
    Preview p;
    p.AddStyle(QStringLiteral("pagenumber"), QStringLiteral("Arial"), 9, true, false, true, 0x0000FF);
    p.AddPageNumber(prBottom, prRight);
    const DrawingRecord& r = record(1);
    EXPECT_EQ(r.sFontName, QStringLiteral("Arial"));
    EXPECT_EQ(r.dFontSize, 9);
    EXPECT_TRUE(r.bFontBold);
    EXPECT_TRUE(r.bFontItalic);
    EXPECT_EQ(r.nForeColor, 0x0000FF);
    // Right alignment measures the width in the style's bold italic Arial 9, not in the default
    // font.
    EXPECT_EQ(r.nCurrentX, p.PageInsideRight() - TextMetrics::instance().width(FontSpec{"Arial", 9, true, true}, "1"));
}

// The watermark ignores the state's Arial bold, using the default font and the document's light
// grey. Its x starts at the inside left, and on this tall page it climbs more steeply than 45
// degrees.
TEST_F(Pages, WatermarkFitsTheInsideRectangleDiagonally)
{
    Preview p;
    p.setPageMarginLeft(1440);
    p.setPageMarginRight(1440);
    p.setPageMarginTop(1440);
    p.setPageMarginBottom(1440);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontBold(true);
    p.Watermark(QStringLiteral("CONFIDENTIAL"));
    ASSERT_EQ(p.Count(), 1);
    const DrawingRecord& r = record(1);
    EXPECT_EQ(r.sSystem, QStringLiteral("Watermark"));
    EXPECT_EQ(r.sFontName, QStringLiteral("Times New Roman"));
    EXPECT_FALSE(r.bFontBold);
    EXPECT_EQ(r.nForeColor, rgb(229, 229, 229));
    EXPECT_EQ(r.nCurrentX, 1440);
    EXPECT_GT(r.nTextRotation, 45);  // steeper than 45 degrees on a tall page
    EXPECT_LT(r.nTextRotation, 70);
    // The text, drawn turned about its top-left corner, stays inside the rectangle and reaches
    // its far corner region; the angle is rounded to whole degrees, which moves the far corners
    // by up to about a degree's worth of the text's length.
    const FontSpec drawn{r.sFontName, r.dFontSize};
    const double w = TextMetrics::instance().advance(drawn, r.sText);
    const double h = TextMetrics::instance().lineSpacing(drawn);
    const double angle = r.nTextRotation * std::acos(-1.0) / 180;
    const double x0 = r.nCurrentX, y0 = r.nCurrentY;
    // Corners in order are the start, the far end of the top edge, the bottom-left, and the far
    // bottom corner. y grows downwards, so running along the text at a positive angle lowers y by
    // w·sin.
    const double xs[] = {x0, x0 + w * std::cos(angle), x0 + h * std::sin(angle), x0 + w * std::cos(angle) + h * std::sin(angle)};
    const double ys[] = {y0, y0 - w * std::sin(angle), y0 + h * std::cos(angle), y0 - w * std::sin(angle) + h * std::cos(angle)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(xs[i], p.PageInsideLeft() - 150) << i;
        EXPECT_LE(xs[i], p.PageInsideRight() + 150) << i;
        EXPECT_GE(ys[i], p.PageInsideTop() - 150) << i;
        EXPECT_LE(ys[i], p.PageInsideBottom() + 150) << i;
    }
    // The far corner must come within 400 twips of the inside right, so the text really fills the
    // width.
    EXPECT_GT(*std::max_element(xs, xs + 4), p.PageInsideRight() - 400);
    EXPECT_EQ(engine().state().sFontName, QStringLiteral("Arial"));
    EXPECT_EQ(engine().state().sSystem, QString());
}

// Records are the watermark, "text", the repeated watermark, then "more". The repeat is the first
// record on the new page (running number 0), keeps the given colour, and puts "more" at 1.
TEST_F(Pages, WatermarkRepeatsOnEveryNewPage)
{
    Preview p;
    p.Watermark(QStringLiteral("DRAFT"), 0x00FF00);
    p.setText(QStringLiteral("text"));
    p.NewPage();
    p.setText(QStringLiteral("more"));
    ASSERT_EQ(p.Count(), 4);
    EXPECT_EQ(record(3).sSystem, QStringLiteral("Watermark"));
    EXPECT_EQ(record(3).nPage, 1);
    EXPECT_EQ(record(3).nCount, 0);
    EXPECT_EQ(record(3).nForeColor, 0x00FF00);
    EXPECT_EQ(record(4).nCount, 1);
}

// An inside rectangle exactly as wide and high as the text at 100 points (H x f - W = 0):
// the text runs across it, filling it, at its own size.
TEST_F(Pages, AWatermarkAsWideAsTheRectangleRunsAcrossIt)
{
    Preview p;
    const QString text = QStringLiteral("W");
    const int32_t a = height(text, "Times New Roman", 100);
    const int32_t b = width(text, "Times New Roman", 100);
    p.setPageMarginRight(p.PageWidth() - b);
    p.setPageMarginBottom(p.PageHeight() - a);
    p.setFontSize(17);
    p.Watermark(text);
    ASSERT_EQ(p.Count(), 1);
    const DrawingRecord& r = record(1);
    EXPECT_EQ(r.nTextRotation, 0);
    EXPECT_EQ(r.nCurrentX, 0);
    EXPECT_EQ(r.nCurrentY, 0);
    EXPECT_NEAR(r.dFontSize, 100, 0.01);
    EXPECT_EQ(p.FontSize(), 17);
    EXPECT_EQ(engine().state().sSystem, QString());
    EXPECT_EQ(engine().document().watermarkText, text);
}

namespace {
// The corners of a text's box drawn turned by `degrees` about its top-left corner (x0, y0).
struct Box {
    double xs[4];
    double ys[4];
};
Box turnedBox(const DrawingRecord& r)
{
    const FontSpec drawn{r.sFontName, r.dFontSize};
    const double w = TextMetrics::instance().advance(drawn, r.sText);
    const double h = TextMetrics::instance().lineSpacing(drawn);
    const double angle = r.nTextRotation * std::acos(-1.0) / 180;
    const double x0 = r.nCurrentX, y0 = r.nCurrentY;
    // Same corner order as in the test above: rotation about (x0, y0), with y growing downwards.
    return Box{{x0, x0 + w * std::cos(angle), x0 + h * std::sin(angle), x0 + w * std::cos(angle) + h * std::sin(angle)},
               {y0, y0 - w * std::sin(angle), y0 + h * std::cos(angle), y0 - w * std::sin(angle) + h * std::cos(angle)}};
}
} // namespace

// A short text cannot touch all four sides of the inside rectangle at any angle (its width to
// height lies between H/W and W/H): it runs up the diagonal instead, as large as fits, centred.
TEST_F(Pages, AShortWatermarkRunsUpTheDiagonal)
{
    // Cases cover margins from 0 to 1440 and orientations 1 and 2 on A4. Each text's
    // width-to-height ratio at 100 points lies between H/W and W/H, which the asserts confirm.
    const struct {
        const char* text;
        int32_t margin;
        int32_t orientation;
    } cases[] = {
        {"W", 0, 1}, {"W", 1440, 1}, {"OK", 720, 1}, {"Hi", 0, 1}, {"W", 0, 2}, {"OK", 1440, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " margins " << c.margin << " orientation " << c.orientation);
        Preview p;
        p.setOrientation(c.orientation);
        p.setPageSize(prPSA4);
        // Member-function pointers set the same margin on all four sides.
        for (auto set : {&Preview::setPageMarginLeft, &Preview::setPageMarginRight, &Preview::setPageMarginTop,
                         &Preview::setPageMarginBottom})
            (p.*set)(c.margin);
        const QString text = QString::fromLatin1(c.text);
        const double f = double(width(text, "Times New Roman", 100)) / height(text, "Times New Roman", 100);
        const double W = p.PageInsideRight() - p.PageInsideLeft();
        const double H = p.PageInsideBottom() - p.PageInsideTop();
        ASSERT_GT(f, std::min(W / H, H / W));  // the case is one of the short texts
        ASSERT_LT(f, std::max(W / H, H / W));
        p.Watermark(text);
        ASSERT_EQ(p.Count(), 1);
        const DrawingRecord& r = record(1);
        EXPECT_GT(r.dFontSize, 100);
        // The short-text angle is the rectangle's diagonal, atan2(H, W), in degrees rounded to
        // whole numbers.
        EXPECT_EQ(r.nTextRotation, static_cast<int32_t>(std::nearbyint(std::atan2(H, W) * 180 / std::acos(-1.0))));
        // Inside the rectangle, touching two opposite sides, its middle on the rectangle's.
        const Box box = turnedBox(r);
        const double left = *std::min_element(box.xs, box.xs + 4), right = *std::max_element(box.xs, box.xs + 4);
        const double top = *std::min_element(box.ys, box.ys + 4), bottom = *std::max_element(box.ys, box.ys + 4);
        const double slack = 0.02 * std::max(W, H);  // the angle is rounded to whole degrees
        EXPECT_GE(left, p.PageInsideLeft() - slack);
        EXPECT_LE(right, p.PageInsideRight() + slack);
        EXPECT_GE(top, p.PageInsideTop() - slack);
        EXPECT_LE(bottom, p.PageInsideBottom() + slack);
        // Fitting as large as possible means the turned box spans the rectangle's full width or
        // its full height, within the slack.
        EXPECT_TRUE(right - left > W - slack || bottom - top > H - slack) << "as large as fits";
        EXPECT_NEAR((left + right) / 2, p.PageInsideLeft() + W / 2, slack);
        EXPECT_NEAR((top + bottom) / 2, p.PageInsideTop() + H / 2, slack);
    }
}

// Long texts keep the fit that touches all four sides: the values of that formula, unchanged.
TEST_F(Pages, ALongWatermarkKeepsItsFourSidedFit)
{
    // These samples, "I" among them, are expected to take the four-sided fit.
    for (const char* sample : {"CONFIDENTIAL", "Do not copy this page", "I"}) {
        SCOPED_TRACE(sample);
        Preview p;
        p.setPageMarginLeft(1440);
        p.setPageMarginRight(1000);
        p.setPageMarginTop(720);
        p.setPageMarginBottom(1440);
        const QString text = QString::fromLatin1(sample);
        const double a = height(text, "Times New Roman", 100);
        const double f = width(text, "Times New Roman", 100) / a;
        const double W = p.PageInsideRight() - p.PageInsideLeft();
        const double H = p.PageInsideBottom() - p.PageInsideTop();
        // θ = atan((W·f - H) / (H·f - W)) and L = H / (f·cos θ + sin θ). The text starts at the
        // inside left, L·sin θ above the inside bottom, turned 90° - θ, with 1.570795 and 3.14159
        // standing for π/2 and π.
        const double theta = std::atan((W * f - H) / (H * f - W));
        const double L = H / (f * std::cos(theta) + std::sin(theta));
        p.Watermark(text);
        ASSERT_EQ(p.Count(), 1);
        const DrawingRecord& r = record(1);
        EXPECT_EQ(r.nCurrentX, p.PageInsideLeft());
        EXPECT_EQ(r.nCurrentY, static_cast<int32_t>(std::nearbyint(p.PageInsideBottom() - L * std::sin(theta))));
        EXPECT_EQ(r.nTextRotation, static_cast<int32_t>(std::nearbyint((1.570795 - theta) * 180 / 3.14159)));
        // L / 20 × 2000 / a equals 100 × L / a: the 100-point size scaled by L over the 100-point
        // height a.
        EXPECT_FLOAT_EQ(r.dFontSize, static_cast<float>(L / 20 * (2000 / a)));
        EXPECT_GT(r.dFontSize, 0);
    }
}
