// End to end: symbols recorded with AddBarCode, drawn by the page renderer and read back from the
// page picture: by the zbarimg reader (zbar-tools) for the symbologies it knows, by reading the
// bar heights for POSTNET. At 288 dpi every 20-twip module is four whole pixels; at 300 dpi it is
// 4.17 pixels, so module edges fall inside pixels.
#include "support/TestSupport.h"

#include "BarCodeTestSupport.h"
#include "barcodes/BarCodeBoxes.h"
#include "barcodes/BarcodeEncoder.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <quireline/Preview.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

using namespace quireline;

namespace {

constexpr int32_t kModule = 20;  // twips
constexpr int32_t kLeft = 720;
constexpr int32_t kRowHeight = 1300;
constexpr int32_t kDrawnBarHeight = 800;

struct Symbol {
    BarCodeType type;
    QString data;
    QString read;  // what the reader reports
    int32_t page = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = kDrawnBarHeight;
    QString caption = {};  // the text recorded under the bars
};

// Code 39 comes back with its check character, Codabar with its start and stop letters, EAN and
// UPC with their check digits, UPC-E as number system, six digits and check digit.
std::vector<Symbol> symbols()
{
    return {
        {prCode39, "abc", "ABCX"},
        {prCode39, "WXYZ-. $/+%", "WXYZ-. $/+%K"},
        {prCodaBar, "A0123456789B", "A0123456789B"},
        {prCodaBar, "c-$:/.+d", "C-$:/.+D"},
        {prEAN13, "400638133393", "4006381333931"},
        {prEAN13, "978-0-14-300723", "9780143007234"},
        {prEAN8, "9638507", "96385074"},
        {prUPCA, "03600029145", "036000291452"},
        {prUPCE, "0425261", "04252614"},
        {prITF, "1234567890", "1234567890"},
        {prITF, "12345", "012345"},
        {prPostNet, "12345", "12345"},
        {prPostNet, "555516789", "555516789"},
    };
}

/// Records every symbol on its own row, module widths kModule, new pages as needed.
void recordSymbols(Preview& p, std::vector<Symbol>& list)
{
    int32_t y = kLeft;
    for (Symbol& s : list) {
        const int32_t modules = static_cast<int32_t>(BarcodeEncoder().BarEncode(s.data, s.type, true).size());
        if (s.type == prPostNet) {
            s.width = (2 * (modules - 10) + 9) * kModule;  // bars and spaces one cell each
            s.height = 180;
        } else {
            s.width = modules * kModule;
        }
        if (y + kRowHeight > p.PageHeight() - kLeft) {
            p.NewPage();
            y = kLeft;
        }
        s.page = p.TotalPages() - 1;
        s.y = y;
        p.AddBarCode(s.data, s.type, kLeft, y, s.width, s.height);
        const Document& document = ComponentState::current().engine().document();
        s.caption = document.existingStore()->at(document.Count()).sText;  // the last record
        y += kRowHeight;
    }
}

class RenderedBarCodes : public ComponentTest, public ::testing::WithParamInterface<double> {
protected:
    double tpp() const { return GetParam(); }  // twips per pixel
    int px(double twips) const { return static_cast<int>(std::lround(twips / tpp())); }

    QImage renderPage(int32_t page) const
    {
        const QSizeF size = PageFormat::pageSize(engine().document(), engine().geometry(), page);
        PageImageSurface surface(size.width(), size.height(), tpp(), tpp());
        PageRenderer::drawPage(engine().document(), page, surface, RenderOptions(), size.width());
        return surface.image().convertToFormat(QImage::Format_Grayscale8);
    }
    /// The symbol with white around it and its text under it.
    QImage cut(const QImage& page, const Symbol& s) const
    {
        return page.copy(px(kLeft - 400), px(s.y - 300), px(s.width + 800), px(s.height + 700));
    }
    QString readPostNet(const QImage& page, const Symbol& s) const;
};

/// Reads a POSTNET symbol from the page: finds the bars along a line just above the bottom
/// edge, measures each bar's height in its middle column, and turns groups of five bars into
/// digits. Returns the digits without the check digit, or a text saying what is wrong.
QString RenderedBarCodes::readPostNet(const QImage& page, const Symbol& s) const
{
    const int top = px(s.y);
    const int bottom = px(s.y + s.height);
    const uchar* line = page.constScanLine(bottom - 2);
    std::vector<std::pair<int, int>> bars;  // first and last column of each bar
    for (int x = 0; x < page.width(); ++x) {
        if (line[x] >= 128)
            continue;
        const int first = x;
        while (x + 1 < page.width() && line[x + 1] < 128)
            ++x;
        bars.emplace_back(first, x);
    }
    if (bars.size() < 7 || (bars.size() - 2) % 5 != 0)
        return QStringLiteral("bar count %1").arg(bars.size());
    // Boxes cover their corner twips: a bar of h twips is h + 1 twips high on the page.
    const double fullPixels = (s.height + 1) / tpp();
    const double halfPixels = (BarCodeBoxes::postNetHalfHeight(s.height) + 1) / tpp();
    QString heights;
    for (size_t i = 0; i < bars.size(); ++i) {
        const auto [first, last] = bars[i];
        const double module = kModule / tpp();
        if (std::abs(last - first + 1 - module) > 1)
            return QStringLiteral("bar %1 is %2 px wide").arg(i).arg(last - first + 1);
        if (i > 0 && std::abs(first - bars[i - 1].first - 2 * module) > 1)
            return QStringLiteral("bar %1 is not one space after the one before").arg(i);
        int dark = 0;
        for (int y = top - 3; y < bottom + 3; ++y)
            dark += page.constScanLine(y)[(first + last) / 2] < 128;
        if (std::abs(dark - fullPixels) <= 1)
            heights += u'1';
        else if (std::abs(dark - halfPixels) <= 1)
            heights += u'0';
        else
            return QStringLiteral("bar %1 is %2 px high").arg(i).arg(dark);
    }
    if (heights.front() != u'1' || heights.back() != u'1')
        return QStringLiteral("no frame bars: ") + heights;
    QString digits;
    int sum = 0;
    for (const QString& code : barcodetest::slices(heights.mid(1, heights.size() - 2), 5)) {
        int digit = -1;
        for (int d = 0; d < 10; ++d)
            if (barcodetest::postNetCode(d) == code)
                digit = d;
        if (digit < 0)
            return QStringLiteral("no digit has the code ") + code;
        sum += digit;
        digits += QChar(u'0' + digit);
    }
    if (sum % 10 != 0)
        return QStringLiteral("wrong check digit in ") + digits;
    return digits.chopped(1);
}

} // namespace

TEST_P(RenderedBarCodes, PostNetBarsAreReadFromThePagePicture)
{
    Preview p;
    std::vector<Symbol> list = symbols();
    recordSymbols(p, list);
    for (const Symbol& s : list) {
        if (s.type != prPostNet)
            continue;
        SCOPED_TRACE(s.data.toStdString());
        EXPECT_EQ(readPostNet(renderPage(s.page), s), s.read);
    }
}

TEST_P(RenderedBarCodes, EverySymbologyIsReadBackByAReader)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg not found (Debian package zbar-tools): the reader check is skipped";

    Preview p;
    std::vector<Symbol> list = symbols();
    recordSymbols(p, list);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QImage> pages;
    for (int32_t n = 0; n <= engine().document().lastPage; ++n)
        pages.push_back(renderPage(n));

    // One reader run per symbol, so that a symbol that is not read cannot shift the others. UPC-A
    // and UPC-E are switched on so that they come back as themselves, not as EAN-13 numbers.
    for (size_t i = 0; i < list.size(); ++i) {
        const Symbol& s = list[i];
        if (s.type == prPostNet)
            continue;  // unknown to the reader
        SCOPED_TRACE(s.data.toStdString());
        const QString file = dir.filePath(QStringLiteral("symbol%1.png").arg(i));
        ASSERT_TRUE(cut(pages.at(static_cast<size_t>(s.page)), s).save(file));
        QProcess reader;
        reader.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable"),
                               QStringLiteral("-Supce.enable"), file});
        ASSERT_TRUE(reader.waitForFinished(30000));
        QString read = QString::fromUtf8(reader.readAllStandardOutput());
        if (read.endsWith(u'\n'))
            read.chop(1);
        EXPECT_EQ(read, s.read);
        // A person reading the digits under an EAN or UPC symbol sees what the reader found.
        if (s.type == prEAN8 || s.type == prEAN13 || s.type == prUPCA || s.type == prUPCE) {
            EXPECT_EQ(s.caption, read);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RenderedBarCodes, ::testing::Values(5.0, 4.8),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 5.0 ? std::string("Dpi288") : std::string("Dpi300");
                         });
