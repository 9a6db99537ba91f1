// AddBarCode: the boxes and the text it records, and what it leaves alone.
#include "support/TestSupport.h"

#include "barcodes/BarCodeBoxes.h"
#include "barcodes/BarcodeEncoder.h"

#include <quireline/Preview.h>

#include <cmath>
#include <vector>

#include <optional>

using namespace quireline;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kCourierAdvance = 120;  // every "Courier New" 10 character is 6 points wide

class BarCodeDrawing : public ComponentTest {
protected:
    /// The LINE records of the document, in recording order.
    static std::vector<DrawingRecord> boxes()
    {
        std::vector<DrawingRecord> out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            if (record(i).sSystem == QLatin1String("LINE"))
                out.push_back(record(i));
        return out;
    }
    /// The one text record of the document.
    static DrawingRecord caption()
    {
        std::optional<DrawingRecord> found;
        for (int32_t i = 1; i <= engine().document().Count(); ++i) {
            if (record(i).sSystem.isEmpty()) {
                EXPECT_FALSE(found.has_value()) << "more than one text record";
                found = record(i);
            }
        }
        return found.value_or(DrawingRecord());
    }
    static QString pattern(const QString& data, BarCodeType type) { return BarcodeEncoder().BarEncode(data, type, true); }
};

} // namespace

TEST_F(BarCodeDrawing, OneFilledBoxPerModuleAcrossTheWidthThenTheText)
{
    Preview p;
    const QString data = QStringLiteral("400638133393");
    const QString modules = pattern(data, prEAN13);
    ASSERT_EQ(modules.size(), 105);
    p.AddBarCode(data, prEAN13, 1000, 2000, 2100, 700);

    ASSERT_EQ(p.Count(), 106);
    const std::vector<DrawingRecord> b = boxes();
    ASSERT_EQ(b.size(), 105u);
    QString colours;
    for (size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].sOptionLine, 2);  // filled with the line colour
        EXPECT_EQ(b[i].nX1, 1000 + 20 * int(i) + 1);
        EXPECT_EQ(b[i].nX2, 1000 + 20 * int(i + 1));
        EXPECT_EQ(b[i].nY1, 2000);
        EXPECT_EQ(b[i].nY2, 2700);
        ASSERT_TRUE(b[i].nForeColor == 0 || b[i].nForeColor == kWhite);
        colours += b[i].nForeColor == 0 ? u'1' : u'0';
    }
    EXPECT_EQ(colours, modules);  // quiet zones included, painted white
    EXPECT_EQ(b.back().nX2, 3100);  // exactly the width given

    const DrawingRecord text = caption();
    EXPECT_EQ(record(106).sText, QStringLiteral("4006381333931"));  // the text comes last, with the check digit
    EXPECT_EQ(text.sFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(text.dFontSize, 10);
    EXPECT_EQ(text.nCurrentY, 2700);  // right under the boxes
    EXPECT_EQ(text.nCurrentX, 1000 + 1050 - 13 * kCourierAdvance / 2);
}

// The text (13 digits, 1560 twips) is centred on X + Width / 2, rounded halves to even; the
// modules keep whole twips.
TEST_F(BarCodeDrawing, TextIsCentredOnTheRoomAndModulesDropTheRemainder)
{
    struct Case {
        QString data;
        int32_t x, width;
        int32_t moduleWidth;  // of the 105 EAN-13 modules
        int32_t textX;
    };
    const Case cases[] = {
        {"400638133393", 0, 2150, 20, 1075 - 780},
        {"4006-3813-3393", 0, 2100, 20, 1050 - 780},  // dashes: same symbol, same digits under it
        {"400638133393", 0, 2101, 20, 270},  // 270.5 goes to 270
        {"400638133393", 1, 2101, 20, 272},  // 271.5 goes to 272
        {"400638133393", 500, 100, 0, 500 + 50 - 780},  // narrower than the modules: boxes of no width
    };
    const QString modules = pattern(QStringLiteral("400638133393"), prEAN13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString() + " width " + std::to_string(c.width));
        Preview p;
        p.AddBarCode(c.data, prEAN13, c.x, 0, c.width, 500);
        const std::vector<DrawingRecord> b = boxes();
        ASSERT_EQ(b.size(), 105u);
        QString colours;
        for (size_t i = 0; i < b.size(); ++i)
            colours += b[i].nForeColor == 0 ? u'1' : u'0';
        EXPECT_EQ(colours, modules);
        EXPECT_EQ(b[7].nX1, c.x + 7 * c.moduleWidth + 1);
        EXPECT_EQ(b[7].nX2, c.x + 8 * c.moduleWidth);
        EXPECT_EQ(b.back().nX2, c.x + 105 * c.moduleWidth);
        EXPECT_EQ(caption().sText, QStringLiteral("4006381333931"));
        EXPECT_EQ(caption().nCurrentX, c.textX);
        EXPECT_EQ(caption().nCurrentY, 500);
    }
}

// The text under the bars: EAN and UPC symbols show every digit they carry, the check digit the
// encoder computed included (UPC-E as number system, six digits and check digit), whatever else
// the data holds; data that already ends in its check digit has too many digits and is refused.
// The other symbologies show the data as given. At 20-twip modules the text stays inside the
// symbol's width.
TEST_F(BarCodeDrawing, TextUnderTheBarsHoldsEveryDigitOfTheSymbol)
{
    struct Case {
        BarCodeType type;
        QString data;
        QString text;  // "" when nothing is recorded
    };
    const Case cases[] = {
        {prEAN13, "400638133393", "4006381333931"},
        {prEAN13, "978-0-14-300723", "9780143007234"},
        {prEAN13, "590123412345", "5901234123457"},
        {prEAN13, "4006381333931", ""},  // check digit given
        {prEAN8, "9638507", "96385074"},
        {prEAN8, "5901-234", "59012344"},
        {prEAN8, "96385074", ""},
        {prUPCA, "03600029145", "036000291452"},
        {prUPCA, "0 36000 29145", "036000291452"},
        {prUPCA, "036000291452", ""},
        {prUPCE, "0425261", "04252614"},  // UPC-A 042100005264
        {prUPCE, "0123456", "01234565"},  // UPC-A 012345000065
        {prUPCE, "1123456", "11234562"},  // UPC-A 112345000062
        {prUPCE, "04252614", ""},
        {prCode39, "abc", "abc"},  // not upper-cased, no check character
        {prCodaBar, "a123b", "a123b"},
        {prITF, "12345", "12345"},  // not the leading zero the symbol gets
        {prPostNet, "12345-6789", "12345-6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        Preview p;
        const int32_t modules = static_cast<int32_t>(pattern(c.data, c.type).size());
        const int32_t x = 700, width = 20 * modules;
        p.AddBarCode(c.data, c.type, x, 1000, width, 600);
        if (c.text.isEmpty()) {
            EXPECT_EQ(p.Count(), 0);
            continue;
        }
        const DrawingRecord text = caption();
        EXPECT_EQ(text.sText, c.text);
        EXPECT_EQ(text.nCurrentY, 1600);
        if (c.type == prPostNet)
            continue;  // its bars are not 20-twip modules
        const int32_t textWidth = static_cast<int32_t>(c.text.size()) * kCourierAdvance;
        EXPECT_GE(text.nCurrentX, x);
        EXPECT_LE(text.nCurrentX + textWidth, x + width);
    }
}

TEST_F(BarCodeDrawing, InvalidDataRecordsNothing)
{
    struct Case {
        QString data;
        int32_t type;
    };
    const Case cases[] = {
        {"40063813339", prEAN13},            // 11 digits
        {"ABC*", prCode39},                  // asterisk
        {QString(33, u'A'), prCode39},       // too long
        {"123", prCodaBar},                  // no start and stop letters
        {"2123456", prUPCE},                 // number system 2
        {"123456", prEAN8},
        {"123456789012", prUPCA},
        {"12345", 8},                        // no such symbology
        {"12345", -1},
    };
    Preview p;
    p.setCurrentX(300);
    p.setCurrentY(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        p.AddBarCode(c.data, c.type, 100, 100, 2000, 500);
        EXPECT_EQ(p.Count(), 0);
        EXPECT_EQ(engine().state().nCount, 0);
    }
    EXPECT_EQ(p.CurrentX(), 300);
    EXPECT_EQ(p.CurrentY(), 400);
}

TEST_F(BarCodeDrawing, DrawingStateIsUnchangedAfterwards)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    p.setFontBold(true);
    p.setFontItalic(true);
    p.setForeColor(0x0000FF);
    p.setTextRotation(90);
    p.setCurrentX(1234);
    p.setCurrentY(5678);
    const int32_t countBefore = engine().state().nCount;
    p.AddBarCode(QStringLiteral("abc"), prCode39, 100, 200, 3000, 600);
    const int32_t records = p.Count();
    ASSERT_GT(records, 1);

    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(p.FontSize(), 14);
    EXPECT_TRUE(p.FontBold());
    EXPECT_TRUE(p.FontItalic());
    EXPECT_EQ(p.ForeColor(), 0x0000FF);
    EXPECT_EQ(p.CurrentX(), 1234);
    EXPECT_EQ(p.CurrentY(), 5678);
    EXPECT_EQ(engine().state().nCount, countBefore + records);  // one per record, the text included
    EXPECT_EQ(engine().state().sFontName, QStringLiteral("Arial"));
    EXPECT_EQ(engine().state().nTextRotation, 90);

    // The text has its own fixed font and colour; the boxes are anchored at the position.
    const DrawingRecord text = caption();
    EXPECT_EQ(text.sText, QStringLiteral("abc"));  // as given, not upper-cased, no check character
    EXPECT_FALSE(text.bFontBold);
    EXPECT_FALSE(text.bFontItalic);
    EXPECT_EQ(text.nTextRotation, 0);
    EXPECT_EQ(text.nForeColor, 0);
    EXPECT_EQ(boxes().front().nCurrentX, 1234);
    EXPECT_EQ(boxes().front().nCurrentY, 5678);
}

TEST_F(BarCodeDrawing, RecordedWhileTheWindowIsShown)
{
    Preview p;
    component().window.visible = true;
    p.DrawLine(0, 0, 100, 100);
    EXPECT_EQ(p.Count(), 0);  // ordinary drawing waits
    p.AddBarCode(QStringLiteral("9638507"), prEAN8, 0, 0, 1540, 500);
    EXPECT_EQ(p.Count(), 77 + 1);
}

// POSTNET: bars and spaces one cell wide each, full bars the whole height, half bars two fifths
// of it standing on the bottom edge, on one white box that covers the symbol and its quiet zones.
TEST_F(BarCodeDrawing, PostNetDrawsFullAndHalfBars)
{
    Preview p;
    const QString bars = pattern(QStringLiteral("12345"), prPostNet).mid(5).chopped(5);
    ASSERT_EQ(bars.size(), 32);  // frame, 5 digits, check digit, frame
    const int32_t cells = 2 * 32 - 1 + 10;
    const int32_t X = 700, Y = 900, H = 180;
    p.AddBarCode(QStringLiteral("12345"), prPostNet, X, Y, cells * 20 + 19, H);

    const std::vector<DrawingRecord> b = boxes();
    ASSERT_EQ(b.size(), 1u + 32u);
    EXPECT_EQ(b[0].nForeColor, kWhite);
    EXPECT_EQ(b[0].nX1, X + 1);
    EXPECT_EQ(b[0].nX2, X + cells * 20);
    EXPECT_EQ(b[0].nY1, Y);
    EXPECT_EQ(b[0].nY2, Y + H);
    QString heights;
    for (size_t k = 1; k < b.size(); ++k) {
        SCOPED_TRACE(k);
        const DrawingRecord& bar = b[k];
        EXPECT_EQ(bar.nForeColor, 0);
        EXPECT_EQ(bar.sOptionLine, 2);
        EXPECT_EQ(bar.nX1, X + 20 * (5 + 2 * int(k - 1)) + 1);  // after five quiet cells, every other cell
        EXPECT_EQ(bar.nX2 - bar.nX1, 19);
        EXPECT_EQ(bar.nY2, Y + H);  // all stand on the bottom edge
        ASSERT_TRUE(bar.nY1 == Y || bar.nY1 == Y + H - 72) << bar.nY1;
        heights += bar.nY1 == Y ? u'1' : u'0';
    }
    EXPECT_EQ(heights, bars);
    EXPECT_EQ(caption().sText, QStringLiteral("12345"));
    EXPECT_EQ(caption().nCurrentY, Y + H);
}

TEST(BarCodeBoxes, PostNetHalfBarIsTwoFifthsRounded)
{
    EXPECT_EQ(BarCodeBoxes::postNetHalfHeight(180), 72);  // 0.125 inch full, 0.050 inch half
    EXPECT_EQ(BarCodeBoxes::postNetHalfHeight(101), 40);  // 40.4
    EXPECT_EQ(BarCodeBoxes::postNetHalfHeight(102), 41);  // 40.8
    EXPECT_EQ(BarCodeBoxes::postNetHalfHeight(0), 0);
    EXPECT_EQ(BarCodeBoxes::postNetHalfHeight(-180), -72);
}

TEST(BarCodeBoxes, FarCoordinatesSaturateInsteadOfWrapping)
{
    const std::vector<BarCodeBox> b =
        BarCodeBoxes::modules(QStringLiteral("0000010100000"), INT32_MAX - 10, INT32_MAX - 5, 1300, 100);
    ASSERT_EQ(b.size(), 13u);
    EXPECT_EQ(b.back().x2, INT32_MAX);
    EXPECT_EQ(b.back().y2, INT32_MAX);
    EXPECT_LE(b.front().x1, b.back().x1);
}
