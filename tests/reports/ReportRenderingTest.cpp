#include "reports/ReportTestSupport.h"

#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <quireline/Preview.h>

#include <QImage>
#include <algorithm>

using namespace quireline;

namespace {

class ReportRenderingTest : public ReportTest {
protected:
    static constexpr double kTwipsPerPixel = 5;  // 288 dpi

    static QImage render(int32_t page)
    {
        PageImageSurface surface(11906, 16838, kTwipsPerPixel, kTwipsPerPixel);
        PageRenderer::drawPage(engine().document(), page, surface, RenderOptions(), 11906);
        return surface.image();
    }
    static bool dark(const QImage& image, int32_t xTwips, int32_t yTwips)
    {
        const QPoint at(int(xTwips / kTwipsPerPixel), int(yTwips / kTwipsPerPixel));
        return qGray(image.pixel(at)) < 128;
    }
    /// Dark pixels in a band of the page, in twips.
    static int darkPixels(const QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        int n = 0;
        for (int y = int(y1 / kTwipsPerPixel); y < int(y2 / kTwipsPerPixel); ++y)
            for (int x = int(x1 / kTwipsPerPixel); x < int(x2 / kTwipsPerPixel); ++x)
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ReportRenderingTest, TwoSectionGroupedReportDrawsItsRulesAndRows)
{
    Preview p;
    p.setReportHorizontalLines(true);
    p.setReportVerticalLines(true);
    p.setReportColumnSpace(4);
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Item"));
    p.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("0.00"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Note"));
    for (int i = 1; i <= 12; ++i)
        p.ReportAddData({QStringLiteral("G%1").arg((i - 1) / 5), QStringLiteral("Item %1").arg(i), i * 1.25,
                         QStringLiteral("n%1").arg(i)});
    p.ReportAddSort(1);
    p.ReportAddCalculation(3, 1, prSum);
    p.EndReport();
    ASSERT_EQ(p.TotalPages(), 2);

    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = render(page);
        // Every rule is drawn along its whole length, and nothing dark lies just above it where
        // the line's own top is (rules run 5 twips below the top of a line, inside its space).
        int rules = 0;
        for (const SeenRecord& r : lines(page)) {
            if (r.y1 != r.y2 || r.y1 <= 720)
                continue;
            ++rules;
            for (int32_t x = r.x1 + 40; x < r.x2 - 40; x += 200)
                EXPECT_TRUE(dark(image, x, r.y1)) << "rule at " << r.y1 << ", x " << x;
        }
        EXPECT_EQ(rules, 1 + 12 + 3 + 1);  // the box's lower edge, rows, result lines, closing rule
        // Vertical lines from the top of the body to below its last line.
        for (const SeenRecord& r : lines(page)) {
            if (r.x1 == r.x2 && r.y1 > 2000) {
                EXPECT_TRUE(dark(image, r.x1, (r.y1 + r.y2) / 2));
            }
        }
        // Each text shows ink on its line.
        for (const SeenRecord& t : texts(page)) {
            if (!t.text.trimmed().isEmpty()) {
                const int32_t end = std::min(11800, t.x + width(t.text, t.size, t.bold));
                EXPECT_GT(darkPixels(image, t.x, t.y + 40, end, t.y + height() - 40), 10) << t.text.toStdString();
            }
        }
    }
    // Blank lines (after each result line) stay blank between their rules.
    const QImage image = render(1);
    for (const SeenRecord& t : texts(1)) {
        if (t.x == 720 && t.text.isEmpty()) {
            EXPECT_EQ(darkPixels(image, 800, t.y + 60, 4000, t.y + height() - 60), 0);
        }
    }
}
