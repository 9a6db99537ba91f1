/*
 * Tests that end a Preview document into an RTF file and check the result, either as exact bytes
 * or through RtfProbe as parsed text, fonts and control words. Each text record becomes a run with
 * its own colour, font and size words. Texts on the same row are joined on one line, and spaces in
 * a padding run fill the gap up to the column where the next text starts. Each new row or page
 * ends the line before it with \par. The fixture writes into a temporary directory, reads the
 * files back, and cuts the body out of a document for exact comparisons.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "RtfProbe.h"
#include "RtfTestFonts.h"
#include "files/RtfOutput.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Gives each test its own temporary directory and helpers that write the document there and read
// it back; messages and engine() come from ComponentTest.
class RtfOutputTest : public ComponentTest {
protected:
    // Registers the fonts once for the whole suite, before any test, so the writer can find Arial,
    // Times New Roman and Courier New.
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }

    // Removed together with the fixture, so files from one test never reach another.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QByteArray read(const char* name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as "<missing>", so a comparison with the expected
        // bytes fails visibly instead of matching an empty result.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    /// Ends the document into an RTF file and gives back its bytes.
    QByteArray save(Preview& p, int32_t code = 18, const char* name = "out.rtf")
    {
        // The output file must be set before EndDocument, because EndDocument writes to it.
        p.setOutputFile(path(name));
        p.EndDocument(code);
        return read(name);
    }
    /// The body of a document: what follows the colour table, without the closing "\par" and
    /// brace.
    static QByteArray body(const QByteArray& rtf)
    {
        // Skips everything up to and including the colour table: the search for ";}" starts at the
        // table, and the + 2 steps past those two characters.
        const qsizetype colours = rtf.indexOf("{\\colortbl ");
        const qsizetype start = rtf.indexOf(";}", colours) + 2;
        // start is computed before this check, but a missing table or ending returns before start
        // is used.
        if (colours < 0 || !rtf.endsWith("\\par\r\n}"))
            return "<not a document>";
        // Example: for "...;}\cf2 AB\par\r\n}", start points at "\cf2" and the seven bytes of the
        // closing are cut off, leaving "\cf2 AB".
        return rtf.mid(start, rtf.size() - start - qsizetype(qstrlen("\\par\r\n}")));
    }
    static QByteArray spaces(int n) { return QByteArray(n, ' '); }
};

} // namespace

// Columns here are 120 twips wide, so X 2400 is column 20. "AB" takes columns 0 and 1, and the 18
// spaces fill columns 2 to 19. Colour 1 of the table belongs to the padding and colour 2 to the
// text; both are black here.
TEST_F(RtfOutputTest, TwoTextsOnARowAreJoinedByCourierSpacesUpToTheColumn)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("AB"), 0, 1440);     // 267 twips wide: 2 columns used
    p.AddTextAt(QStringLiteral("CD"), 2400, 1440);  // column 20
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\uc1"
        "{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}"
        "{\\f2\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}"
        "\\cf2\\f1\\fs20 AB"
        "\\cf1\\f2\\fs20 " + spaces(18) +
        "\\cf2\\f1\\fs20 CD"
        "\\par\r\n}";
    EXPECT_EQ(save(p), expected);
    EXPECT_TRUE(messages.isEmpty());
}

// A new page starts a new line even when Y does not change: "three" has the Y of "two" yet begins
// its own line. "four", on the same row at X 0, joins "three" with no gap.
TEST_F(RtfOutputTest, RowsAndPagesEachStartOneNewLine)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("one"), 0, 1440);
    p.AddTextAt(QStringLiteral("two"), 0, 1800);
    p.NewPage();
    p.AddTextAt(QStringLiteral("three"), 0, 1800);  // same Y, next page
    p.AddTextAt(QStringLiteral("four"), 0, 1800);
    const RtfProbe probe = RtfProbe::parse(save(p));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    EXPECT_EQ(probe.text, QStringLiteral("one\ntwo\nthreefour\n"));
    EXPECT_EQ(probe.words.count(QStringLiteral("par")), 3);  // two breaks and the closing one
    EXPECT_FALSE(probe.words.contains(QStringLiteral("page")));
}

// With columns 120 twips wide, a text whose column is already taken follows the used columns
// directly; a text further right gets spaces up to its column.
TEST_F(RtfOutputTest, TextLeftOfTheUsedColumnsFollowsWithoutGap)
{
    Preview p;
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("twelve chars"), 0, 1440);  // 12 columns used
    p.AddTextAt(QStringLiteral("|"), 600, 1440);            // column 5
    p.AddTextAt(QStringLiteral("|"), 1680, 1440);           // column 14: one space after 13 used
    p.AddTextAt(QStringLiteral("|"), 1740, 1440);           // 14.5 rounds to 14: used already
    p.AddTextAt(QStringLiteral("|"), 2100, 1440);           // 17.5 rounds to 18: two spaces after 16
    const RtfProbe probe = RtfProbe::parse(save(p));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    EXPECT_EQ(probe.text, QStringLiteral("twelve chars| ||  |\n"));
}

// \fs counts half points, so 10.5 pt becomes \fs21 and 14 pt becomes \fs28. Colours get table
// entries in the order they are first used, starting at index 2, and "red again" reuses entry 2.
// The style words are closed in reverse order after the run; strikethrough writes nothing.
TEST_F(RtfOutputTest, FontSizeStylesAndColoursOfEachText)
{
    Preview p;
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10.5f);
    p.setFontBold(true);
    p.setFontItalic(true);
    p.setFontUnderline(true);
    p.setFontStrikethru(true);  // the writer has no strikethrough
    p.setForeColor(rgb(255, 0, 0));
    p.AddTextAt(QStringLiteral("red"), 0, 1440);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontUnderline(false);
    p.setFontStrikethru(false);
    p.setFontSize(14);
    p.setForeColor(rgb(0, 0, 255));
    p.AddTextAt(QStringLiteral("blue"), 0, 1800);
    p.setForeColor(rgb(255, 0, 0));
    p.AddTextAt(QStringLiteral("red again"), 0, 2160);
    const QByteArray rtf = save(p);
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"))
        << rtf.toStdString();
    EXPECT_EQ(body(rtf), "\\cf2\\f0\\fs21\\b\\ul\\i red\\i0\\ulnone\\b0\\par\r\n"
                         "\\cf3\\f0\\fs28 blue\\par\r\n"
                         "\\cf2\\f0\\fs28 red again");
}

// An unknown font name keeps every attribute of the run before it, not just the font. "unknown" is
// still Arial 12 pt bold, although bold was turned off and the size set to 20. After a gap, the
// run before is the Courier New padding, so "gap" gets \f2 at \fs20.
TEST_F(RtfOutputTest, TextInAFontTheSystemLacksKeepsTheFontBeforeIt)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(12);
    p.setFontBold(true);
    p.AddTextAt(QStringLiteral("known"), 0, 1440);
    p.setFontName(QStringLiteral("No Such Font Anywhere"));
    p.setFontBold(false);
    p.setFontSize(20);
    p.AddTextAt(QStringLiteral("unknown"), 0, 1800);
    p.AddTextAt(QStringLiteral("gap"), 2400, 1800);  // after a gap the font is Courier New
    const QByteArray rtf = save(p);
    const RtfProbe probe = RtfProbe::parse(rtf);
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    // The table holds only Times New Roman, the known Arial and the padding's Courier New; the
    // unknown name never enters it.
    EXPECT_EQ(probe.fontNames, (QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                            QStringLiteral("Courier New")}));
    EXPECT_TRUE(body(rtf).startsWith("\\cf2\\f1\\fs24\\b known\\b0\\par\r\n\\cf2\\f1\\fs24\\b unknown\\b0\\cf1\\f2\\fs20 "))
        << rtf.toStdString();
    EXPECT_TRUE(body(rtf).endsWith("\\cf2\\f2\\fs20 gap")) << rtf.toStdString();
}

// Braces, backslashes, control words, non-Latin characters and a tab must all come back from the
// parser unchanged. Each text sits on its own line because each Y differs by 400.
TEST_F(RtfOutputTest, SpecialCharactersAndRtfInTextsStayText)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    const QStringList texts = {
        QStringLiteral("}{\\rtf1 \\par injected{\\*\\hidden x}"),
        QStringLiteral("Caf\u00e9 \u20ac \u03a9 \u65e5\u672c"),
        QStringLiteral("tab\there"),
        QStringLiteral("\\'41 \\u65? {braces}"),
    };
    int32_t y = 1440;
    for (const QString& text : texts) {
        p.AddTextAt(text, 0, y);
        y += 400;
    }
    const RtfProbe probe = RtfProbe::parse(save(p));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    EXPECT_EQ(probe.text, texts.join(u'\n') + u'\n');
}

TEST_F(RtfOutputTest, NothingButTextIsWrittenAndOtherRecordsStillMarkRows)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.AddTextAt(QStringLiteral("before"), 0, 1440);
    // The line and circle records write no RTF of their own.
    p.DrawLine(0, 2000, 5000, 2000);
    p.DrawCircle(3000, 3000, 500);
    p.AddTextAt(QStringLiteral("after"), 0, 1440);
    const RtfProbe probe = RtfProbe::parse(save(p));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    // The shapes write no text, but the row they stand on (the current Y below "before", the
    // same for both) begins a line of its own.
    EXPECT_EQ(probe.text, QStringLiteral("before\n\nafter\n"));
}

TEST_F(RtfOutputTest, UnusualRecords)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    // The empty text lands at Y 1000 and still makes a line: an Arial run at the default \fs26
    // followed by \par.
    p.setCurrentY(1000);
    p.setText(QString());                                            // empty text
    // INT32_MAX divided by 120 twips would be about 17.9 million columns; the padding stops at
    // RtfOutput::kMaxColumns instead.
    p.AddTextAt(QStringLiteral("far right"), INT32_MAX, INT32_MAX);  // huge coordinates
    // X INT32_MIN lies left of every used column, so "far left" follows "far right" with no gap.
    p.AddTextAt(QStringLiteral("far left"), INT32_MIN, INT32_MAX);
    p.setFontSize(0);
    // Y 0 is smaller than the row before, yet this text goes on a new line after it, so lines
    // follow the order of the records.
    p.AddTextAt(QStringLiteral("no size"), 0, 0);
    const QByteArray rtf = save(p);
    const RtfProbe probe = RtfProbe::parse(rtf);
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    // The gap stops at the last column instead of running to 17 million spaces.
    EXPECT_EQ(probe.text, QStringLiteral("\n") + QString(RtfOutput::kMaxColumns, u' ') +
                              QStringLiteral("far rightfar left\nno size\n"));
    EXPECT_TRUE(body(rtf).startsWith("\\cf2\\f1\\fs26 \\par\r\n")) << rtf.left(400).toStdString();
}

// Builds 400 pages, each with one text at the same Y. Since every page starts a new line, the
// parsed text must hold one line per page, in page order.
TEST_F(RtfOutputTest, ManyPagesKeepEveryTextInOrder)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    constexpr int kPages = 400;
    QString expected;
    for (int n = 0; n < kPages; ++n) {
        if (n > 0)
            p.NewPage();
        p.AddTextAt(QStringLiteral("page %1").arg(n + 1), 0, 1440);
        expected += QStringLiteral("page %1\n").arg(n + 1);
    }
    // Ending with prOTRTFFile instead of the default 18 empties the engine's document afterwards.
    const RtfProbe probe = RtfProbe::parse(save(p, prOTRTFFile));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    EXPECT_EQ(probe.text, expected);
    EXPECT_EQ(engine().document().Count(), 0);  // output 5 discards the document
}

// A document with no records still writes a complete file, whose only text is the newline of the
// closing \par.
TEST_F(RtfOutputTest, EmptyDocumentIsAnEmptyRtfFile)
{
    Preview p;
    const RtfProbe probe = RtfProbe::parse(save(p));
    ASSERT_TRUE(probe.wellFormed()) << probe.error.toStdString();
    EXPECT_EQ(probe.text, QStringLiteral("\n"));
}

// Calling WriteRtfFile directly must leave the drawing state's font (Symbol 9 pt here) as it was,
// and must keep both text records for the EndDocument that follows.
TEST_F(RtfOutputTest, InternalCodeKeepsTheDocumentAndWritingLeavesTheDrawingState)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(17);
    p.AddTextAt(QStringLiteral("first"), 0, 1440);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.AddTextAt(QStringLiteral("gap first"), 2400, 1440);
    p.setFontName(QStringLiteral("Symbol"));
    p.setFontSize(9);
    const FontSpec before = engine().stateFont();
    FileProblem problem;
    ASSERT_TRUE(RtfOutput::WriteRtfFile(engine(), path("direct.rtf"), &problem)) << problem.text().toStdString();
    EXPECT_EQ(engine().stateFont(), before);
    // With code 18 the document stays: the count is still two records after the file is written.
    save(p, 18);
    EXPECT_EQ(engine().document().Count(), 2);
}

// Three ends that fail: an empty output path, a path in a directory that does not exist, and a
// write that passes a 3000-byte size limit. Each one leaves exactly one message, keeps the
// existing old.rtf untouched and leaves no other file in the directory.
TEST_F(RtfOutputTest, FailuresTellTheUserAndKeepTheOldFile)
{
    Preview p;
    // Two hundred texts make the document bigger than the 3000-byte limit used below.
    for (int i = 0; i < 200; ++i)
        p.setText(QStringLiteral("line %1 of a document that will not fit").arg(i));
    {
        QFile old(path("old.rtf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    p.setOutputFile(QString());
    p.EndDocument(18);
    p.setOutputFile(dir.filePath(QStringLiteral("missing/old.rtf")));
    p.EndDocument(18);
    {
        // The limit is held only within this block.
        FileSizeLimit limit(3000);
        ASSERT_TRUE(limit.active());
        p.setOutputFile(path("old.rtf"));
        p.EndDocument(18);
    }
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("Print Preview: The output file is invalid"));
    EXPECT_EQ(messages[1], QStringLiteral("Print Preview: Cannot write %1: No such file or directory")
                               .arg(dir.filePath(QStringLiteral("missing/old.rtf"))));
    // The writer's own body file reaches the limit first.
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("Print Preview: Cannot write %1: The RTF document cannot be built").arg(path("old.rtf"))))
        << messages[2].toStdString();
    EXPECT_TRUE(messages[2].endsWith(QStringLiteral(": File too large"))) << messages[2].toStdString();
    EXPECT_EQ(read("old.rtf"), QByteArray("old contents"));
    // Only old.rtf remains: neither the failed output nor the writer's body file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.rtf")});
}

// When the given fonts lack Courier New, the padding runs in Arial (\f1) instead. "CD" at X 600
// falls in column 5, so three spaces fill columns 2 to 4 after "AB".
TEST_F(RtfOutputTest, WriterWithoutCourierNewStillPadsWithSpaces)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.AddTextAt(QStringLiteral("AB"), 0, 1440);
    p.AddTextAt(QStringLiteral("CD"), 600, 1440);
    FileProblem problem;
    // This overload takes the set of system fonts the writer may use.
    ASSERT_TRUE(RtfOutput::WriteRtfFile(engine(), path("few.rtf"), systemFontsOf({{"Times New Roman", "Roman"}, {"Arial"}}),
                                        &problem))
        << problem.text().toStdString();
    const QByteArray rtf = read("few.rtf");
    EXPECT_EQ(body(rtf), "\\cf2\\f1\\fs20 AB\\cf1\\f1\\fs20    \\cf2\\f1\\fs20 CD") << rtf.toStdString();
}
