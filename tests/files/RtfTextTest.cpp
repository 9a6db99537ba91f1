#include "support/TestSupport.h"

#include "RtfProbe.h"
#include "files/rtfwriter/RtfText.h"

#include <QStringDecoder>
#include <cmath>
#include <limits>

using namespace quireline;

namespace {

struct EncodeCase {
    const char16_t* text;
    RtfText::Breaks breaks;
    bool windows1252;
    const char* rtf;
};

const EncodeCase kEncodeCases[] = {
    {u"plain text 123", RtfText::ParagraphBreaks, true, "plain text 123"},
    {u"a\\b \\par", RtfText::ParagraphBreaks, true, "a\\\\b \\\\par"},
    {u"{open} }close{", RtfText::ParagraphBreaks, true, "\\{open\\} \\}close\\{"},
    {u"caf\u00e9 \u00ff\u00a0", RtfText::ParagraphBreaks, true, "caf\\'e9 \\'ff\\'a0"},
    {u"\u20ac\u2026\u2122\u0152\u0178", RtfText::ParagraphBreaks, true, "\\'80\\'85\\'99\\'8c\\'9f"},
    {u"\u0081\u009f", RtfText::ParagraphBreaks, true, "\\u129?\\u159?"},  // C1 controls are not in the code page
    {u"\u03b1\u03a9", RtfText::ParagraphBreaks, true, "\\u945?\\u937?"},
    {u"\u8000\uffff", RtfText::ParagraphBreaks, true, "\\u-32768?\\u-1?"},  // units above 32767 are negative
    {u"\U0001F600!", RtfText::ParagraphBreaks, true, "\\u-10179?\\u-8704?!"},
    {u"\xD83Dx\xDE00", RtfText::ParagraphBreaks, true, "\\u-3?x\\u-3?"},  // halves of pairs: U+FFFD
    {u"a\r\nb\nc\rd", RtfText::ParagraphBreaks, true, "a\\par\r\nb\\par\r\nc\\par\r\nd"},
    {u"a\r\n\r\nb\tc", RtfText::ParagraphBreaks, true, "a\\par\r\n\\par\r\nb\\tab c"},
    {u"a\r\nb\nc\td\\", RtfText::LineBreaks, true, "a\\line b\\line c\\tab d\\\\"},
    {u"a\nb\tc\x01\x7f", RtfText::NoBreaks, true, "a\\'0ab\\'09c\\'01\\'7f"},
    {u"caf\u00e9 \u20ac", RtfText::ParagraphBreaks, false, "caf\\u233? \\u8364?"},
};

// Fails the current test if the wrapped body does not parse, but still returns whatever text the
// probe read.
QString rtfToText(const QByteArray& body)
{
    const RtfProbe probe = RtfProbe::parse("{\\rtf1 " + body + "}");
    EXPECT_TRUE(probe.wellFormed()) << probe.error.toStdString() << " in " << body.toStdString();
    return probe.text;
}

} // namespace

TEST(RtfTextTest, EncodesEscapesBreaksAndCharacters)
{
    for (const EncodeCase& c : kEncodeCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(RtfText::encode(text, c.breaks, c.windows1252), QByteArray(c.rtf)) << QByteArray(c.rtf).toStdString();
    }
}

TEST(RtfTextTest, EveryCharacterReadsBackTheSame)
{
    // Controls, ASCII, the code page, Greek to CJK, private use, and the planes above (as pairs).
    QString text;
    // CR and LF are left out because they come back as one newline, and lone surrogates because
    // they encode as U+FFFD. The extra code points add private use, the top of the BMP and pairs
    // for planes 1, 2 and 16.
    for (char32_t c = 1; c < 0x3400; ++c)
        if (c != u'\r' && c != u'\n' && !QChar::isSurrogate(c))
            text += QChar(char16_t(c));
    for (char32_t c : {0xE000u, 0xFFFDu, 0xFFFFu, 0x1F600u, 0x1F389u, 0x10FFFFu, 0x20000u})
        text += QString::fromUcs4(&c, 1);
    for (bool windows1252 : {true, false}) {
        const QByteArray rtf = RtfText::encode(text, RtfText::ParagraphBreaks, windows1252);
        EXPECT_EQ(rtfToText(rtf), text);
    }
    // Each of the three line-end forms becomes one paragraph break, read back as a single newline.
    EXPECT_EQ(rtfToText(RtfText::encode(u"one\r\ntwo\nthree\rfour", RtfText::ParagraphBreaks)),
              QStringLiteral("one\ntwo\nthree\nfour"));
    EXPECT_EQ(rtfToText(RtfText::encode(u"one\r\ntwo", RtfText::LineBreaks)), QStringLiteral("one\ntwo"));
}

TEST(RtfTextTest, Windows1252BytesMatchTheCodePage)
{
    // Qt's own decoder supplies the expected bytes, so the table under test is checked against an
    // independent one.
    QStringDecoder decoder("windows-1252");
    ASSERT_TRUE(decoder.isValid());
    int defined = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QString decoded = decoder(QByteArray(1, char(byte)));
        ASSERT_EQ(decoded.size(), 1);
        const char16_t c = decoded[0].unicode();
        if (byte < 0xA0 && c < 0x100) {  // a byte the code page leaves unused
            EXPECT_EQ(RtfText::windows1252Byte(c), -1) << byte;
            continue;
        }
        EXPECT_EQ(RtfText::windows1252Byte(c), byte) << byte;
        ++defined;
    }
    // 27 assigned bytes in 0x80–0x9F plus all 96 in 0xA0–0xFF.
    EXPECT_EQ(defined, 27 + 96);
    EXPECT_EQ(RtfText::windows1252Byte(u'A'), 'A');
    EXPECT_EQ(RtfText::windows1252Byte(u'\u0100'), -1);
    EXPECT_EQ(RtfText::windows1252Byte(u'\u2022'), 0x95);
}

TEST(RtfTextTest, FontSizesRoundToHalfPoints)
{
    struct Case {
        float points;
        double half;
        int code;
    };
    // The code is twice the half-point size. 10.6 is 21.2 half points, giving 11 and code 22.
    // 72.55f lies just above 72.55, so 145.1 half points gives 72.5 and 145. The exact tie 10.25
    // (20.5) is expected to give 20.
    const Case cases[] = {
        {10, 10, 20},      {10.25f, 10, 20},   {10.4f, 10, 20},   {10.49f, 10, 20}, {10.5f, 10.5, 21},
        {10.59f, 10.5, 21}, {10.6f, 11, 22},   {10.99f, 11, 22},  {8.05f, 8, 16},   {100.6f, 101, 202},
        {1000.6f, 1001, 2002}, {72.55f, 72.5, 145}, {0.5f, 0.5, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RtfText::halfPointSize(c.points), c.half) << c.points;
        EXPECT_EQ(RtfText::fontSizeCode(c.points), c.code) << c.points;
    }
    // Sizes no document can hold are limited.
    EXPECT_EQ(RtfText::fontSizeCode(0), 1);
    // Zero and negative sizes clamp to 1 and huge ones to 32767. NaN falls back to 20, that is, 10
    // points.
    EXPECT_EQ(RtfText::fontSizeCode(-12), 1);
    EXPECT_EQ(RtfText::fontSizeCode(1e6f), 32767);
    EXPECT_EQ(RtfText::fontSizeCode(std::numeric_limits<float>::quiet_NaN()), 20);
}
