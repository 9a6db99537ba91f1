// The labels the RTF reader makes for list paragraphs that bring none of their own: from the
// level templates of the list table, and from the older per-paragraph numbering.
#include "support/TestSupport.h"

#include "RtfReading.h"

using namespace quireline;

namespace {

// Wraps a body in an RTF header with a single Times New Roman font, so every case reads with the
// same default font.
QByteArray labelledDocument(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n" + body + "}";
}

/// A list table of one list (id 7, \ls1) with the given levels.
QByteArray listOf(const QByteArray& levels, const QByteArray& overrideLevels = QByteArray())
{
    // The override table ties \ls1 to list id 7; overrideLevels, when given, go inside that
    // override before \ls1.
    return "{\\*\\listtable{\\list\\listtemplateid1" + levels + "\\listid7}}"
           "{\\*\\listoverridetable{\\listoverride\\listid7" + overrideLevels + "\\ls1}}";
}

// Level templates, written the way word processors write them.
const QByteArray kChapter = "{\\listlevel\\levelnfc1\\levelfollow2\\levelstartat1{\\leveltext\\'04CH \\'00;}{\\levelnumbers\\'04;}}";
const QByteArray kSectionLegal =
    "{\\listlevel\\levelnfc22\\levelstartat1\\levellegal{\\leveltext\\'08Sect \\'00.\\'01;}{\\levelnumbers\\'06\\'08;}}";
const QByteArray kSection =
    "{\\listlevel\\levelnfc22\\levelstartat1\\levellegal0{\\leveltext\\'08Sect \\'00.\\'01;}{\\levelnumbers\\'06\\'08;}}";
const QByteArray kDecimal = "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}";
// \levelnorestart keeps this level's count running across a new first-level item, so c under B is
// 2.3 instead of 2.1.
const QByteArray kDecimalNoRestart =
    "{\\listlevel\\levelnfc0\\levelstartat1\\levelnorestart{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}";
const QByteArray kLetterParenthesised = "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'03(\\'01);}{\\levelnumbers\\'02;}}";

} // namespace

TEST(RtfListLabelsTest, LabelsFollowTheLevelTemplates)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        const char* text;
    };
    // Shared body: A and B at the first level, a and b under A, c under B.
    const QByteArray two = "\\pard\\ls1 A\\par\\pard\\ls1\\ilvl1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1 B\\par\\pard\\ls1\\ilvl1 c\\par";
    // A label is followed by a tab unless the level says otherwise: kChapter's \levelfollow2 puts
    // nothing after it ("CH IOne"), and \levelfollow1 puts a space ("A. A").
    const Case cases[] = {
        {"text around a roman number, nothing after it", listOf(kChapter) + "\\pard\\ls1 One\\par\\pard\\ls1 Two\\par",
         "CH IOne\nCH IITwo"},
        {"legal numbering writes higher levels as decimals", listOf(kChapter + kSectionLegal) + two,
         "CH IA\nSect 1.01\ta\nSect 1.02\tb\nCH IIB\nSect 2.01\tc"},
        {"without it they keep their own format", listOf(kChapter + kSection) + two,
         "CH IA\nSect I.01\ta\nSect I.02\tb\nCH IIB\nSect II.01\tc"},
        {"a level that does not start again", listOf(kDecimal + kDecimalNoRestart) + two,
         "1.\tA\n1.1.\ta\n1.2.\tb\n2.\tB\n2.3.\tc"},
        {"a letter in brackets", listOf(kDecimal + kLetterParenthesised) + two, "1.\tA\n(a)\ta\n(b)\tb\n2.\tB\n(a)\tc"},
        {"a start number",
         listOf("{\\listlevel\\levelnfc2\\levelstartat4{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}") +
             "\\pard\\ls1 A\\par\\pard\\ls1 B\\par",
         "iv)\tA\nv)\tB"},
        {"a space after the label",
         listOf("{\\listlevel\\levelnfc3\\levelfollow1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}") + "\\pard\\ls1 A\\par",
         "A. A"},
        {"leading zeros and ordinals",
         listOf("{\\listlevel\\levelnfc22\\levelstartat9{\\leveltext\\'01\\'00;}{\\levelnumbers\\'01;}}"
                "{\\listlevel\\levelnfc5\\levelstartat2{\\leveltext\\'01\\'01;}{\\levelnumbers\\'01;}}") +
             "\\pard\\ls1 A\\par\\pard\\ls1 B\\par\\pard\\ls1\\ilvl1 C\\par",
         "09\tA\n10\tB\n2nd\tC"},
        {"a template written with \\u",
         listOf("{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext{\\uc1 \\u2 ?}{\\uc1 \\u0 ?}{\\uc1 \\u46 ?}{\\uc1 \\u59 ?}}"
                "{\\levelnumbers \\'01{\\uc1 \\u59 ?}}}") +
             "\\pard\\ls1 A\\par",
         "1.\tA"},
        {"a length past the end of the text",
         listOf("{\\listlevel\\levelnfc0{\\leveltext\\'09\\'00);}{\\levelnumbers\\'01;}}") + "\\pard\\ls1 A\\par",
         "1)\tA"},
        {"a bullet level shows its character", listOf("{\\listlevel\\levelnfc23{\\leveltext\\'01o;}{\\levelnumbers;}}") + "\\pard\\ls1 A\\par",
         "o\tA"},
        {"levels past the ninth leave the ninth alone",
         listOf(kDecimal.repeated(8) + "{\\listlevel\\levelnfc3{\\leveltext\\'02\\'08);}{\\levelnumbers\\'01;}}" +
                "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'09];}{\\levelnumbers\\'01;}}") +
             "\\pard\\ls1\\ilvl8 A\\par",
         "A)\tA"},
        {"an override starts a level elsewhere",
         listOf(kDecimal, "\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat6}") + "\\pard\\ls1 A\\par",
         "6.\tA"},
        {"an empty paragraph shows its label, the document's unfinished end does not",
         listOf(kDecimal) + "\\pard\\ls1\\par\\pard\\ls1 B\\par\\pard\\ls1 ", "1.\t\n2.\tB"},
    };
    // Paragraphs appear one per line in the expected text, each with its label in front.
    for (const Case& c : cases) {
        const RtfDocument d = readRtf(labelledDocument(c.rtf));
        EXPECT_EQ(plainText(*d.text), QString::fromUtf8(c.text)) << c.name;
    }
}

// Older \pn numbering: \pnlvlblt marks a bullet level, and \pntxtb gives the text before the
// label.
TEST(RtfListLabelsTest, OlderBulletLevelsShowOneCharacter)
{
    // A bullet level's text before is its bullet; text of more than one character is not a
    // bullet, and the level shows a plain one.
    struct Case {
        const char* name;
        QByteArray textBefore;
        const char16_t* label;
    };
    // "1." and "3.1." are longer than one character, so the label falls back to U+2022.
    const Case cases[] = {{"a dash", "-", u"-"}, {"a number", "1.", u"\u2022"}, {"a dotted number", "3.1.", u"\u2022"}};
    for (const Case& c : cases) {
        // \fi-567\li1134 gives the paragraph a hanging indent for the label to sit in.
        const RtfDocument d =
            readRtf(labelledDocument("\\pard\\fi-567\\li1134{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb " + c.textBefore + "}}Item\\par"));
        EXPECT_EQ(plainText(*d.text), QString::fromUtf16(c.label) + QStringLiteral("\tItem")) << c.name;
    }
}

// Font sizes here are held as pixel sizes in twentieths of a point.
TEST(RtfListLabelsTest, OlderLabelsLookAsTheirNumberingSays)
{
    // {\*\pn \pnfs \pncf \pnb} make the label big, red and bold; the text keeps its own look.
    const RtfDocument d = readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                  "\\pard{\\*\\pn\\pnlvlblt\\pnfs52\\pncf1\\pnb{\\pntxtb -}}Item\\par}");
    ASSERT_EQ(plainText(*d.text), QStringLiteral("-\tItem"));
    const QTextCharFormat label = formatOf(*d.text, QStringLiteral("-"));
    // \pnfs is in half points: 52 is 26 points, so 520.
    EXPECT_EQ(label.font().pixelSize(), 520);
    EXPECT_EQ(label.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(label.font().bold());
    const QTextCharFormat text = formatOf(*d.text, QStringLiteral("Item"));
    // The text keeps the default size of 12 points, so 240.
    EXPECT_EQ(text.font().pixelSize(), 240);
    EXPECT_FALSE(text.font().bold());
}

// A paragraph with either indent of its own takes neither indent from its list level.
TEST(RtfListLabelsTest, ParagraphsWithoutIndentsOfTheirOwnTakeTheirLevels)
{
    struct Case {
        const char* name;
        QByteArray paragraph;
        int left;
        int first;
    };
    // The level gives \fi-360 and \li720. Only the paragraph with no indents of its own gets both;
    // \li100 alone leaves the first-line indent at 0, and \fi200 alone leaves the left indent at
    // 0.
    const Case cases[] = {
        {"none of its own", "\\pard\\ls1 Text\\par", 720, -360},
        {"its own left indent", "\\pard\\ls1\\li100 Text\\par", 100, 0},
        {"its own first-line indent", "\\pard\\ls1\\fi200 Text\\par", 0, 200},
        {"no list", "\\pard Text\\par", 0, 0},
    };
    const QByteArray level = "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720\\lin720}";
    for (const Case& c : cases) {
        const RtfDocument d = readRtf(labelledDocument(listOf(level) + c.paragraph));
        const QTextBlockFormat format = blockOf(*d.text, QStringLiteral("Text")).blockFormat();
        EXPECT_EQ(format.leftMargin(), c.left) << c.name;
        EXPECT_EQ(format.textIndent(), c.first) << c.name;
    }
}

TEST(RtfListLabelsTest, ARightAlignedLabelWithoutATabAfterItStaysPut)
{
    // Measured up to the first tab, the label would take the paragraph's text along with it.
    const QByteArray level = "{\\listlevel\\levelnfc0\\leveljc2\\levelfollow1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}";
    // \leveljc2 right-aligns the label, and \levelfollow1 joins it to the text with a space
    // instead of a tab.
    const RtfDocument d = readRtf(labelledDocument(listOf(level) + "\\pard\\ls1\\fi-360\\li720 Text\\tab more\\par"));
    const QTextBlock block = blockOf(*d.text, QStringLiteral("Text"));
    ASSERT_TRUE(block.isValid());
    // The space separates label and text, and the paragraph's own tab stays inside the text.
    EXPECT_EQ(block.text(), QStringLiteral("1. Text\tmore"));
    // The paragraph's hanging indent is kept as written.
    EXPECT_EQ(block.blockFormat().textIndent(), -360);
}
