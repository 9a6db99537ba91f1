/*
 * Tests a loader that turns a printer text file into drawing records. Each row becomes one or more
 * records, cut at recognised escape sequences that switch bold, italic or underline, and form
 * feeds start new pages. The fixture starts a preview in Courier New 10 and loads bytes through a
 * file, with "~" standing for the escape character. It prints each record as a one-line string, so
 * each test compares the whole document at once.
 */
#include "support/PreviewFileTest.h"

#include "files/PclTextLoader.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Courier New 10 in the drawing state: every character 120 twips wide.
class PclTextLoaderTest : public PreviewFileTest {
protected:
    // Row pitch in twips that record Y values are divided by. It is set in SetUp, after the font
    // is chosen.
    int32_t step = 0;

    void SetUp() override
    {
        ComponentTest::SetUp();
        startPreview(QStringLiteral("Courier New"), 10);
        // The font must be in place before this measurement, or the pitch would not match the rows
        // the loader lays out.
        step = p->TextHeight(QStringLiteral("A")) + 5;
    }
    // "~" stands for the escape character.
    void load(QByteArray bytes)
    {
        // The file must hold real escape bytes, since the loader never sees "~".
        bytes.replace('~', '\x1b');
        p->LoadTextFileSpecialHandler(file(bytes, QStringLiteral("in.prn")));
    }
    // Each record as: text|X|row|page|count|styles ("b", "i", "u")
    QStringList records()
    {
        QStringList out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i) {
            const DrawingRecord& r = record(i);
            QString text = r.sText;
            // Turns escapes that stayed in a record's text back into "~", so expectations read as
            // they were written.
            text.replace(QChar(27), u'~');
            const QString styles = QString(r.bFontBold ? "b" : "") + (r.bFontItalic ? "i" : "") + (r.bFontUnderline ? "u" : "");
            // With a step of 235, a Y of 470 prints as "2". A Y off the row grid prints as
            // "Y470"-style text, so a misplaced row stands out.
            const QString row = r.nCurrentY % step == 0 ? QString::number(r.nCurrentY / step) : QStringLiteral("Y%1").arg(r.nCurrentY);
            out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(text).arg(r.nCurrentX).arg(row).arg(r.nPage).arg(r.nCount).arg(styles);
        }
        return out;
    }
};

} // namespace

TEST_F(PclTextLoaderTest, SequenceInsideALineCutsItIntoTwoRecordsOnOneRow)
{
    load("word~(s3Bsecond");
    // "second" starts at 480, which is four characters of 120 twips. Piece offsets count from 0,
    // not from the first piece's X of 10, and the sequence itself adds no width.
    EXPECT_EQ(records(), (QStringList{"word|10|0|0|0|", "second|480|0|0|0|b"}));
}

TEST_F(PclTextLoaderTest, PiecesStartWhereThePiecesBeforeThemEnd)
{
    load("ab~(s1Scd~(s0Sef~&d0Dgh~&d@ ij");
    EXPECT_EQ(records(), (QStringList{"ab|10|0|0|0|", "cd|240|0|0|0|i", "ef|480|0|0|0|", "gh|720|0|0|0|u",
                                      "ij|960|0|0|0|"}));
}

TEST_F(PclTextLoaderTest, SequencesAtTheEndOfALineSwitchTheFollowingLines)
{
    load("bold from here~(s3B\n"
         "still bold\n"
         "no underline~&d0D\n"
         "underline~&d0\n"
         "u~(s0B\n"
         "plain~&d@\n"
         "end");
    // A sequence at the end of a line leaves that line's record unstyled and applies from the next
    // line on. "~&d0D" at a line end stays in the text, while "~&d0" turns underline on.
    EXPECT_EQ(records(), (QStringList{"bold from here|10|0|0|0|", "still bold|10|1|0|1|b",
                                      "no underline~&d0D|10|2|0|2|b", "underline|10|3|0|3|b",
                                      "u|10|4|0|4|bu", "plain|10|5|0|5|u", "end|10|6|0|6|"}));
}

TEST_F(PclTextLoaderTest, UnderlineOffInsideALineNeedsItsSpace)
{
    // Without a following space, "~&d@" does not end the underline, and it stays in the piece's
    // text.
    load("~&d0Don~&d@xoff\n~&d0Don~&d@ off");
    // An empty first piece has no width: the next piece starts at X = 0.
    EXPECT_EQ(records(), (QStringList{"|10|0|0|0|", "on~&d@xoff|0|0|0|0|u", "|10|1|0|1|u", "on|0|1|0|1|u",
                                      "off|240|1|0|1|"}));
}

TEST_F(PclTextLoaderTest, UnrecognisedSequences)
{
    // Not cut: the whole rest of the line, escape character included, is the text.
    load("a~zzz b");
    EXPECT_EQ(records(), QStringList{"a~zzz b|10|0|0|0|"});
    // Cut later: the escape character and the six characters after it are lost.
    load("a~123456789~(s3Bc");
    // "c" starts at 480, the width of the four kept characters of "a789".
    EXPECT_EQ(records(), (QStringList{"a789|10|0|0|0|", "c|480|0|0|0|b"}));
}

TEST_F(PclTextLoaderTest, FormFeedsBeginPagesAndEmptyLinesTakeARow)
{
    load("\ffirst~(s3B\n\nthird\n\fnext\n\fx~(s1Sy");
    // A leading form feed leaves page 0 empty, so TotalPages counts four. On pages after a form
    // feed the count starts at 1. "y" starts at 120, the width of "x".
    EXPECT_EQ(records(), (QStringList{"first|10|0|1|1|", "|10|1|1|2|b", "third|10|2|1|3|b", "next|10|0|2|1|b",
                                      "x|10|0|3|1|b", "y|120|0|3|1|bi"}));
    EXPECT_EQ(p->TotalPages(), 4);
    EXPECT_EQ(engine().document().pageMarker, "\f");
    // The store keys number the records from 1.
    EXPECT_EQ(record(1).sKeyCol(), "1/1");
    EXPECT_EQ(record(6).sKeyCol(), "3/6");
}

TEST_F(PclTextLoaderTest, FirstPageRowsFromZero)
{
    load("a\nb");
    EXPECT_EQ(records(), (QStringList{"a|10|0|0|0|", "b|10|1|0|1|"}));
}

TEST_F(PclTextLoaderTest, RowsKeep132Characters)
{
    // Characters past 132 are dropped, both on the first page and after a form feed.
    load(QByteArray(140, 'x'));
    ASSERT_EQ(engine().document().Count(), 1);
    EXPECT_EQ(record(1).sText, QString(132, u'x'));
    load("\f" + QByteArray(140, 'y'));
    EXPECT_EQ(record(1).sText, QString(132, u'y'));
}

TEST_F(PclTextLoaderTest, ReplacesTheDocumentEvenWhenTheFileIsMissing)
{
    p->AddTextAt(QStringLiteral("old"));
    p->LoadTextFileSpecialHandler(dir.filePath(QStringLiteral("missing.prn")));
    EXPECT_EQ(engine().document().Count(), 0);
}

TEST_F(PclTextLoaderTest, Scan)
{
    const struct {
        QString row;
        QString text;
        PclTextLoader::Change change;
        bool cut;
        qsizetype restFrom;
    } cases[] = {
        {"plain", "plain", PclTextLoader::NoChange, false, 0},
        {"a\x1b(s0Bb", "a", PclTextLoader::BoldOff, true, 6},
        {"\x1b(s1S", "", PclTextLoader::ItalicOn, false, 0},
        {"x\x1b&d@", "x", PclTextLoader::UnderlineOff, false, 0},
        {"x\x1b&d@ ", "x", PclTextLoader::NoChange, false, 0},
        {"\x1b(s3B\x1b(s1S", "", PclTextLoader::BoldOn, true, 5},
        {"\x1b\x1b\x1b", "", PclTextLoader::NoChange, false, 0},
    };
    for (const auto& c : cases) {
        // restFrom is checked only when the row is cut. For example, "a" plus the five-character
        // "\x1b(s0B" puts the rest at index 6.
        const PclTextLoader::Piece piece = PclTextLoader::scan(c.row);
        EXPECT_EQ(piece.text, c.text) << c.row.toStdString();
        EXPECT_EQ(piece.change, c.change) << c.row.toStdString();
        EXPECT_EQ(piece.cut, c.cut) << c.row.toStdString();
        if (c.cut) {
            EXPECT_EQ(piece.restFrom, c.restFrom) << c.row.toStdString();
        }
    }
}
