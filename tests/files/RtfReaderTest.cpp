// The RTF reader with well-formed documents: what each kind of content becomes in the
// QTextDocument.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "RtfTestFonts.h"
#include "files/rtfwriter/RtfWriter.h"
#include "fonts/FontCatalog.h"
#include "rendering/TextDocumentPages.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextImageFormat>
#include <QTextTable>
#include <QtEndian>
#include <functional>

using namespace quireline;

namespace {

/// A document with a font table (f0 Times New Roman, f1 Arial, f2 Courier New, f3 a symbol
/// font) and a colour table (1 red, 2 green, 3 blue) around `body`.
QByteArray document(const QByteArray& body)
{
    // The colour table's first entry is empty, so \cf0 is the default colour. The "\n" after the
    // table is a file line end, not text.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0"
           "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
           "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\ftech\\fcharset2 Symbol;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\n" +
           body + "}";
}

// Lowercase hex pairs, the form \pict data takes in the file.
QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

// A solid dark cyan picture encoded as PNG in memory, so decoded pixels can be compared with a
// known colour.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// SetUpTestSuite runs once before the suite's first test.
class RtfReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(RtfReaderTest, ParagraphsLineBreaksAndTabs)
{
    // \line becomes U+2028, a break inside the paragraph, while \par starts a new paragraph. The
    // space after a control word is its delimiter, so "Two" starts without one.
    const RtfDocument d = readRtf(document("One\\par Two\\line still two\\tab tabbed\\par\r\nThree"));
    EXPECT_EQ(plainText(*d.text), QString::fromUtf16(u"One\nTwo\u2028still two\ttabbed\nThree"));
    // A last \par does not leave an empty paragraph behind; an empty paragraph inside stays.
    EXPECT_EQ(plainText(*readRtf(document("A\\par\\par B\\par")).text), QStringLiteral("A\n\nB"));
    // Line ends in the file are not text; a backslash before one is a paragraph mark.
    EXPECT_EQ(plainText(*readRtf(document("Sp\r\nlit\\\nNext")).text), QStringLiteral("Split\nNext"));
    EXPECT_EQ(plainText(*readRtf(document("\\{braces\\} and \\\\")).text), QStringLiteral("{braces} and \\"));
}

TEST_F(RtfReaderTest, CharacterFormatting)
{
    struct Case {
        const char* rtf;
        // check receives the character format of the X written after "before " and the case's RTF.
        std::function<void(const QTextCharFormat&)> check;
    };
    // \fs is in half points: \fs30 is 15 points, 15 × 20 = 300 pixels, and with no \fs the size is
    // 24 half points, 240 pixels. Families are checked by the Liberation face used for measuring:
    // f0 Times New Roman as Serif, f1 Arial as Sans, f2 Courier New as Mono. \plain returns to f0
    // (\deff0), 12 points, not bold, not italic.
    const Case cases[] = {
        {"\\b X", [](const QTextCharFormat& f) { EXPECT_TRUE(f.font().bold()); }},
        {"\\b\\b0 X", [](const QTextCharFormat& f) { EXPECT_FALSE(f.font().bold()); }},
        {"\\i X", [](const QTextCharFormat& f) { EXPECT_TRUE(f.font().italic()); }},
        {"\\ul X", [](const QTextCharFormat& f) { EXPECT_TRUE(f.font().underline()); }},
        {"\\uldb X", [](const QTextCharFormat& f) { EXPECT_TRUE(f.font().underline()); }},
        {"\\ul\\ulnone X", [](const QTextCharFormat& f) { EXPECT_FALSE(f.font().underline()); }},
        {"\\strike X", [](const QTextCharFormat& f) { EXPECT_TRUE(f.font().strikeOut()); }},
        // Sizes are twips fonts: one pixel per twip, 20 to the point.
        {"\\fs30 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.font().pixelSize(), 300); }},
        {"X", [](const QTextCharFormat& f) { EXPECT_EQ(f.font().pixelSize(), 240); }},  // 12 points
        {"\\f1 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.font().families().value(0), "Liberation Sans"); }},
        {"\\f2 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.font().families().value(0), "Liberation Mono"); }},
        {"X", [](const QTextCharFormat& f) { EXPECT_EQ(f.font().families().value(0), "Liberation Serif"); }},
        {"\\f1\\fs20\\b\\i\\plain X",
         [](const QTextCharFormat& f) {
             EXPECT_EQ(f.font().families().value(0), "Liberation Serif");
             EXPECT_EQ(f.font().pixelSize(), 240);
             EXPECT_FALSE(f.font().bold());
             EXPECT_FALSE(f.font().italic());
         }},
        {"\\cf1 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0)); }},
        {"\\cf0 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.foreground().color(), QColor(Qt::black)); }},
        {"\\highlight2 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.background().color(), QColor(0, 128, 0)); }},
        {"\\cb3 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.background().color(), QColor(0, 0, 255)); }},
        {"\\cb99 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.background().style(), Qt::NoBrush); }},
        {"\\super X",
         [](const QTextCharFormat& f) { EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignSuperScript); }},
        {"\\sub X", [](const QTextCharFormat& f) { EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignSubScript); }},
        {"\\super\\nosupersub X",
         [](const QTextCharFormat& f) { EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignNormal); }},
        {"\\caps X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontCapitalization(), QFont::AllUppercase); }},
        {"\\scaps X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontCapitalization(), QFont::SmallCaps); }},
        // Character spacing in twips (\expnd in quarter points), the last word given winning.
        {"\\expndtw30 X",
         [](const QTextCharFormat& f) {
             EXPECT_EQ(f.fontLetterSpacingType(), QFont::AbsoluteSpacing);
             EXPECT_EQ(f.fontLetterSpacing(), 30);
         }},
        {"\\expnd6 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontLetterSpacing(), 30); }},
        {"\\expnd6\\expndtw-20 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontLetterSpacing(), -20); }},
        {"\\expndtw99999999 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontLetterSpacing(), 31680); }},
        {"\\expnd-99999999 X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontLetterSpacing(), -31680); }},
        {"\\expndtw30\\plain X", [](const QTextCharFormat& f) { EXPECT_EQ(f.fontLetterSpacing(), 0); }},
    };
    // \cb99 names no colour-table entry and leaves no background. \expnd is in quarter points, so
    // \expnd6 is 6 × 5 = 30 twips. Letter spacing is clamped to ±31680 twips, and \plain sets it
    // back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        const RtfDocument d = readRtf(document(QByteArray("before ") + c.rtf));
        c.check(formatOf(*d.text, QStringLiteral("X")));
        // The twips font is the library's: no hinting, no kerning.
        EXPECT_FALSE(formatOf(*d.text, QStringLiteral("X")).font().kerning());
    }
}

TEST_F(RtfReaderTest, GroupsEndTheirFormattingAndHiddenTextIsLeftOut)
{
    // Leaving {\i both} ends only the italic, leaving the outer group ends the bold and the red,
    // and {\v hidden} adds no text.
    const RtfDocument d = readRtf(document("{\\b\\cf1 bold {\\i both} bold}plain{\\v hidden}shown"));
    EXPECT_EQ(plainText(*d.text), QStringLiteral("bold both boldplainshown"));
    EXPECT_TRUE(formatOf(*d.text, "both").font().italic());
    EXPECT_TRUE(formatOf(*d.text, "both").font().bold());
    // " bold" with its leading space finds the run after the inner group, where the italic must
    // have ended.
    EXPECT_FALSE(formatOf(*d.text, " bold").font().italic());
    EXPECT_TRUE(formatOf(*d.text, " bold").font().bold());
    EXPECT_FALSE(formatOf(*d.text, "plain").font().bold());
    EXPECT_EQ(formatOf(*d.text, "plain").foreground().color(), QColor(Qt::black));
}

TEST_F(RtfReaderTest, ParagraphFormatting)
{
    struct Case {
        const char* rtf;
        std::function<void(const QTextBlockFormat&)> check;
    };
    // Each case goes between \pard and " X\par", so it alone sets X's paragraph. \sl-300 is
    // exactly 300 twips. \sl360\slmult1 is 360 / 240 = 150 percent of single spacing. A positive
    // \sl without \slmult is a minimum, and \sl0 is single spacing.
    const Case cases[] = {
        {"\\qc", [](const QTextBlockFormat& f) { EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter); }},
        {"\\qr", [](const QTextBlockFormat& f) { EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight); }},
        {"\\qj", [](const QTextBlockFormat& f) { EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify); }},
        {"\\qc\\pard", [](const QTextBlockFormat& f) { EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft); }},
        {"\\li720\\ri360\\fi-360",
         [](const QTextBlockFormat& f) {
             EXPECT_EQ(f.leftMargin(), 720);
             EXPECT_EQ(f.rightMargin(), 360);
             EXPECT_EQ(f.textIndent(), -360);
         }},
        {"\\sb240", [](const QTextBlockFormat& f) { EXPECT_EQ(f.topMargin(), 240); }},
        {"\\sl-300",
         [](const QTextBlockFormat& f) {
             EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::FixedHeight);
             EXPECT_EQ(f.lineHeight(), 300);
         }},
        {"\\sl360\\slmult1",
         [](const QTextBlockFormat& f) {
             EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::ProportionalHeight);
             EXPECT_EQ(f.lineHeight(), 150);
         }},
        {"\\sl400", [](const QTextBlockFormat& f) { EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::MinimumHeight); }},
        {"\\sl0", [](const QTextBlockFormat& f) { EXPECT_EQ(f.lineHeightType(), QTextBlockFormat::SingleHeight); }},
        {"\\keep",
         [](const QTextBlockFormat& f) {
             // \keep sets the property that TextDocumentPages reads, not Qt's nonBreakableLines.
             EXPECT_TRUE(f.boolProperty(TextDocumentPages::KeepTogetherProperty));
             EXPECT_FALSE(f.nonBreakableLines());  // its lines still wrap
         }},
        {"\\keepn",
         [](const QTextBlockFormat& f) { EXPECT_TRUE(f.boolProperty(TextDocumentPages::KeepWithNextProperty)); }},
        {"\\widctlpar",
         [](const QTextBlockFormat& f) { EXPECT_TRUE(f.boolProperty(TextDocumentPages::WidowControlProperty)); }},
        {"\\widctlpar\\nowidctlpar",
         [](const QTextBlockFormat& f) { EXPECT_FALSE(f.boolProperty(TextDocumentPages::WidowControlProperty)); }},
        {"\\pagebb",
         [](const QTextBlockFormat& f) { EXPECT_EQ(f.pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore); }},
        // Tab stops count from the text's left edge, Qt's from where the first line starts.
        {"\\tqr\\tx5000\\tx1000",
         [](const QTextBlockFormat& f) {
             // \tqr belongs to the \tx after it and stops come out sorted, so the right stop is at
             // 5000 and the left one at 1000.
             ASSERT_EQ(f.tabPositions().size(), 2);
             EXPECT_EQ(f.tabPositions()[0].position, 1000);
             EXPECT_EQ(f.tabPositions()[0].type, QTextOption::LeftTab);
             EXPECT_EQ(f.tabPositions()[1].position, 5000);
             EXPECT_EQ(f.tabPositions()[1].type, QTextOption::RightTab);
         }},
        {"\\li1440\\fi-360\\tx2000",
         [](const QTextBlockFormat& f) {
             // \li1440\fi-360 puts the first line at 1080, which is subtracted from each stop. The
             // hanging indent 1440 becomes 360, \tx2000 becomes 920, and 2160 (the next multiple
             // of 720 after 2000) becomes 1080.
             ASSERT_GE(f.tabPositions().size(), 3);
             EXPECT_EQ(f.tabPositions()[0].position, 1440 - 1080);  // the hanging indent
             EXPECT_EQ(f.tabPositions()[1].position, 2000 - 1080);
             EXPECT_EQ(f.tabPositions()[2].position, 2160 - 1080);  // the default stops go on
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        // Each case gets a document of its own, with X in the only paragraph the case formats.
        const RtfDocument d = readRtf(document(QByteArray("\\pard") + c.rtf + " X\\par"));
        c.check(blockOf(*d.text, "X").blockFormat());
    }
}

TEST_F(RtfReaderTest, SpaceAfterAndBeforeAddUp)
{
    // Word processors add the space after a paragraph to the space before the next one.
    const RtfDocument d = readRtf(document("\\pard\\sa200 A\\par\\pard\\sb100\\sa50 B\\par\\pard C\\par"));
    // A's \sa200 plus B's \sb100 gives 300 above B. B's \sa50 becomes C's top margin of 50, and
    // bottom margins stay 0.
    EXPECT_EQ(blockOf(*d.text, "B").blockFormat().topMargin(), 300);
    EXPECT_EQ(blockOf(*d.text, "C").blockFormat().topMargin(), 50);
    EXPECT_EQ(blockOf(*d.text, "A").blockFormat().bottomMargin(), 0);
}

TEST_F(RtfReaderTest, PageBreaks)
{
    // \page and \sect each end the paragraph before them and make the next one start a page; the
    // \par after Two does not.
    const RtfDocument d = readRtf(document("One\\page Two\\par Three\\par\\sect Four"));
    EXPECT_EQ(plainText(*d.text), QStringLiteral("One\nTwo\nThree\nFour"));
    EXPECT_NE(blockOf(*d.text, "One").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(blockOf(*d.text, "Two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_NE(blockOf(*d.text, "Three").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(blockOf(*d.text, "Four").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    // A section that continues on the same page is no break.
    const RtfDocument c = readRtf(document("One\\par\\sect\\sectd\\sbknone Two\\par"));
    EXPECT_NE(blockOf(*c.text, "Two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST_F(RtfReaderTest, UnicodeCharactersAndTheirFallbacks)
{
    struct Case {
        const char* rtf;
        const char16_t* text;
    };
    const Case cases[] = {
        {"caf\\u233?s", u"cafés"},
        {"\\uc2 \\u8364XXeuro", u"€euro"},            // two fallback characters skipped
        {"\\uc0\\u8364 euro", u"€euro"},              // none skipped
        {"\\u8364\\'80 euro", u"€ euro"},             // the fallback as \'hh
        {"\\u-4064?x", u"\uf020x"},                     // negative numbers are the upper half
        {"\\u-10179?\\u-8704?", u"\U0001F600"},       // a surrogate pair
        {"\\u-10179?x", u"\ufffdx"},                    // half a pair
        {"{\\uc3 \\u937???}\\u937?!", u"ΩΩ!"},          // \uc ends with its group
        {"\\u937{?}", u"Ω?"},                           // a group ends the fallback
        {"\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\~\\_", u"—–‘’“”•\u00a0\u2011"},
        {"\\u8212\\emdash!", u"—!"},                    // a named character as the fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        // Each case is read inside document(), where f0 is in code page 1252.
        EXPECT_EQ(plainText(*readRtf(document(c.rtf)).text), QString::fromUtf16(c.text));
    }
}

TEST_F(RtfReaderTest, BytesReadInTheDeclaredCodePage)
{
    struct Case {
        QByteArray rtf;
        const char16_t* text;
    };
    const Case cases[] = {
        {document("\\'e9\\'80\\'93"), u"é€“"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u"Привет"},
        {"{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}", u"αβ"},
        // A font's character set decides over the document's code page.
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\f0 \\'cf}", u"ПÏ"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\'b9\\'e6}", u"ąć"},
        // Multi-byte code pages: a character's bytes may come as \'hh and as plain text.
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\'82\\'a0\\'83A}", u"あア"},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\'d6\\'d0\\'ce\\'c4}", u"中文"},
        // Symbol fonts: the bytes name symbols, and so does their private-use form.
        {document("\\f3 \\'b7\\'61\\u61623?"), u"•α•"},
        // The Symbol font named without its character set is still the symbol set; another
        // font without one is the document's code page.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1 Symbol;}}\\f1 \\'b7\\f0 \\'b7}", u"•·"},
        {"{\\rtf1\\mac \\'8e}", u"é"},
        {"{\\rtf1\\pc \\'82}", u"é"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        EXPECT_EQ(plainText(*readRtf(c.rtf).text), QString::fromUtf16(c.text));
    }
}

TEST_F(RtfReaderTest, DestinationsThatAreNotText)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"A{\\*\\unknowndestination B}C", "AC"},
        {"A{\\*\\generator Writer 1.0;}C", "AC"},
        {"A{\\header head}{\\footer foot}{\\footnote note}C", "AC"},
        {"A{\\stylesheet{\\s0 Normal;}}C", "AC"},
        {"A{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}C", "AlinkC"},
        {"A{\\upr{ansi}{\\*\\ud{unicode}}}C", "AunicodeC"},
        {"A{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}C", "A\ufffcC"},
        {"A{\\*\\bkmkstart mark}B{\\*\\bkmkend mark}C", "ABC"},
        {"A{\\object{\\*\\objdata 0102}{\\result shown}}C", "AshownC"},
        // An unknown word without \* is no destination: its group's text is text.
        {"A{\\unknownword B}C", "ABC"},
        // \bin data is skipped, whatever it holds.
        {"A{\\*\\skipped \\bin4 }{\\}}C", "AC"},
    };
    // In "\bin4 }{\}}", the four bytes "}{\}" after \bin4 and its space are data, so the next }
    // closes the skipped group and C follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(plainText(*readRtf(document(c.rtf)).text), QString::fromUtf8(c.text));
    }
}

TEST_F(RtfReaderTest, InfoAndPageGeometry)
{
    const RtfDocument d = readRtf("{\\rtf1\\ansi{\\info{\\title The \\'e9t\\u233?}{\\author Ann}{\\subject S}"
                                  "{\\creatim\\yr2024}{\\doccomm Notes}{\\keywords k1 k2}}"
                                  "\\paperw11906\\paperh16838\\margl1134\\margr567\\margt850\\margb700\\landscape "
                                  "Body}");
    EXPECT_EQ(d.info.title, QStringLiteral("The été"));
    EXPECT_EQ(d.info.author, QStringLiteral("Ann"));
    EXPECT_EQ(d.info.subject, QStringLiteral("S"));
    EXPECT_EQ(d.info.comment, QStringLiteral("Notes"));
    EXPECT_EQ(d.info.keywords, QStringLiteral("k1 k2"));
    // The title also becomes the QTextDocument's DocumentTitle.
    EXPECT_EQ(d.text->metaInformation(QTextDocument::DocumentTitle), QStringLiteral("The été"));
    EXPECT_EQ(plainText(*d.text), QStringLiteral("Body"));
    EXPECT_EQ(d.page.paperWidth, 11906);
    EXPECT_EQ(d.page.paperHeight, 16838);
    EXPECT_EQ(d.page.marginLeft, 1134);
    EXPECT_EQ(d.page.marginRight, 567);
    EXPECT_EQ(d.page.marginTop, 850);
    EXPECT_EQ(d.page.marginBottom, 700);
    EXPECT_TRUE(d.page.landscape);

    // Not stated: missing, and RTF's defaults through the accessors.
    const RtfDocument bare = readRtf("{\\rtf1 x}");
    EXPECT_FALSE(bare.page.paperWidth.has_value());
    EXPECT_FALSE(bare.page.marginLeft.has_value());
    // 12240 × 15840 twips is 8.5 × 11 inches, at 1440 twips to the inch.
    EXPECT_EQ(bare.page.paperWidthOr(), 12240);
    EXPECT_EQ(bare.page.paperHeightOr(), 15840);
    EXPECT_EQ(bare.page.marginLeftOr(), 1800);
    EXPECT_EQ(bare.page.marginTopOr(), 1440);

    // The first section's page is the document's; later sections' are not.
    const RtfDocument sections = readRtf("{\\rtf1\\paperw12240\\sectd\\pgwsxn11000\\marglsxn900 one\\sect"
                                         "\\sectd\\pgwsxn16000\\marglsxn100 two}");
    // \pgwsxn11000 and \marglsxn900 in the first section override \paperw12240; the second
    // section's 16000 and 100 are ignored.
    EXPECT_EQ(sections.page.paperWidth, 11000);
    EXPECT_EQ(sections.page.marginLeft, 900);
}

TEST_F(RtfReaderTest, ListLabels)
{
    // Labels the document writes are kept as they are.
    const RtfDocument given = readRtf(document("{\\pntext\\f3\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf3{\\pntxtb\\'b7}}"
                                               "\\fi-360\\li720 Item\\par{\\listtext 7.\\tab}\\ls1 Seven\\par"));
    EXPECT_EQ(plainText(*given.text), QStringLiteral("•\tItem\n7.\tSeven"));

    // Paragraphs of lists that bring no label get one: bullets or numbers as the list table says.
    const QByteArray lists = "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid10}"
                             "{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc4}\\listid20}}"
                             "{\\*\\listoverridetable{\\listoverride\\listid10\\ls1}{\\listoverride\\listid20\\ls2}}";
    const RtfDocument made = readRtf(document(lists + "\\pard\\ls1 Dot\\par\\pard\\ls2 First\\par"
                                                      "\\pard\\ls2\\ilvl1 Sub\\par\\pard\\ls2\\ilvl1 Sub2\\par"
                                                      "\\pard\\ls2 Second\\par\\pard\\ls2\\ilvl1 Again\\par"
                                                      "\\pard Plain\\par"));
    EXPECT_EQ(plainText(*made.text),
              QStringLiteral("•\tDot\n1.\tFirst\na.\tSub\nb.\tSub2\n2.\tSecond\na.\tAgain\nPlain"));

    // Older numbering: {\*\pn} with the text around the number.
    const RtfDocument pn = readRtf(document("{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart3{\\pntxta )}}A\\par"
                                            "{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart3{\\pntxta )}}B\\par"));
    // \pnucrm\pnstart3 counts in upper-case Roman numerals from III, and \pntxta puts ")" after
    // the number. The second paragraph repeats the same {\*\pn} and goes on to IV.
    EXPECT_EQ(plainText(*pn.text), QStringLiteral("III)\tA\nIV)\tB"));
}

TEST_F(RtfReaderTest, ParagraphsWithALabelOfTheirOwnCountInTheirList)
{
    // A word processor writes the label of the first paragraphs and leaves others to be made:
    // the made numbers go on from the written ones.
    const QByteArray pn = "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\fi-360\\li720 ";
    const QByteArray lists = "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid20}}"
                             "{\\*\\listoverridetable{\\listoverride\\listid20\\ls2}}";
    struct Case {
        const char* name;
        QByteArray body;
        const char* text;
    };
    // Only the first one or two paragraphs bring a label of their own; the made labels count
    // those, so the third is 3., not 1.
    const Case cases[] = {
        {"older numbering", "{\\pntext 1.\\tab}\\pard" + pn + "One\\par\\pard" + pn + "Two\\par\\pard" + pn + "Three\\par",
         "1.\tOne\n2.\tTwo\n3.\tThree"},
        {"two written", "{\\pntext 1.\\tab}\\pard" + pn + "One\\par{\\pntext 2.\\tab}\\pard" + pn + "Two\\par\\pard" + pn + "Three\\par",
         "1.\tOne\n2.\tTwo\n3.\tThree"},
        {"list table", lists + "{\\listtext 1.\\tab}\\pard\\ls2 One\\par\\pard\\ls2 Two\\par",
         "1.\tOne\n2.\tTwo"},
    };
    for (const Case& c : cases) {
        const RtfDocument d = readRtf(document(c.body));
        EXPECT_EQ(plainText(*d.text), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(RtfReaderTest, RightAlignedAndCentredListLabelsStandAtTheNumberPosition)
{
    // The number position is the first line's indent: 720 - 360 = 360 twips. The text after
    // the label's tab starts at the hanging indent, 720, whatever the label's width.
    struct Case {
        const char* name;
        int alignment;  // \leveljcN
        const char* label;  // written by the document, or empty for one made by the reader
    };
    // The written label "10." is wide enough to show right alignment; the other cases use the
    // label the reader makes.
    const Case cases[] = {{"right, made", 2, ""},        {"right, written", 2, "{\\listtext 10.\\tab}"},
                          {"centred, made", 1, ""},      {"left, made", 0, ""}};
    for (const Case& c : cases) {
        const QByteArray lists = "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\leveljc" + QByteArray::number(c.alignment) +
                                 "}\\listid20}}{\\*\\listoverridetable{\\listoverride\\listid20\\ls2}}";
        const RtfDocument d = readRtf(document(lists + c.label + "\\pard\\ls2\\fi-360\\li720 Text\\par"));
        TextDocumentPages pages(*d.text, 9000);
        const QTextBlock block = blockOf(*d.text, "Text");
        ASSERT_TRUE(block.isValid()) << c.name;
        const QTextLine line = block.layout()->lineAt(0);
        const int tab = int(block.text().indexOf(u'\t'));
        ASSERT_GT(tab, 0) << c.name;
        // The label's left and right edges are the cursor x before its first character and before
        // its tab.
        const double labelLeft = line.cursorToX(0);
        const double labelRight = line.cursorToX(tab);
        // A label wider than 100 twips keeps left, centre and right placement apart in the checks
        // below.
        ASSERT_GT(labelRight - labelLeft, 100) << c.name;
        // \leveljc2 puts the label's right edge at 360, \leveljc1 its middle and \leveljc0 its
        // left edge, within 2 twips.
        if (c.alignment == 2)
            EXPECT_NEAR(labelRight, 360, 2) << c.name;
        else if (c.alignment == 1)
            EXPECT_NEAR((labelLeft + labelRight) / 2, 360, 2) << c.name;
        else
            EXPECT_NEAR(labelLeft, 360, 2) << c.name;
        EXPECT_NEAR(line.cursorToX(tab + 1), 720, 2) << c.name;
    }
}

TEST_F(RtfReaderTest, Pictures)
{
    const QByteArray png = pngOf(QSize(40, 20));
    // B scales its goal by 50 and 200 percent: 1200 × 0.5 = 600 and 600 × 2 = 1200. C brings raw
    // bytes through \bin with no sizes. D's data does not decode. E is a metafile sized only by
    // \picw and \pich.
    const RtfDocument d = readRtf(document(
        "A{\\pict\\pngblip\\picw40\\pich20\\picwgoal1200\\pichgoal600 " + hex(png) + "}"
        "B{\\pict\\pngblip\\picwgoal1200\\pichgoal600\\picscalex50\\picscaley200 " + hex(png) + "}"
        "C{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}"
        "D{\\pict\\jpegblip\\picwgoal100\\pichgoal100 ffd8ffe0 broken}"
        "E{\\pict\\wmetafile8\\picw2540\\pich1270 0100}F"));
    EXPECT_EQ(plainText(*d.text), QString::fromUtf16(u"A\ufffcB\ufffcC\ufffcD\ufffcE\ufffcF"));
    const std::vector<QTextImageFormat> found = picturesOf(*d.text);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(QSizeF(found[0].width(), found[0].height()), QSizeF(1200, 600));  // the goal size
    EXPECT_EQ(QSizeF(found[1].width(), found[1].height()), QSizeF(600, 1200));  // scaled
    // 40 pixels at 96 dpi are 40/96 inch, and × 1440 that is 600 twips; 20 pixels give 300.
    EXPECT_EQ(QSizeF(found[2].width(), found[2].height()), QSizeF(600, 300));   // 40 x 20 pixels at 96 dpi
    EXPECT_EQ(QSizeF(found[3].width(), found[3].height()), QSizeF(100, 100));   // undecodable: its place stays
    // \picw2540 in hundredths of a millimetre is 25.4 mm, one inch, or 1440 twips; \pich1270 is
    // half of that.
    EXPECT_EQ(QSizeF(found[4].width(), found[4].height()), QSizeF(1440, 720));  // a metafile's 0.01 mm
    // The pictures are document resources stored under the format's name.
    const QImage decoded =
        d.text->resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    EXPECT_EQ(decoded.size(), QSize(40, 20));
    EXPECT_EQ(decoded.pixelColor(5, 5), QColor(Qt::darkCyan));
    // D could not be decoded, so its name holds a 1 × 1 image while its place keeps the 100 × 100
    // goal.
    const QImage standIn =
        d.text->resource(QTextDocument::ImageResource, QUrl(found[3].name())).value<QImage>();
    EXPECT_EQ(standIn.size(), QSize(1, 1));
}

TEST_F(RtfReaderTest, DeviceIndependentBitmap)
{
    // A 2 x 1 bitmap of 24-bit colour: a 40-byte header and one padded row.
    QByteArray dib(40, '\0');
    const auto put32 = [&dib](int at, quint32 v) { qToLittleEndian<quint32>(v, dib.data() + at); };
    // The header fields are little-endian: size 40 at offset 0, width 2 at 4, height 1 at 8.
    // Compression and the other fields stay 0.
    put32(0, 40);
    put32(4, 2);
    put32(8, 1);
    dib[12] = 1;   // planes
    dib[14] = 24;  // bits per pixel
    dib += QByteArray::fromHex("0000ff00ff000000");  // blue-green-red: red, then green, then padding
    const RtfDocument d = readRtf(document("{\\pict\\dibitmap0\\picwgoal300\\pichgoal150 " + hex(dib) + "}"));
    const std::vector<QTextImageFormat> found = picturesOf(*d.text);
    ASSERT_EQ(found.size(), 1u);
    const QImage image = d.text->resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::green));
}

TEST_F(RtfReaderTest, Tables)
{
    // \trgaph100 and \clbrdrt\brdrs give padding and a border. The \par inside B1's cell gives
    // that cell two paragraphs.
    const QByteArray row1 = "\\trowd\\trgaph100\\trleft0\\clbrdrt\\brdrs\\cellx2000\\cellx5000"
                            "\\pard\\intbl A1\\cell\\pard\\intbl B1\\par second\\cell\\row";
    const QByteArray row2 = "\\trowd\\trgaph100\\cellx2000\\cellx5000\\pard\\intbl A2\\cell B2\\cell\\row";
    // Three cells at other boundaries cannot join the two-column table, so they make a table of
    // their own.
    const QByteArray other = "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl x\\cell y\\cell z\\cell\\row";
    const RtfDocument d = readRtf(document("Before\\par " + row1 + row2 + other + "\\pard After\\par"));
    QList<QTextTable*> tables;
    for (QTextFrame* frame : d.text->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    ASSERT_EQ(tables.size(), 2);  // the third row's cells differ: a table of its own
    QTextTable* t = tables[0];
    ASSERT_EQ(t->rows(), 2);
    ASSERT_EQ(t->columns(), 2);
    // A cell is selected from its first to its last cursor position; its paragraph breaks come as
    // U+2029 and become "\n".
    const auto cellText = [](QTextTable* table, int r, int c) {
        QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
        cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    };
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("A1"));
    EXPECT_EQ(cellText(t, 0, 1), QStringLiteral("B1\nsecond"));
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("A2"));
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("B2"));
    const QList<QTextLength> widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // Widths are the differences between \cellx boundaries: 2000 - 0 and 5000 - 2000 = 3000.
    EXPECT_EQ(widths[0].rawValue(), 2000);
    EXPECT_EQ(widths[1].rawValue(), 3000);
    EXPECT_GT(t->format().border(), 0);
    // \trgaph100 gives each cell side 100 twips.
    EXPECT_EQ(t->cellAt(0, 0).format().toTableCellFormat().leftPadding(), 100);
    EXPECT_EQ(tables[1]->columns(), 3);
    EXPECT_EQ(tables[1]->format().border(), 0);  // no border named
    EXPECT_EQ(cellText(tables[1], 0, 2), QStringLiteral("z"));
    // The paragraphs around the tables stay where they were; between two tables Qt keeps an
    // empty block, which takes no room.
    EXPECT_EQ(plainText(*d.text), QStringLiteral("Before\nA1\nB1\nsecond\nA2\nB2\n\nx\ny\nz\nAfter"));
    const QTextBlock between = blockOf(*d.text, "B2").next();
    EXPECT_EQ(between.text(), QString());
    EXPECT_EQ(between.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(between.blockFormat().lineHeight(), 0);
}

TEST_F(RtfReaderTest, CellPaddingComesFromTheCellTheRowOrTheGapElseIsNone)
{
    struct Case {
        const char* name;
        QByteArray rowWords;
        int left;
        int right;
    };
    // The cell's \clpad words win over the row's \trpadd words, which win over \trgaph. With none
    // of them there is no padding.
    const Case cases[] = {
        {"nothing given", "", 0, 0},
        {"half the gap", "\\trgaph108", 108, 108},
        {"the row's own", "\\trgaph108\\trpaddl40\\trpaddr60", 40, 60},
        {"the cell's own (Word swaps left and top)", "\\trgaph108\\clpadt20\\clpadr30", 20, 30},
    };
    for (const Case& c : cases) {
        // Each case builds one row with one cell ending at 2000, followed by a paragraph.
        const RtfDocument d = readRtf(document("\\trowd" + c.rowWords + "\\cellx2000\\pard\\intbl A\\cell\\row\\pard After\\par"));
        QTextTable* table = nullptr;
        for (QTextFrame* frame : d.text->rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr) << c.name;
        const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
        EXPECT_EQ(cell.leftPadding(), c.left) << c.name;
        EXPECT_EQ(cell.rightPadding(), c.right) << c.name;
    }
}

TEST_F(RtfReaderTest, RowsWithoutTheirEndMark)
{
    // Cells that a \row never ends still make a row when the body goes on, or at the end.
    const RtfDocument d = readRtf(document("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\pard Body\\par"
                                           "\\pard\\intbl c\\cell d\\cell"));
    int tables = 0;
    for (QTextFrame* frame : d.text->rootFrame()->childFrames())
        tables += qobject_cast<QTextTable*>(frame) ? 1 : 0;
    EXPECT_EQ(tables, 2);
    // Paragraph breaks are removed, so only the order of the text is checked.
    EXPECT_EQ(plainText(*d.text).remove(u'\n'), QStringLiteral("abBodycd"));
}

TEST_F(RtfReaderTest, TextGivenAsCharactersStandsForItself)
{
    RtfDocument d;
    RtfReadError error;
    ASSERT_TRUE(RtfReader::readString(QStringLiteral("{\\rtf1\\ansi Grüße, Ωμέγα \\'e9\\u8364?}"), d, &error))
        << error.text.toStdString();
    EXPECT_EQ(plainText(*d.text), QStringLiteral("Grüße, Ωμέγα é€"));
}

TEST_F(RtfReaderTest, Files)
{
    // QTemporaryDir removes the directory and the file when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(document("From a file"));
    f.close();
    RtfDocument d;
    RtfReadError error;
    ASSERT_TRUE(RtfReader::readFile(path, d, &error)) << error.text.toStdString();
    EXPECT_EQ(plainText(*d.text), QStringLiteral("From a file"));

    // A path that does not exist gives a "cannot open" error, and d keeps the document read from
    // the file.
    EXPECT_FALSE(RtfReader::readFile(dir.filePath(QStringLiteral("missing.rtf")), d, &error));
    EXPECT_TRUE(error.text.contains(QStringLiteral("cannot open"))) << error.text.toStdString();
    EXPECT_EQ(plainText(*d.text), QStringLiteral("From a file"));  // the document read before stays
}

TEST_F(RtfReaderTest, TheWritersDocumentsReadBack)
{
    RtfWriter writer(systemFontsOf({{"Times New Roman", "Roman"},
                                       {"Arial"},
                                       {"Courier New", "Modern", 1},
                                       {"Symbol", "Decorative", 2, 2}}));
    writer.BeginDocument();
    // Size 14 reads back as 280 pixels (14 points × 20), bold and italic but not underlined.
    const auto arial = writer.Fonts().Add(QStringLiteral("Arial"), 14, true, false, true);
    // 0x0000FF reads back as (255, 0, 0): the value holds red in its lowest byte.
    const auto red = writer.Colors().Add(0x0000FF, QStringLiteral("red"));
    writer.NewParagraph(1);
    writer.AddText(QStringLiteral("Title"), arial, red);
    writer.NewParagraph(0, 2);
    writer.AddText(QStringLiteral("Back\\slash {braces}\tand tab, Ωμέγα € é"));
    writer.NewParagraph(0);
    writer.AddBullet(QStringLiteral("First point"));
    writer.AddLineBreak();
    writer.AddText(QStringLiteral("Line one\r\nline two"));
    writer.EndDocument();
    // RTFCode is turned into Latin-1 bytes. Ω and € still read back, so the writer emits them as
    // escapes and not as raw characters.
    const RtfDocument d = readRtf(writer.RTFCode().toLatin1());
    // A bullet's list goes on until the next \pard, as in word processors: the paragraphs after
    // it are items too.
    EXPECT_EQ(plainText(*d.text), QStringLiteral("Title\nBack\\slash {braces}\tand tab, Ωμέγα € é\n•\tFirst point\n"
                                                 "•\tLine one\n•\tline two"));
    const QTextCharFormat title = formatOf(*d.text, QStringLiteral("Title"));
    EXPECT_EQ(title.font().families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(title.font().pixelSize(), 280);
    EXPECT_TRUE(title.font().bold());
    EXPECT_TRUE(title.font().italic());
    EXPECT_FALSE(title.font().underline());
    EXPECT_EQ(title.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(blockOf(*d.text, "Title").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(blockOf(*d.text, "Back").blockFormat().leftMargin(), 360);
    // Text added without a font reads back at 10 points, 200 pixels.
    EXPECT_EQ(formatOf(*d.text, QStringLiteral("Back")).font().pixelSize(), 200);
    const QTextBlockFormat bullet = blockOf(*d.text, "First point").blockFormat();
    // A left margin of 720 with a first-line indent of -720 puts the bullet at 0 and the text
    // after its tab at 720.
    EXPECT_EQ(bullet.leftMargin(), 720);
    EXPECT_EQ(bullet.textIndent(), -720);
}

class RtfOutputReadingTest : public ComponentTest {};

TEST_F(RtfOutputReadingTest, TheRtfOutputOfARecordedDocumentReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.rtf"));
    {
        quireline::Preview p;
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        // The second argument differs by column and the third by row. 2400 twips across at 120
        // twips a column is column 20.
        p.AddTextAt(QStringLiteral("Name"), 0, 1440);
        p.AddTextAt(QStringLiteral("Amount"), 2400, 1440);
        p.AddTextAt(QStringLiteral("Müller"), 0, 1700);
        p.AddTextAt(QStringLiteral("12.50 €"), 2400, 1700);
        p.setOutputFile(path);
        p.EndDocument(18);
    }
    RtfDocument d;
    RtfReadError error;
    ASSERT_TRUE(RtfReader::readFile(path, d, &error)) << error.text.toStdString();
    const QStringList rows = plainText(*d.text).split(u'\n');
    ASSERT_GE(rows.size(), 2);
    // simplified() collapses the padding between the columns to one space.
    EXPECT_EQ(rows[0].simplified(), QStringLiteral("Name Amount"));
    EXPECT_EQ(rows[1].simplified(), QStringLiteral("Müller 12.50 €"));
    // The gap is Courier New spaces up to column 20 (120 twips a column).
    EXPECT_EQ(formatOf(*d.text, QStringLiteral("Name ")).font().families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(formatOf(*d.text, QStringLiteral(" ")).font().families().value(0), QStringLiteral("Liberation Mono"));
}

TEST_F(RtfReaderTest, ALibreOfficeFile)
{
    RtfDocument d;
    RtfReadError error;
    // QUIRELINE_TEST_DATA_DIR is joined to the file name at compile time, as adjacent string
    // literals.
    ASSERT_TRUE(RtfReader::readFile(QStringLiteral(QUIRELINE_TEST_DATA_DIR "/libreoffice-styled.rtf"), d, &error))
        << error.text.toStdString();
    const QString text = plainText(*d.text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Quarterly report\nThis is bold, italic, underlined and red text. "
                                               "Ünïcødé: Ελληνικά, русский, 日本語.\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("•\tFirst bullet item\n•\tSecond bullet item")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.\tNumbered two")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Centered paragraph\nRight paragraph")));
    EXPECT_TRUE(formatOf(*d.text, QStringLiteral("bold")).font().bold());
    EXPECT_EQ(formatOf(*d.text, QStringLiteral("red")).foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(blockOf(*d.text, "Centered").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    int tables = 0;
    // Only tables directly in the root frame are counted, each expected to be 2 × 2.
    for (QTextFrame* frame : d.text->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            ++tables;
            EXPECT_EQ(table->rows(), 2);
            EXPECT_EQ(table->columns(), 2);
        }
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(d.page.paperWidth, 11906);  // A4
    EXPECT_EQ(d.page.marginLeft, 1134);
}

TEST_F(RtfReaderTest, AWordProcessorStyleFile)
{
    // The way other word processors write: a style sheet, list tables, a text for older
    // readers, shapes with their pictures, fields, bookmarks and tables with cell borders.
    const QByteArray png = pngOf(QSize(8, 8));
    const QByteArray rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\deflang1033\\deflangfe1033"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
        "{\\f3\\fbidi\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}"
        "{\\f40\\fswiss\\fcharset0\\fprq2 Calibri{\\*\\falt Arial};}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green56\\blue100;}"
        "{\\*\\defchp \\f40\\fs22}{\\*\\defpap \\ql \\li0\\ri0\\sa160\\sl259\\slmult1}"
        "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\f40\\fs22 \\snext0 Normal;}"
        "{\\s1\\ql \\keepn\\f1\\fs32\\cf2 \\sbasedon0 \\snext0 heading 1;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelfollow0{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f3\\fi-360\\li720}{\\listname ;}\\listid101}}"
        "{\\*\\listoverridetable{\\listoverride\\listid101\\listoverridecount0\\ls1}}"
        "{\\*\\rsidtbl \\rsid123}{\\mmathPr\\mmathFont34}{\\info{\\title Report}{\\operator someone}"
        "{\\creatim\\yr2024\\mo3\\dy1}}{\\*\\xmlnstbl {\\xmlns1 http://x}}"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\widowctrl\\ftnbj"
        "{\\*\\themedata 504b0304}{\\*\\colorschememapping 3c3f786d6c}"
        "\\sectd \\sbknone\\linex0\\endnhere\\sectdefaultcl"
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
        "\\pard\\plain \\s1\\ql \\keepn\\widctlpar\\f1\\fs32\\cf2 {\\rtlch \\af1 \\ltrch\\insrsid123 Heading}"
        "{\\*\\bkmkstart _Toc1}{\\*\\bkmkend _Toc1}\\par"
        "\\pard\\plain \\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\f40\\fs22 Intro with a "
        "{\\field{\\*\\fldinst {HYPERLINK \"http://example.com\"}}{\\fldrslt {\\ul\\cf2 link}}} and "
        "\\'93quotes\\'94.\\par"
        "{\\listtext\\pard\\plain\\f3\\fs22 \\loch\\af3\\dbch\\af0\\hich\\f3 \\'b7\\tab}"
        "\\pard\\plain \\ql \\fi-360\\li720\\ls1\\widctlpar\\f40\\fs22 Point one\\par"
        "\\trowd \\irow0\\irowband0\\ts11\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10"
        "\\trftsWidth1\\tblind0\\tblindtype3 \\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10"
        "\\cltxlrtb\\clftsWidth3\\clwWidth4675 \\cellx4567\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cellx9242"
        "\\pard\\plain \\ql \\intbl\\widctlpar\\f40\\fs22 Left\\cell Right\\cell"
        "\\pard\\plain \\intbl\\f40\\fs22 {\\trowd \\irow0\\trgaph108\\trleft-108\\cellx4567\\cellx9242\\row}"
        "\\pard\\plain \\ql \\widctlpar\\f40\\fs22 {\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}"
        "{\\sv 75}}}\\picscalex100\\picscaley100\\picw212\\pich212\\picwgoal120\\pichgoal120\\pngblip"
        "{\\*\\blipuid 0123}" + hex(png) + "}}{\\nonshppict{\\pict\\picw212\\pich212\\wmetafile8 0100}}"
        " End.\\par}";
    const RtfDocument d = readRtf(rtf);
    // The field keeps only its result "link", the \nonshppict metafile is dropped (leaving one
    // U+FFFC before " End."), and the written \listtext label gives "•\t".
    EXPECT_EQ(plainText(*d.text), QString::fromUtf16(u"Heading\nIntro with a link and “quotes”.\n•\tPoint one\n"
                                          u"Left\nRight\n\ufffc End."));
    EXPECT_EQ(d.info.title, QStringLiteral("Report"));
    const QTextCharFormat heading = formatOf(*d.text, QStringLiteral("Heading"));
    EXPECT_EQ(heading.font().families().value(0), QStringLiteral("Liberation Sans"));
    // \cf2 in the heading's paragraph words is colour 2 of the table, 31, 56, 100.
    EXPECT_EQ(heading.foreground().color(), QColor(31, 56, 100));
    EXPECT_TRUE(blockOf(*d.text, "Heading").blockFormat().boolProperty(TextDocumentPages::KeepWithNextProperty));
    // A face the machine lacks is measured with the metric face of its family.
    EXPECT_EQ(formatOf(*d.text, QStringLiteral("Intro")).font().families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(formatOf(*d.text, QStringLiteral("link")).font().underline());
    const std::vector<QTextImageFormat> found = picturesOf(*d.text);
    ASSERT_EQ(found.size(), 1u);
    // The width is \picwgoal120, not the 212 of \picw.
    EXPECT_EQ(found[0].width(), 120);
}
