// Engine operations for pages, page numbers and the watermark.
#include "recording/DocumentEngine.h"
#include "fonts/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quireline {

void DocumentEngine::NewPage(int32_t paperBin)
{
    DrawingRecord& s = state();
    s.nPaperBin = paperBin;
    s.nPage = saturated(int64_t(s.nPage) + 1);
    s.nCount = 0;
    s.nCurrentX = 0;
    s.nCurrentY = 0;
    document_.lastPage = saturated(int64_t(document_.lastPage) + 1);
    if (!document_.watermarkText.isEmpty())
        Watermark(document_.watermarkText, document_.watermarkColor);
}

QString DocumentEngine::pageNumberText(bool showMaxPages) const
{
    QString text = QString::number(int64_t(state().nPage) + 1);
    if (showMaxPages)
        text += QStringLiteral(" / ") + QString::number(int64_t(document_.lastPage) + 1);
    return text;
}

FontSpec DocumentEngine::pageNumberFont(int32_t* foreColor, int32_t* backColor) const
{
    if (styles) {
        if (const TextStyle* style = styles->find(QStringLiteral("PageNumber"))) {
            *foreColor = style->nForeColor;
            *backColor = style->nBackColor;
            return FontSpec{style->sFontName, style->dFontSize, style->bFontBold, style->bFontItalic,
                            style->bFontUnderline, false};
        }
    }
    *foreColor = 0;
    *backColor = 0xFFFFFF;
    return FontSpec{QStringLiteral("Times New Roman"), 13};
}

void DocumentEngine::PrintPageNumberPos(int32_t x, int32_t y, bool showMaxPages)
{
    int32_t fore = 0;
    int32_t back = 0xFFFFFF;
    const FontSpec font = pageNumberFont(&fore, &back);
    const QString text = pageNumberText(showMaxPages);
    document_.CommitRecord([&](DrawingRecord& r) {
        r.nCurrentX = x;
        r.nCurrentY = y;
        r.sFontName = font.name;
        r.dFontSize = font.size;
        r.bFontBold = font.bold;
        r.bFontUnderline = font.underline;
        r.bFontItalic = font.italic;
        r.bFontStrikeThru = false;
        r.nDrawWidth = 1;
        r.nDrawStyle = 0;
        r.nFillStyle = 1;
        r.nFillColor = 0;
        r.nForeColor = fore;
        r.nBackColor = back;
        r.sText = text;
        r.sSystem = QStringLiteral("Page Number");
        r.nX1 = r.nY1 = r.nX2 = r.nY2 = 0;
        r.sOptionLine = r.sRadius = 0;
        r.nTextRotation = 0;
    });
}

void DocumentEngine::PrintPageNumber(int32_t alignVert, int32_t alignHoriz, bool showMaxPages)
{
    // Measured in the font the number is recorded in, so that it lines up with the margins.
    int32_t fore = 0;
    int32_t back = 0;
    const FontSpec font = pageNumberFont(&fore, &back);
    const QString text = pageNumberText(showMaxPages);
    TextMetrics& metrics = TextMetrics::instance();
    const int32_t width = metrics.width(font, text);
    const int32_t height = metrics.height(font, text);
    const PageGeometry& g = geometry_;

    int32_t y;
    if (alignVert == 0) {
        y = g.insideTop != 0 ? g.insideTop : roundedSaturated(font.size);
    } else {
        y = g.insideBottom != g.pageHeight ? g.insideBottom : saturated(int64_t(g.pageHeight) - 2 * int64_t(height));
    }
    int32_t x;
    if (alignHoriz == 0)
        x = g.insideLeft;
    else if (alignHoriz == 1)
        x = saturated(int64_t(g.insideRight) - width);
    else
        x = roundedSaturated(double(g.insideLeft) + (double(g.insideRight) - g.insideLeft - width) / 2);
    PrintPageNumberPos(x, y, showMaxPages);
}

void DocumentEngine::Watermark(const QString& text, int32_t color)
{
    document_.watermarkText = text;
    document_.watermarkColor = color;

    // Measured in the font it is drawn in, so that the text fits the diagonal it is laid on.
    const FontSpec measured{QStringLiteral("Times New Roman"), 100};
    TextMetrics& metrics = TextMetrics::instance();
    const double a = metrics.height(measured, text);
    const double b = metrics.width(measured, text);
    const PageGeometry& g = geometry_;
    const double f = b / a;
    const double W = double(g.insideRight) - g.insideLeft;
    const double H = double(g.insideBottom) - g.insideTop;
    if (a == 0 || !(W > 0) || !(H > 0))
        return;  // nothing to fit: no record, and the drawing state is left as it was
    const double numerator = W * f - H;
    double divisor = H * f - W;
    if (std::abs(divisor) <= 1e-9 * std::max(H * f, W))
        divisor = 0;  // a text as wide as the rectangle, give or take the rounding
    double x = g.insideLeft;
    double y = 0;
    double rotation = 0;
    double L = 0;  // the height of the text's box; its width is f * L
    if (divisor == 0 ? numerator != 0 : numerator * divisor >= 0) {
        // A long text: the box touches all four sides of the inside rectangle (lying flat
        // across it when it is exactly as wide).
        const double theta = divisor == 0 ? std::numbers::pi / 2 : std::atan(numerator / divisor);
        L = H / (f * std::cos(theta) + std::sin(theta));
        y = double(g.insideBottom) - L * std::sin(theta);
        rotation = (1.570795 - theta) * 180 / 3.14159;
    } else {
        // A short text cannot touch all four sides at any angle: it runs up the diagonal, as
        // large as fits, its middle on the middle of the inside rectangle.
        const double alpha = std::atan2(H, W);
        const double c = std::cos(alpha);
        const double s = std::sin(alpha);
        L = std::min(W / (f * c + s), H / (f * s + c));
        const double middleX = double(g.insideLeft) + W / 2;
        const double middleY = double(g.insideTop) + H / 2;
        // The anchor is the box's top-left corner; the text runs from it at alpha upwards.
        x = middleX - (f * L * c + L * s) / 2;
        y = middleY + (f * L * s - L * c) / 2;
        rotation = alpha * 180 / std::numbers::pi;
    }
    const double size = L / 20 * (2000 / a);
    if (!std::isfinite(L) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(size))
        return;

    document_.CommitRecord([&](DrawingRecord& r) {
        r.sSystem = QStringLiteral("Watermark");
        r.nCurrentX = roundedSaturated(x);
        r.nCurrentY = roundedSaturated(y);
        r.nTextRotation = roundedSaturated(rotation);
        r.sFontName = QStringLiteral("Times New Roman");
        r.nForeColor = color;
        r.bFontBold = r.bFontItalic = r.bFontUnderline = false;
        r.dFontSize = static_cast<float>(size);
        r.sText = text;
    });
}

} // namespace quireline
