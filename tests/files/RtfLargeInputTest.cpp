// The RTF reader with documents of a size that reports exported as RTF reach: long tables,
// rows of many cells. What is checked is the content, not the time (see bench/ for that).
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"

#include <QTextTable>

using namespace quireline;

namespace {

QString largeCellText(QTextTable* table, int r, int c)
{
    QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
    cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QByteArray twoCellRow(int number, const QByteArray& edges = "\\cellx3000\\cellx9000")
{
    return "\\trowd\\trgaph108" + edges + "\\pard\\intbl row " + QByteArray::number(number) + "\\cell value " +
           QByteArray::number(number) + "\\cell\\row\n";
}

class RtfLargeInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(RtfLargeInputTest, ALongTableKeepsEveryRowInOrder)
{
    constexpr int kRows = 20000;
    QByteArray body;
    for (int i = 1; i <= kRows; ++i)
        body += twoCellRow(i);
    const RtfDocument d = readRtf(timesDocument(body + "\\pard\\sb200 after\\par"));
    const QList<QTextTable*> tables = tablesIn(d.text->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    QTextTable* table = tables[0];
    ASSERT_EQ(table->rows(), kRows);
    for (const int r : {0, 4095, 4096, 12345, kRows - 1}) {
        EXPECT_EQ(largeCellText(table, r, 0), QStringLiteral("row %1").arg(r + 1));
        EXPECT_EQ(largeCellText(table, r, 1), QStringLiteral("value %1").arg(r + 1));
    }
    // The paragraph after the table follows it, its space before kept below the table.
    EXPECT_EQ(d.text->lastBlock().text(), QStringLiteral("after"));
    EXPECT_EQ(table->format().bottomMargin(), 200);
}

TEST_F(RtfLargeInputTest, TablesChangeWhereTheRowsDoInALongRun)
{
    // Rows whose cells change start a new table, also when they come while earlier rows still
    // wait to be written; a page break before a row starts one too.
    struct Case {
        const char* name;
        int firstRows;
        QByteArray secondRow;
        int tables;
    };
    const Case cases[] = {
        {"same edges", 5000, twoCellRow(0), 1},
        {"other edges", 5000, twoCellRow(0, "\\cellx2000\\cellx9000"), 2},
        {"other edges after one row", 1, twoCellRow(0, "\\cellx2000\\cellx9000"), 2},
        {"a page break", 4096, "\\pard\\page " + twoCellRow(0), 2},
    };
    for (const Case& c : cases) {
        QByteArray body;
        for (int i = 1; i <= c.firstRows; ++i)
            body += twoCellRow(i);
        const RtfDocument d = readRtf(timesDocument(body + c.secondRow));
        const QList<QTextTable*> tables = tablesIn(d.text->rootFrame());
        ASSERT_EQ(tables.size(), c.tables) << c.name;
        int rows = 0;
        for (QTextTable* t : tables)
            rows += t->rows();
        EXPECT_EQ(rows, c.firstRows + 1) << c.name;
        QTextTable* last = tables.back();
        EXPECT_EQ(largeCellText(last, last->rows() - 1, 1), QStringLiteral("value 0")) << c.name;
        EXPECT_EQ(largeCellText(tables[0], c.firstRows - 1, 0), QStringLiteral("row %1").arg(c.firstRows)) << c.name;
        if (QByteArray(c.name) == "a page break")
            EXPECT_EQ(last->format().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    }
}

TEST_F(RtfLargeInputTest, ARowOfManyCellsKeepsTheSurplusInItsLastCellInOrder)
{
    constexpr int kCells = 20000;
    QByteArray body = "\\trowd\\trgaph108\\cellx4000\\cellx9000\\pard\\intbl ";
    for (int i = 1; i <= kCells; ++i)
        body += "c" + QByteArray::number(i) + "\\cell ";
    const RtfDocument d = readRtf(timesDocument(body + "\\row\\pard after\\par"));
    const QList<QTextTable*> tables = tablesIn(d.text->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    QTextTable* table = tables[0];
    ASSERT_EQ(table->rows(), 1);
    ASSERT_EQ(table->columns(), 63);  // as many as a row may hold
    EXPECT_EQ(largeCellText(table, 0, 0), QStringLiteral("c1"));
    EXPECT_EQ(largeCellText(table, 0, 61), QStringLiteral("c62"));
    QStringList expected;
    for (int i = 63; i <= kCells; ++i)
        expected << QStringLiteral("c%1").arg(i);
    EXPECT_EQ(largeCellText(table, 0, 62), expected.join(u'\n'));
}

TEST_F(RtfLargeInputTest, TheProgressHookIsAskedAsTheReadGoesAndStopsItWithFalse)
{
    QByteArray body;
    for (int i = 1; i <= 20000; ++i)
        body += twoCellRow(i);
    const QByteArray rtf = timesDocument(body);  // about 1.3 MB
    ASSERT_GT(rtf.size(), 1'000'000);

    int calls = 0;
    RtfReadOptions options;
    options.progress = [&calls] { return ++calls > 0; };
    RtfDocument whole;
    ASSERT_TRUE(RtfReader::readBytes(rtf, whole, nullptr, options));
    EXPECT_GE(calls, int(rtf.size() / (256 * 1024)));

    // Stopped at the third call: the read fails and leaves the caller's document as it was.
    calls = 0;
    options.progress = [&calls] { return ++calls < 3; };
    RtfDocument stopped;
    RtfReadError error;
    EXPECT_FALSE(RtfReader::readBytes(rtf, stopped, &error, options));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(error.message, QStringLiteral("the read was stopped"));
    EXPECT_TRUE(error.stopped);
    EXPECT_EQ(stopped.text, nullptr);
}

TEST_F(RtfLargeInputTest, TheProgressHookIsAskedInsideLongWorkOfOneToken)
{
    // Each is less than the 256 KB between the hook's calls by the input's offset, but one
    // token sets off much work: a long word cut into paragraphs, the cells of one row.
    QByteArray cells = "\\trowd\\cellx4000\\pard\\intbl ";
    for (int i = 1; i <= 20000; ++i)
        cells += "c" + QByteArray::number(i) + "\\cell ";
    struct Case {
        const char* name;
        QByteArray rtf;
        int atLeast;
    };
    const Case cases[] = {
        {"a word of 240,000 characters", timesDocument(QByteArray(240000, 'w') + "\\par"), 20},
        {"a row of 20,000 cells", timesDocument(cells + "\\row"), 15},
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.rtf.size(), 256 * 1024) << c.name;
        RtfReadOptions options;
        options.maxParagraphLength = 10000;
        int calls = 0;
        options.progress = [&calls] { return ++calls > 0; };
        RtfDocument whole;
        ASSERT_TRUE(RtfReader::readBytes(c.rtf, whole, nullptr, options)) << c.name;
        EXPECT_GE(calls, c.atLeast) << c.name;

        // A false answer stops the read at once: the hook is not asked again.
        calls = 0;
        options.progress = [&calls] { return ++calls < 2; };
        RtfDocument stopped;
        RtfReadError error;
        EXPECT_FALSE(RtfReader::readBytes(c.rtf, stopped, &error, options)) << c.name;
        EXPECT_EQ(calls, 2) << c.name;
        EXPECT_TRUE(error.stopped) << c.name;
        EXPECT_EQ(stopped.text, nullptr) << c.name;
    }
}
