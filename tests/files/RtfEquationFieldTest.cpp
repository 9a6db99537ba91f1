// Equation fields ({\field{\*\fldinst EQ ...}}) whose document stored no result: the reader
// writes their text itself.
#include "support/TestSupport.h"

#include "RtfReading.h"

using namespace quireline;

namespace {

/// A paragraph "x" then the field with `instruction` (as RTF text) and `result`.
RtfDocument withField(const QByteArray& instruction, const QByteArray& result = QByteArray())
{
    return readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard x{\\field{\\*\\fldinst{" + instruction +
                   "}}{\\fldrslt " + result + "}}\\par}");
}

} // namespace

TEST(RtfEquationFieldTest, EquationsWithoutAStoredResultShowTheirText)
{
    struct Case {
        const char* name;
        QByteArray instruction;
        const char16_t* text;
    };
    const Case cases[] = {
        {"lowered", " EQ \\\\s\\\\do5({\\fs16 1})", u"x1"},
        {"fraction", "EQ \\\\f(1,2)", u"x1/2"},
        {"root of a degree", "EQ \\\\r(3,y)", u"x3\u221Ay"},
        {"square root in a fraction", "EQ \\\\f(\\\\r(2),2)", u"x\u221A2/2"},
        {"brackets of a given kind", "EQ \\\\b\\\\bc\\\\[(a,b)", u"x[a,b]"},
        {"default brackets, an escaped comma", "EQ \\\\b(a\\\\,b)", u"x(a,b)"},
        {"overstruck", "EQ \\\\o(=,/)", u"x=/"},
        {"array", "EQ \\\\a\\\\al\\\\co2(a,b,c,d)", u"xa b c d"},
        {"sum with limits", "EQ \\\\i\\\\su(k=1,n,k)", u"x\u2211k=1nk"},
        {"text around switches", "EQ y = \\\\f(a,b) + 1", u"xy = a/b + 1"},
        {"unclosed", "EQ \\\\f(1,\\\\r(", u"x1/\u221A"},
    };
    for (const Case& c : cases) {
        const RtfDocument d = withField(c.instruction);
        EXPECT_EQ(plainText(*d.text), QString::fromUtf16(c.text)) << c.name;
    }
}

TEST(RtfEquationFieldTest, RaisedAndLoweredPartsStandAboveOrBelowTheLine)
{
    // Text moved by a given distance keeps its size and moves its baseline; the degree of a
    // root is a superscript.
    struct Case {
        const char* name;
        QByteArray instruction;
        const char* part;
        QTextCharFormat::VerticalAlignment alignment;
        int offsetSign;  // of the baseline offset: -1 down, 1 up, 0 none
    };
    const Case cases[] = {
        {"lowered", "EQ \\\\s\\\\do5(7)", "7", QTextCharFormat::AlignNormal, -1},
        {"raised", "EQ \\\\s\\\\up8(7)", "7", QTextCharFormat::AlignNormal, 1},
        {"degree of a root", "EQ \\\\r(7,y)", "7", QTextCharFormat::AlignSuperScript, 0},
        {"the rooted number", "EQ \\\\r(3,7)", "7", QTextCharFormat::AlignNormal, 0},
    };
    for (const Case& c : cases) {
        const RtfDocument d = withField(c.instruction);
        const QTextCharFormat format = formatOf(*d.text, QString::fromUtf8(c.part));
        EXPECT_EQ(format.verticalAlignment(), c.alignment) << c.name;
        const qreal offset = format.baselineOffset();
        EXPECT_EQ((offset > 0) - (offset < 0), c.offsetSign) << c.name;
    }
}

TEST(RtfEquationFieldTest, AStoredResultIsKept)
{
    const RtfDocument d = withField("EQ \\\\f(1,2)", "\\u189 ?");
    EXPECT_EQ(plainText(*d.text), QStringLiteral("x\u00BD"));
}
