// Tab stops read from RTF: leaders drawn in the space a tab fills, decimal stops aligning the
// decimal points of numbers.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"
#include "rendering/TextDocumentPages.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

using namespace quireline;

namespace {

constexpr double kWidth = 9000;

/// The x (in twips of the layout) where character `index` of the block holding `text` begins.
double xOf(const QTextDocument& document, const QString& text, int index)
{
    const QTextBlock block = blockOf(document, text);
    const int inBlock = int(block.text().indexOf(text)) + index;
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    return line.cursorToX(inBlock);
}

/// The dark pixels of the document's first page drawn at one pixel to 10 twips, in the band
/// [left, right) of x twips.
int inkBetween(TextDocumentPages& pages, double left, double right)
{
    QImage image(int(kWidth / 10), 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        pages.drawPage(painter, 0, QPointF(0, 0));
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(left / 10); x < int(right / 10) && x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

class RtfTabStopsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(RtfTabStopsTest, LeadersFillTheSpaceOfTheTabThatReachesTheirStop)
{
    struct Case {
        const char* leader;
        bool drawn;
    };
    const Case cases[] = {{"", false},       {"\\tldot", true}, {"\\tlmdot", true}, {"\\tlhyph", true},
                          {"\\tlul", true},  {"\\tlth", true},  {"\\tleq", true}};
    for (const Case& c : cases) {
        // The leader belongs to the second stop: the first tab (to 1440) has none.
        const RtfDocument d = readRtf(timesDocument("\\fs24\n" + QByteArray("\\pard\\tx1440") + c.leader +
                                                  "\\tx6000 Name\\tab Chapter\\tab 12\\par"));
        TextDocumentPages pages(*d.text, kWidth);
        pages.paginate(15000);
        const double tabStart = xOf(*d.text, QStringLiteral("Chapter\t"), 7);
        const double tabEnd = xOf(*d.text, QStringLiteral("12"), 0);
        ASSERT_GT(tabEnd - tabStart, 2000) << c.leader;
        const int leaderInk = inkBetween(pages, tabStart + 100, tabEnd - 100);
        if (c.drawn)
            EXPECT_GT(leaderInk, 10) << c.leader;
        else
            EXPECT_EQ(leaderInk, 0) << c.leader;
        // The first tab's space stays empty.
        const double firstStart = xOf(*d.text, QStringLiteral("Name\t"), 4);
        const double firstEnd = xOf(*d.text, QStringLiteral("Chapter"), 0);
        EXPECT_EQ(inkBetween(pages, firstStart + 60, firstEnd - 60), 0) << c.leader;
    }
}

TEST_F(RtfTabStopsTest, ADecimalStopLinesUpTheDecimalPoints)
{
    const RtfDocument d = readRtf(timesDocument("\\fs24\n\\pard\\tqdec\\tx4000 a\\tab 1.5\\par"
                                              "\\pard\\tqdec\\tx4000 b\\tab 12345.25\\par"
                                              "\\pard\\tqdec\\tx4000 c\\tab 0.125\\par"));
    TextDocumentPages pages(*d.text, kWidth);
    pages.paginate(15000);
    const double first = xOf(*d.text, QStringLiteral("1.5"), 1);
    EXPECT_NEAR(first, 4000, 20);
    EXPECT_NEAR(xOf(*d.text, QStringLiteral("12345.25"), 5), first, 1);
    EXPECT_NEAR(xOf(*d.text, QStringLiteral("0.125"), 1), first, 1);
}

TEST_F(RtfTabStopsTest, AStopPastTheLinesEndAlignsItsTextAtTheEnd)
{
    // A right stop set for a wider page: the text after the tab stays on the line, ending at
    // the line's end; a left stop past the end still breaks the line.
    struct Case {
        const char* stop;
        int lines;
        double end;  ///< where the text after the tab ends; -1 for not checked
    };
    const Case cases[] = {
        {"\\tqr\\tldot\\tx9350", 1, kWidth},
        {"\\tqr\\tx12000", 1, kWidth},
        {"\\tqr\\tx8000", 1, 8000},  // a stop inside the line keeps its place
        {"\\tx9350", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        const RtfDocument d = readRtf(timesDocument(QByteArray("\\fs22\n\\pard") + c.stop + " Chapter 1\\tab 17\\par"));
        TextDocumentPages pages(*d.text, kWidth);
        pages.paginate(15000);
        const QTextBlock block = blockOf(*d.text, QStringLiteral("Chapter"));
        EXPECT_EQ(block.layout()->lineCount(), c.lines);
        if (c.end >= 0)
            EXPECT_NEAR(xOf(*d.text, QStringLiteral("17"), 2), c.end, 15);
    }
}
