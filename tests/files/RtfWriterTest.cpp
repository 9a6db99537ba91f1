/*
 * Tests RtfWriter, which builds an RTF document in memory. BeginDocument opens the body, and
 * AddText, AddBullet, AddLineBreak and NewParagraph append to it. RTFCode returns the header with
 * its font table, the colour table, then the body followed by a closing \par and brace. Runs refer
 * to the writer's own font and colour tables by index, so tests check exact bytes and, through
 * RtfProbe, what a reader makes of them. The fixture registers the project's fonts once per suite,
 * and the body helper strips everything around the body so expectations stay short.
 */
#include "support/TestSupport.h"

#include "RtfProbe.h"
#include "RtfTestFonts.h"
#include "files/rtfwriter/RtfWriter.h"

using namespace quireline;

namespace {

// Entry 0 is empty and black is entry 1, which is why plain runs carry \cf1.
const QString kBlackTable = QStringLiteral(R"({\colortbl ;\red0\green0\blue0;})");

class RtfWriterTest : public RtfFontsTest {
protected:
    /// What the document holds between its colour table and its closing "\par".
    static QString body(RtfWriter& writer)
    {
        const QString code = writer.RTFCode();
        const QString tail = QStringLiteral("\\par\r\n}");
        EXPECT_TRUE(code.endsWith(tail));
        // The body starts after the brace that closes the colour table or, when there is no table,
        // after the first newline, which ends the header line.
        const qsizetype table = code.indexOf(QLatin1String("{\\colortbl"));
        const qsizetype start = table < 0 ? code.indexOf(u'\n') + 1 : code.indexOf(u'}', table) + 1;
        return code.mid(start, code.size() - tail.size() - start);
    }
    static RtfProbe probe(RtfWriter& writer)
    {
        const RtfProbe p = RtfProbe::parse(writer.RTFCode());
        EXPECT_TRUE(p.wellFormed()) << p.error.toStdString();
        return p;
    }
};

} // namespace

TEST_F(RtfWriterTest, SmallestDocument)
{
    RtfWriter writer;
    writer.BeginDocument();
    writer.AddText(QStringLiteral("Hi"));
    EXPECT_EQ(writer.RTFCode(),
              QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\uc1{\fonttbl{\f0\fnil\fcharset0 Times New Roman;}})")
                  + QStringLiteral("\r\n") + kBlackTable + QStringLiteral(R"(\cf1\f0\fs20 Hi\par)") + QStringLiteral("\r\n}"));
}

TEST_F(RtfWriterTest, NothingIsWrittenWhileTheBodyIsClosed)
{
    RtfWriter writer;
    writer.AddText(QStringLiteral("early"));
    writer.AddBullet(QStringLiteral("early"));
    writer.AddLineBreak();
    writer.NewParagraph(1);
    EXPECT_EQ(body(writer), QString());

    // Calls before BeginDocument and after EndDocument leave the body untouched. The closing \par
    // still comes from RTFCode, so the probe reads a trailing newline.
    writer.BeginDocument();
    writer.AddText(QStringLiteral("kept"));
    writer.EndDocument();
    writer.AddText(QStringLiteral("late"));
    writer.AddLineBreak();
    EXPECT_EQ(body(writer), QStringLiteral(R"(\cf1\f0\fs20 kept)"));
    EXPECT_EQ(probe(writer).text, QStringLiteral("kept\n"));
}

TEST_F(RtfWriterTest, RunsCarryColourFontSizeAndStyles)
{
    RtfWriter writer(systemFontsOf({{"Times New Roman", "Roman"}, {"Arial"}}));
    writer.BeginDocument();
    const auto arial = writer.Fonts().Add(QStringLiteral("Arial"), 10.5f, true, true, false);
    arial->setItalic(true);
    arial->setStrikethrough(true);  // not a property RTF runs carry here
    const auto blue = writer.Colors().Add(0xFF0000, QStringLiteral("blue"));

    // Style words open as bold, underline, italic and close in reverse after the text, so the next
    // run starts plain. AddText without a font or colour uses the writer's current ones.
    writer.AddText(QStringLiteral("x"), arial, blue);
    writer.AddText(QStringLiteral("y"));
    writer.setCurrentFont(arial);
    writer.setCurrentColor(blue);
    // The space ending \i is followed by the run's own leading space, so the body shows two.
    writer.AddText(QStringLiteral(" z"));
    EXPECT_EQ(body(writer), QStringLiteral(R"(\cf2\f1\fs21\b\ul\i x\i0\ulnone\b0)"
                                           R"(\cf1\f0\fs20 y)"
                                           R"(\cf2\f1\fs21\b\ul\i  z\i0\ulnone\b0)"));
    EXPECT_EQ(probe(writer).text, QStringLiteral("xy z\n"));
}

TEST_F(RtfWriterTest, BeginDocumentStartsAfreshWithTheFirstFontAndBlack)
{
    RtfWriter writer;
    writer.BeginDocument();
    writer.AddText(QStringLiteral("old"));
    writer.setCurrentFont(writer.Fonts().Add(QStringLiteral("Arial")));
    writer.setCurrentColor(writer.Colors().Add(0xFF));
    // A second BeginDocument drops the old text and resets the font to item 1, written as \f0, and
    // the colour to black.
    writer.BeginDocument();
    EXPECT_EQ(writer.CurrentFont(), writer.Fonts().Item(1));
    EXPECT_EQ(writer.CurrentColor(), writer.Colors().Item(QStringLiteral("black")));
    writer.AddText(QStringLiteral("new"));
    EXPECT_EQ(body(writer), QStringLiteral(R"(\cf1\f0\fs20 new)"));
    writer.Clear();
    EXPECT_EQ(body(writer), QString());
}

TEST_F(RtfWriterTest, TakingTheCodeLeavesTheBodyOpenForMore)
{
    RtfWriter writer;
    writer.BeginDocument();
    writer.AddText(QStringLiteral("one"));
    // RTFCode leaves the body open: two calls in a row agree, and later text still lands before
    // the closing \par.
    const QString first = writer.RTFCode();
    EXPECT_EQ(writer.RTFCode(), first);
    writer.AddText(QStringLiteral("two"));
    // Every AddText restates \cf, \f and \fs even when nothing changed.
    EXPECT_EQ(body(writer), QStringLiteral(R"(\cf1\f0\fs20 one\cf1\f0\fs20 two)"));
}

TEST_F(RtfWriterTest, TextIsEscapedAndReadsBackInOrder)
{
    RtfWriter writer;
    writer.BeginDocument();
    const auto arial = writer.Fonts().Add(QStringLiteral("Arial"));
    const QString texts[] = {
        QStringLiteral("Braces {open} and }close{ and \\par with a backslash"),
        QStringLiteral("Caf\u00e9 \u00c6r\u00f8 \u2013 \u201cquoted\u201d \u20ac \u2026 \u2122"),
        QStringLiteral("Greek \u0391\u03bb\u03c6\u03b1 \u03a9"),
        QString::fromUtf8("Emoji \xF0\x9F\x98\x80 and CJK \xE6\xBC\xA2"),
        QStringLiteral("Lines A\r\nB\nC\tD"),
    };
    QString expected;
    for (const QString& text : texts) {
        writer.AddText(text, arial);
        writer.AddLineBreak();
        expected += text + u'\n';
    }
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString code = writer.RTFCode();
    EXPECT_TRUE(code.contains(QLatin1String(R"(\{open\} and \}close\{ and \\par)")));
    EXPECT_TRUE(code.contains(QLatin1String(R"(Caf\'e9)")));
    EXPECT_TRUE(code.contains(QLatin1String(R"(\u-10179?\u-8704?)")));
    EXPECT_EQ(probe(writer).text, expected + u'\n');
}

TEST_F(RtfWriterTest, ParagraphsStateAlignmentAndIndents)
{
    struct Step {
        int16_t alignment;
        int32_t left;
        int32_t right;
        const char* rtf;
    };
    // Indents count in steps of 180 twips (2 gives \li360, 3 gives \ri540), and zero ones are
    // omitted. Alignments 0, 1 and 2 give \ql, \qc and \qr. Every paragraph after the first ends
    // the previous one with \par. Alignment 7 with negative indents is expected as a bare \pard.
    const Step steps[] = {
        {0, 0, 0, R"(\pard\nowidctlpar\ql)"},  // the first: nothing to end
        {1, 2, 3, "\\par\r\n" R"(\pard\li360\ri540\nowidctlpar\qc)"},
        {7, -1, -5, "\\par\r\n" R"(\pard)"},
        {2, 0, 1, "\\par\r\n" R"(\pard\ri180\nowidctlpar\qr)"},
    };
    RtfWriter writer;
    writer.BeginDocument();
    QString expected;
    for (const Step& s : steps) {
        writer.NewParagraph(s.alignment, s.left, s.right);
        expected += QLatin1String(s.rtf);
        EXPECT_EQ(body(writer), expected);
    }
}

TEST_F(RtfWriterTest, BulletsHangFromTheLastParagraphsIndent)
{
    RtfWriter writer;
    writer.BeginDocument();
    writer.AddBullet(QStringLiteral("plain"));
    writer.NewParagraph(0, 2);
    writer.AddBullet(QStringLiteral("first\r\nline \\ {x}"));
    // The \'B7 glyph is written in the symbol font, f1. \fi-720 pulls the first line back 720
    // twips, and \li is 720 plus the last paragraph's left indent: 720 at first, then 360+720 =
    // 1080 after NewParagraph(0, 2). A line end inside a bullet becomes \line.
    const QString symbol = R"({\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-720\li)";
    EXPECT_EQ(body(writer), symbol + QStringLiteral(R"(720 \cf1\f0\fs20 plain)") + QStringLiteral("\\par\r\n") +
                                QStringLiteral(R"(\pard\li360\nowidctlpar\ql)") + symbol +
                                QStringLiteral(R"(1080 \cf1\f0\fs20 first\line line \\ \{x\})"));
    ASSERT_EQ(writer.Fonts().Count(), 2);  // "Symbol" added once
    EXPECT_TRUE(writer.RTFCode().contains(QLatin1String(R"({\f1\fdecor\fprq2\fcharset2 Symbol;})")));
    // The escaped backslash and braces read back as themselves, and each line inside the bullet as
    // a newline.
    EXPECT_EQ(probe(writer).text, QStringLiteral("plain\nfirst\nline \\ {x}\n"));
}

TEST_F(RtfWriterTest, BulletWithoutASymbolFontUsesTheDefaultFont)
{
    RtfWriter writer(systemFontsOf({{"Times New Roman", "Roman"}}));
    writer.BeginDocument();
    writer.AddBullet(QStringLiteral("item"));
    // With no Symbol font known, both the glyph and \pnf point at \f0, and no font is added.
    EXPECT_EQ(body(writer), QStringLiteral(R"({\pntext\f0\'B7\tab}{\*\pn\pnlvlblt\pnf0\pnindent0{\pntxtb\'B7}}\fi-720\li720 \cf1\f0\fs20 item)"));
    EXPECT_EQ(writer.Fonts().Count(), 1);
}

TEST_F(RtfWriterTest, FontTableDescribesEachFont)
{
    RtfWriter writer(systemFontsOf({{"Times New Roman", "Roman"},
                                       {"Arial", "Swiss"},
                                       {"Odd{Name}\\", "Gothic", 0, 0},
                                       {"\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1", "Roman", 2, 161}}));
    writer.BeginDocument();
    writer.Fonts().Add(QStringLiteral("Arial"));
    writer.Fonts().Add(QStringLiteral("Odd{Name}\\"));
    const auto greek = writer.Fonts().Add(QString::fromUtf8("\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"));
    ASSERT_TRUE(greek);
    writer.AddText(QStringLiteral("\u00e9"), greek);  // not Windows-1252 in this font
    const QString code = writer.RTFCode();
    EXPECT_TRUE(code.contains(QLatin1String(R"({\fonttbl{\f0\fnil\fcharset0 Times New Roman;})"
                                            R"({\f1\fswiss\fprq2\fcharset0 Arial;})"
                                            R"({\f2\fprq0\fcharset0 Odd\{Name\}\\;})"
                                            R"({\f3\froman\fprq2\fcharset161 \u917?\u955?\u955?\u940?\u948?\u945?;}})")))
        << code.toStdString();
    EXPECT_EQ(body(writer), QStringLiteral(R"(\cf1\f3\fs20 \u233?)"));
    const RtfProbe p = probe(writer);
    EXPECT_EQ(p.fontNames, (QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                        QStringLiteral("Odd{Name}\\"), greek->FontName()}));
    EXPECT_EQ(p.text, QStringLiteral("\u00e9\n"));
}

TEST_F(RtfWriterTest, ColourTableKeepsEveryIndexInPlace)
{
    RtfWriter writer;
    writer.BeginDocument();
    // Black already holds index 1, so red gets 2 and green 3.
    writer.Colors().Add(0x0000FF, QStringLiteral("red"));
    const auto green = writer.Colors().Add(0x00FF00, QStringLiteral("green"));
    writer.Colors().Remove(QStringLiteral("red"));
    writer.AddText(QStringLiteral("g"), {}, green);
    const QString code = writer.RTFCode();
    // The removed colour's place stays, empty, so that \cf3 is still green.
    EXPECT_TRUE(code.contains(QLatin1String(R"({\colortbl ;\red0\green0\blue0;;\red0\green255\blue0;}\cf3\f0\fs20 g)")))
        << code.toStdString();
    probe(writer);

    // With every colour removed, the colour table is left out altogether.
    writer.Colors().Remove(QStringLiteral("black"));
    writer.Colors().Remove(QStringLiteral("green"));
    EXPECT_FALSE(writer.RTFCode().contains(QLatin1String("colortbl")));
}

TEST_F(RtfWriterTest, WritesWithoutAnyFont)
{
    RtfWriter writer(systemFontsOf({}));
    // With no known fonts there is no current font, so the header has no font table and runs carry
    // no \f or \fs.
    EXPECT_FALSE(writer.CurrentFont());
    writer.BeginDocument();
    writer.AddText(QStringLiteral("bare"));
    EXPECT_EQ(writer.RTFCode(), QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\uc1)") + QStringLiteral("\r\n") +
                                    kBlackTable + QStringLiteral(R"(\cf1 bare\par)") + QStringLiteral("\r\n}"));
    writer.NewParagraph(0);
    // A null colour writes \cf0, the table's empty entry.
    writer.setCurrentColor({});
    writer.AddText(QStringLiteral("x"));
    EXPECT_TRUE(writer.RTFCode().contains(QLatin1String(R"(\ql\cf0 x)")));
    EXPECT_EQ(probe(writer).text, QStringLiteral("bare\nx\n"));
}

TEST_F(RtfWriterTest, AlignmentOutsideTheThreeIsLeft)
{
    RtfWriter writer;
    // Only 0, 1 and 2 are stored as given; 3 and -1 become 0.
    for (const auto& [set, stored] : {std::pair<int16_t, int16_t>{1, 1}, {2, 2}, {3, 0}, {-1, 0}, {0, 0}}) {
        writer.setCurrentAlignment(set);
        EXPECT_EQ(writer.CurrentAlignment(), stored) << set;
    }
}
