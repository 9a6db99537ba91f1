/*
 * Checks the plain-text export of a preview. Text records at twip positions are placed on a grid
 * of character cells, one column per width of "J" and one row per height of "W" in Courier New 10.
 * They are written page after page as rows ending in CR LF. SetUp starts the preview and measures
 * the cell, at() places a text by cell coordinates, and output() names the file, ends the document
 * with a code and reads the file back. The last tests drive failures: an empty path, a missing
 * folder, a file size limit, and TextOutput::write on a device that runs out of memory.
 */
#include "support/FileSizeLimit.h"
#include "support/PreviewFileTest.h"

#include "files/TextOutput.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Courier New 10 in the drawing state: cells of 120 twips ("J") by the height of "W".
class TextOutputTest : public PreviewFileTest {
protected:
    // Cell width and height in twips, measured after the preview has its font; the grid test
    // asserts a width of 120.
    int32_t w = 0;
    int32_t h = 0;

    void SetUp() override
    {
        ComponentTest::SetUp();
        startPreview(QStringLiteral("Courier New"), 10);
        w = p->TextWidth(QStringLiteral("J"));
        h = p->TextHeight(QStringLiteral("W"));
    }
    QString path(const char* name = "out.txt") { return dir.filePath(QString::fromLatin1(name)); }
    void at(double column, double row, const QString& text)
    {
        // Cell coordinates become twips truncated toward zero, so the writer's own rounding
        // decides the cell: column 1.5 with w at 120 gives 180 twips, which is written in column
        // 2.
        p->AddTextAt(text, int32_t(column * w), int32_t(row * h));
    }
    QByteArray output(int32_t code = 13)
    {
        p->setOutputFile(path());
        p->EndDocument(code);
        QFile f(path());
        // A file that cannot be opened yields "<missing>", so a failed write shows as a mismatch
        // rather than as an empty document.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(TextOutputTest, TextsOnTheCharacterGrid)
{
    ASSERT_EQ(w, 120);
    at(0, 1, QStringLiteral("first"));
    at(5, 3, QStringLiteral("third row"));
    at(10, 1, QStringLiteral("X"));
    // Row 1 holds "first" and then, after five spaces, "X" at column 10. Row 2 has no text and
    // comes out as an empty line, and "third row" starts at column 5 of row 3.
    EXPECT_EQ(output(), QByteArray("first     X\r\n"
                                   "\r\n"
                                   "     third row\r\n"));
}

TEST_F(TextOutputTest, RowsInPageAndRowOrderWhateverTheRecordingOrder)
{
    at(0, 3, QStringLiteral("c"));
    at(0, 1, QStringLiteral("a"));
    p->NewPage();
    at(0, 2, QStringLiteral("e"));
    // Back on the first page, "b" is recorded after "e" yet is written between "a" and "c"; page 2
    // begins with its blank row 1.
    p->setPage(1);
    at(0, 2, QStringLiteral("b"));
    EXPECT_EQ(output(), QByteArray("a\r\nb\r\nc\r\n" "\r\ne\r\n"));
}

TEST_F(TextOutputTest, PositionsRoundToTheNearestCell)
{
    at(1.5, 1, QStringLiteral("x"));   // 1.5 cells: to the even neighbour, 2
    at(2.5, 2, QStringLiteral("y"));   // 2.5 cells: 2 as well
    at(3.4, 2.6, QStringLiteral("z")); // row 3
    EXPECT_EQ(output(), QByteArray("  x\r\n  y\r\n   z\r\n"));
}

TEST_F(TextOutputTest, RowZeroOnlyForATextWithinHalfACellOfTheTop)
{
    at(0, 0.4, QStringLiteral("top"));
    at(0, 2, QStringLiteral("below"));
    EXPECT_EQ(output(), QByteArray("top\r\n\r\nbelow\r\n"));
}

TEST_F(TextOutputTest, LaterTextsOverwriteEarlierOnesWithoutTheirTrailingSpaces)
{
    at(0, 1, QStringLiteral("abcdef"));
    // Columns 2 and 3 become spaces and column 4 becomes "X"; the two trailing spaces are dropped,
    // so the "f" in column 5 survives.
    at(2, 1, QStringLiteral("  X  "));
    EXPECT_EQ(output(), QByteArray("ab  Xf\r\n"));
}

TEST_F(TextOutputTest, TextsKeptWithinTheRowsColumns)
{
    at(130, 1, QStringLiteral("abcdef"));    // the last two columns
    at(132, 2, QStringLiteral("gone"));      // beyond column 132: the row is there, blank
    at(-2, 3, QStringLiteral("abcdef"));     // starts left of the page
    at(0, 4, QString(200, u'm'));
    const QByteArray out = output();
    // Row 1 keeps "ab" in the last two of 132 columns and row 2 is an empty line. Row 3 loses the
    // two characters left of column 0, and row 4 is cut to 132 characters.
    EXPECT_EQ(out, QByteArray(130, ' ') + "ab\r\n" + "\r\n" + "cdef\r\n" + QByteArray(132, 'm') + "\r\n");
}

TEST_F(TextOutputTest, OnlyPlainTextRecordsAreWritten)
{
    p->Watermark(QStringLiteral("DRAFT"));
    p->DrawLine(0, 0, 5000, 5000);
    p->DrawCircle(1000, 1000, 300);
    p->AddPageNumberPos(0, h * 2);
    at(0, 1, QStringLiteral("only me"));
    EXPECT_EQ(output(), QByteArray("only me\r\n"));
}

TEST_F(TextOutputTest, PagesWithoutTextAddNothingAndAFootTextItsBlankRowsAbove)
{
    at(0, 2, QStringLiteral("A"));
    p->NewPage();
    p->DrawLine(0, 0, 100, 100);
    p->NewPage();
    at(0, 4, QStringLiteral("foot"));
    // Page 2 holds only a line and writes nothing; page 3 writes its rows 1 to 3 blank above
    // "foot".
    EXPECT_EQ(output(), QByteArray("\r\nA\r\n" "\r\n\r\n\r\nfoot\r\n"));
}

TEST_F(TextOutputTest, DistantPagesAndRowsStayApartAndLongGapsAreShortened)
{
    at(0, 1, QStringLiteral("early"));
    p->setPage(10001);  // page index 10000
    at(0, 1, QStringLiteral("late"));
    p->setPage(1);
    // A text near 2000000000 twips lies millions of rows down, yet the expected output caps the
    // gap before it at 99999 blank lines.
    p->AddTextAt(QStringLiteral("far below"), 0, 2000000000);  // millions of rows down
    at(0, 2, QStringLiteral("near"));
    // Row -3 is written first, with no blank rows between it and row 1.
    at(0, -3, QStringLiteral("above the page"));
    EXPECT_EQ(output(), "above the page\r\nearly\r\nnear\r\n" + QByteArray("\r\n").repeated(99999)
                            + "far below\r\nlate\r\n");
}

TEST_F(TextOutputTest, Utf8OneCellPerCharacter)
{
    at(0, 1, QStringLiteral("Café 𝄞!"));
    at(6, 1, QStringLiteral("?"));
    // The é is two UTF-8 bytes and 𝄞 is four (a surrogate pair in UTF-16), yet each fills one
    // cell, so the "?" at column 6 replaces the "!".
    EXPECT_EQ(output(), QByteArray("Caf\xC3\xA9 \xF0\x9D\x84\x9E?\r\n"));
}

TEST_F(TextOutputTest, CodeFourDiscardsTheDocumentAndThirteenKeepsIt)
{
    at(0, 1, QStringLiteral("kept"));
    EXPECT_EQ(output(13), QByteArray("kept\r\n"));
    EXPECT_EQ(p->Count(), 1);
    p->setFontName(QStringLiteral("Courier New"));
    p->setFontSize(10);
    EXPECT_EQ(output(4), QByteArray("kept\r\n"));
    // Code 4 still writes the file but leaves the preview with no records, where code 13 kept its
    // one record.
    EXPECT_EQ(p->Count(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TextOutputTest, FailuresAreShownAndLeaveTheOldFile)
{
    at(0, 1, QStringLiteral("text"));
    p->setOutputFile(QString());
    p->EndDocument(13);
    EXPECT_EQ(messages, QStringList{"Print Preview: The output file is invalid"});

    messages.clear();
    p->setOutputFile(dir.filePath(QStringLiteral("no/such/folder/out.txt")));
    p->EndDocument(13);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Print Preview: Cannot write")) << messages[0].toStdString();

    {
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A hundred rows of 100 characters, after a blank row 1, come to 100 × 102 + 2 = 10202 bytes,
    // well past the 4096-byte limit.
    for (int i = 0; i < 100; ++i)
        at(0, i + 2, QString(100, u'x'));
    messages.clear();
    {
        // The limit holds only inside this scope; the write runs into it, and the file must still
        // read "old" afterwards.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        p->setOutputFile(path());
        p->EndDocument(13);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Print Preview: Cannot write")) << messages[0].toStdString();
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

// A device whose buffer cannot grow, as when memory has run out.
class DeviceWithoutMemory : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Every write throws std::bad_alloc, and the writer is expected to turn this into a false
    // return with "Not enough memory".
    qint64 writeData(const char*, qint64) override { throw std::bad_alloc(); }
};

TEST_F(TextOutputTest, MemoryRunningOutIsAFailureNotACrash)
{
    at(0, 1, QStringLiteral("text"));
    DeviceWithoutMemory device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QString error;
    // TextOutput::write is called directly with the engine so that the throwing device takes the
    // place of a file.
    EXPECT_FALSE(TextOutput::write(engine(), device, &error));
    EXPECT_EQ(error, "Not enough memory");
}
