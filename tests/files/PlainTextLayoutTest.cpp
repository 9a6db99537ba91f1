/*
 * Checks how the plain-text loader lays out text: lines fold to a width without splitting a
 * character, tabs expand to stops every eight columns, and pages end at form feeds, at a marker or
 * at a line limit, with every drawn record inside the margins. The fixture's load reads bytes
 * through PlainTextLayout::load and fails the test with the loader's problem text if loading
 * fails. pages then reads the engine's drawing records back as "page:text" strings. fold and
 * expandTabs are called directly with a width function, so those cases need no document.
 */
#include "support/PreviewFileTest.h"

#include "files/PlainTextLayout.h"

#include <quireline/Preview.h>

using namespace quireline;

namespace {

// Courier New 10 (120 twips a character) inside margins of 720 twips on all four sides.
class PlainTextLayoutTest : public PreviewFileTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // The preview is started with the font before the margins are set, so every load lays text
        // out inside 720-twip margins.
        startPreview(QStringLiteral("Courier New"), 10);
        p->setPageMarginLeft(720);
        p->setPageMarginRight(720);
        p->setPageMarginTop(720);
        p->setPageMarginBottom(720);
    }
    bool load(const QByteArray& text, const PlainTextLayout::Options& options = {})
    {
        FileProblem problem;
        const bool loaded = PlainTextLayout::load(engine(), file(text), options, &problem);
        // EXPECT rather than ASSERT, so each caller decides with ASSERT_TRUE(load(...)) whether to
        // go on after a failed load.
        EXPECT_TRUE(loaded) << problem.text().toStdString();
        return loaded;
    }
    // "page:text" of every record.
    QStringList pages()
    {
        QStringList out;
        // Records are numbered from 1 to Count() inclusive.
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << QStringLiteral("%1:%2").arg(record(i).nPage).arg(record(i).sText);
        return out;
    }
};

int64_t courier(const QString& text)
{
    // Fixed width of 120 twips per UTF-16 unit, so a two-unit emoji measures 240.
    return 120 * text.size();
}

} // namespace

TEST_F(PlainTextLayoutTest, LinesFoldAtTheWidthWithoutCuttingACharacter)
{
    const QString emoji = QStringLiteral("\U0001F600");  // two UTF-16 units, 240 twips here
    struct Case {
        QString line;
        int64_t width;
        QStringList pieces;
    };
    // Emoji case at 360 twips: "ab" is 240, and adding the emoji would make 480, so the piece ends
    // there; emoji plus "c" is exactly 360; "d" is left over.
    const QList<Case> cases = {
        {QString(), 600, {QString()}},
        {QStringLiteral("abcde"), 600, {"abcde"}},
        {QStringLiteral("abcdefghijkl"), 600, {"abcde", "fghij", "kl"}},
        {QStringLiteral("abcdefghij"), 600, {"abcde", "fghij"}},
        {QStringLiteral("abc"), 100, {"a", "b", "c"}},  // narrower than one character: one each
        {QStringLiteral("ab") + emoji + QStringLiteral("cd"), 360, {"ab", emoji + "c", "d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainTextLayout::fold(c.line, c.width, courier), c.pieces) << c.line.toStdString();
    // Proportional widths: every piece as long as it can be.
    const auto proportional = [](const QString& text) {
        int64_t w = 0;
        for (const QChar ch : text)
            w += ch == u'W' ? 300 : 100;
        return w;
    };
    // At 700 twips: WWi = 300+300+100 = 700; iiiWi = 300+300+100 = 700; WW = 600, because one more
    // W would make 900; the last W stands alone.
    EXPECT_EQ(PlainTextLayout::fold(QStringLiteral("WWiiiiWiWWW"), 700, proportional),
              (QStringList{"WWi", "iiiWi", "WW", "W"}));
    // 1200 / 120 gives 10 characters a piece, so 1000 characters make 100 pieces.
    EXPECT_EQ(PlainTextLayout::fold(QString(1000, u'x'), 1200, courier).size(), 100);
}

TEST_F(PlainTextLayoutTest, TabsStopEveryEightColumns)
{
    // "a" ends at column 1, and the tab pads with 7 spaces to column 8; "b" ends at 9, and the two
    // tabs pad with 7 spaces to 16, then 8 more to 24.
    EXPECT_EQ(PlainTextLayout::expandTabs(QStringLiteral("a\tb\t\tc")), QStringLiteral("a       b               c"));
    // A tab at column 8, already a stop, still moves a full eight columns, to 16.
    EXPECT_EQ(PlainTextLayout::expandTabs(QStringLiteral("12345678\tx")), QStringLiteral("12345678        x"));
}

TEST_F(PlainTextLayoutTest, FormFeedsEndPagesThatHoldLines)
{
    struct Case {
        QByteArray text;
        QStringList pages;
    };
    const Case cases[] = {
        {"one\ntwo\fthree\nfour", {"0:one", "0:two", "1:three", "1:four"}},
        {"\fone\ntwo", {"0:one", "0:two"}},                 // nothing to end at the start
        {"one\f\ntwo", {"0:one", "1:two"}},                 // the line end after a form feed is no line
        {"one\n\f\f\ntwo\f", {"0:one", "1:two"}},           // no empty page between, none at the end
        {"one\n\n\ftwo", {"0:one", "0:", "1:two"}},         // an empty line is a line
        {"a\fb\fc", {"0:a", "1:b", "2:c"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty document, so records and page numbers begin afresh; the
        // font is set again after clearing.
        p->KillDoc();
        p->setFontName(QStringLiteral("Courier New"));
        p->setFontSize(10);
        ASSERT_TRUE(load(c.text));
        EXPECT_EQ(pages(), c.pages) << c.text.toStdString();
    }
}

TEST_F(PlainTextLayoutTest, AMarkerOrALineLimitAlsoEndsPages)
{
    PlainTextLayout::Options marked;
    marked.marker = QStringLiteral("--");
    ASSERT_TRUE(load("one\n--two\nthree\f", marked));
    // With a marker the "--" begins a new page and is dropped from the text.
    EXPECT_EQ(pages(), (QStringList{"0:one", "1:two", "1:three\f"}));  // form feeds are then text

    p->KillDoc();
    p->setFontName(QStringLiteral("Courier New"));
    PlainTextLayout::Options limited;
    limited.maxLinesPerPage = 2;
    // Limit of two lines: a and b fill page 0, c starts page 1, the form feed ends page 1 after
    // one line, and d lands on page 2.
    ASSERT_TRUE(load("a\nb\nc\fd", limited));
    EXPECT_EQ(pages(), (QStringList{"0:a", "0:b", "1:c", "2:d"}));
}

TEST_F(PlainTextLayoutTest, NothingLiesOutsideTheMargins)
{
    QByteArray text;
    for (int i = 0; i < 150; ++i)
        text += "line " + QByteArray::number(i) + (i % 7 == 0 ? " " + QByteArray(300, 'x') : QByteArray("\tend")) + '\n';
    ASSERT_TRUE(load(text));
    const int32_t right = p->PageWidth() - 720;
    const int32_t bottom = p->PageHeight() - 720;
    // More than two pages, so the bottom-margin check covers records after page breaks.
    ASSERT_GT(p->TotalPages(), 2);
    QString joined;
    for (int32_t i = 1; i <= engine().document().Count(); ++i) {
        const DrawingRecord& r = record(i);
        EXPECT_EQ(r.nCurrentX, 720);
        EXPECT_GE(r.nCurrentY, 720);
        EXPECT_LE(r.nCurrentX + p->TextWidth(r.sText), right) << r.sText.toStdString();
        // The height of "A" stands for one line's height.
        EXPECT_LE(r.nCurrentY + p->TextHeight(QStringLiteral("A")), bottom) << r.sText.toStdString();
        joined += r.sText;
    }
    EXPECT_EQ(joined.count(u'x'), 22 * 300);  // every character is somewhere
}

TEST_F(PlainTextLayoutTest, AFileThatCannotBeReadIsAProblem)
{
    FileProblem problem;
    EXPECT_FALSE(PlainTextLayout::load(engine(), dir.filePath(QStringLiteral("missing.txt")), {}, &problem));
    // The problem text is the path followed by the system's reason.
    EXPECT_EQ(problem.text(), dir.filePath(QStringLiteral("missing.txt")) + QStringLiteral(": No such file or directory"));
}
