// The RTF reader with input that is not well-formed RTF, or that pushes its limits: a clear
// refusal that names the byte, or a document, and never a crash, a hang or a lost document.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "files/rtfreader/RtfToken.h"
#include "fonts/FontCatalog.h"

#include <QBuffer>
#include <QTextTable>
#include <QtEndian>
#include <random>

using namespace quireline;

namespace {

// SetUpTestSuite runs once before the suite's first test, so the catalogue registration is not
// repeated for each test.
class RtfMalformedInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

// A PNG whose header claims a picture of `width` x `height` pixels, with no real data.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // This is bitwise CRC-32 with the reflected polynomial 0xEDB88320, the CRC PNG chunks carry.
    // The expression 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so
    // the polynomial is applied only when a 1 is shifted out.
    const auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (char c : bytes) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // The big-endian length counts only the data, while the CRC covers the four type bytes
    // together with the data.
    const auto chunk = [&crc32](const char* type, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        const QByteArray body = QByteArray(type) + data;
        out += body;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(crc32(body), crc.data());
        return out + crc;
    };
    // The 13-byte IHDR body holds width and height big-endian at offsets 0 and 4, then bit depth
    // and colour type. The compression, filter and interlace bytes stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    // After the PNG signature, the IDAT holds sixteen 'x' bytes instead of compressed pixels, so
    // only the header tells how large the picture is.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, 'x')) +
           chunk("IEND", QByteArray());
}

} // namespace

// Each case gives the input, part of the expected message and the byte offset the error must name,
// counted from 0. In "{\rtf1 a}}" the second } is byte 9. In "{\rtf1 closed} more}" byte 15 is the
// 'm', because the space at 14 is passed over. For input that is cut short, the offset is its
// length, as with 11 for "{\rtf1 open".
TEST_F(RtfMalformedInputTest, RefusedWithWhatAndWhere)
{
    struct Case {
        QByteArray rtf;
        const char* message;
        qsizetype offset;
    };
    // In the depth case, "{\rtf1\n" takes 7 bytes and the outer group is depth 1, so the brace at
    // 7 + k opens depth k + 2. The brace at 7 + 511 would open depth 513 and is the first one
    // refused. The \bin cases name the backslash of \bin, even inside a {\*...} group and for a
    // negative count.
    const Case cases[] = {
        {"Just text", "not an RTF document", 0},
        {"", "not an RTF document", 0},
        {"\n\n  {\\rtx1 x}", "not an RTF document", 4},
        {"{\\rtf1 open", "ends inside 1 unclosed group", 11},
        {"{\\rtf1 {\\b open}{\\i", "ends inside 2 unclosed group", 19},
        {"{\\rtf1 {\\*\\skipped {never closed}", "ends inside 2 unclosed group", 33},
        {"{\\rtf1 closed} more}", "data follows the end of the document", 15},
        {"{\\rtf1 a}}", "data follows the end of the document", 9},
        {"{\\rtf1 cut \\'4", "\\' is not followed by two hexadecimal digits", 11},
        {"{\\rtf1 bad \\'4g}", "\\' is not followed by two hexadecimal digits", 11},
        {"{\\rtf1 end \\", "a backslash ends the data", 11},
        {"{\\rtf1 {\\pict\\pngblip\\bin999999999 abc}}", "\\bin announces more data than follows", 21},
        {"{\\rtf1 {\\*\\skipped \\bin100 abc}}", "\\bin announces more data than follows", 19},
        {"{\\rtf1 \\bin-5 x}", "\\bin announces more data than follows", 7},
        {"{\\rtf1\n" + QByteArray(600, '{') + QByteArray(600, '}') + "}", "nested deeper than 512", 7 + 511},
    };
    for (const Case& c : cases) {
        // Only the first 60 bytes go into the trace, which keeps the 1208-byte depth case short.
        SCOPED_TRACE(c.rtf.left(60).toStdString());
        RtfDocument d;
        RtfReadError error;
        EXPECT_FALSE(RtfReader::readBytes(c.rtf, d, &error));
        EXPECT_TRUE(error.message.contains(QLatin1String(c.message))) << error.message.toStdString();
        EXPECT_EQ(error.offset, c.offset);
        // The readable text repeats error.offset as "byte N (line".
        EXPECT_TRUE(error.text.contains(QStringLiteral("byte %1 (line").arg(c.offset))) << error.text.toStdString();
        // A refused read into a fresh RtfDocument leaves it without a QTextDocument.
        EXPECT_EQ(d.text, nullptr);
    }
}

TEST_F(RtfMalformedInputTest, ThePositionNamesLineAndColumn)
{
    RtfDocument d;
    RtfReadError error;
    ASSERT_FALSE(RtfReader::readBytes("{\\rtf1\r\nfirst\r\n  \\'zz}", d, &error));
    EXPECT_EQ(error.text, QStringLiteral("RTF error at byte 17 (line 3, column 3): \\' is not followed by two "
                                         "hexadecimal digits"));
}

TEST_F(RtfMalformedInputTest, AFailureLeavesTheCallersDocument)
{
    RtfDocument d = readRtf("{\\rtf1\\paperw5000 Kept}");
    const QTextDocument* before = d.text.get();
    RtfReadError error;
    // This input fails only at its end, with a group left open, after \paperw9000 and "Lost" have
    // already been read. Any change to d made along the way would show up in the checks below.
    EXPECT_FALSE(RtfReader::readBytes("{\\rtf1\\paperw9000 Lost {\\b", d, &error));
    EXPECT_FALSE(RtfReader::readString(QStringLiteral("not rtf"), d, &error));
    ASSERT_EQ(d.text.get(), before);
    EXPECT_EQ(plainText(*d.text), QStringLiteral("Kept"));
    EXPECT_EQ(d.page.paperWidth, 5000);
}

TEST_F(RtfMalformedInputTest, HugeNumbersAreLimited)
{
    // Each number here is beyond what a twip or character value can hold. The read must still
    // succeed, with each value clamped.
    const RtfDocument d = readRtf("{\\rtf1{\\fonttbl{\\f99999999999999999999 X;}}"
                                  "\\fs99999999999999999999 big\\par"
                                  "\\pard\\li-99999999999\\ri99999999999\\fi-99999999\\sb999999999\\sl-999999999 "
                                  "indented\\par"
                                  "\\uc99999999999\\u99999999999 after\\par"
                                  "\\trowd\\cellx99999999999\\cellx-99999999999\\trgaph99999999999\\pard\\intbl a\\cell"
                                  "\\row\\pard{\\pict\\pngblip\\picwgoal99999999\\pichgoal-5\\picscalex99999999 00}"
                                  "\\deftab0\\paperw-1\\margl-99999999999}");
    EXPECT_LE(formatOf(*d.text, "big").font().pixelSize(), 32767);
    // The twips font has one pixel per twip and 20 per point, so 1638 points × 20 = 32760.
    EXPECT_EQ(formatOf(*d.text, "big").font().pixelSize(), 32760);  // 1638 points, the most
    const QTextBlockFormat f = blockOf(*d.text, "indented").blockFormat();
    // Indents are clamped to RtfToken::kMaxLength and keep their sign.
    EXPECT_EQ(f.leftMargin(), -RtfToken::kMaxLength);
    EXPECT_EQ(f.rightMargin(), RtfToken::kMaxLength);
    EXPECT_TRUE(plainText(*d.text).contains(QStringLiteral("\ufffd")));  // no character of that number
    // \paperw-1 ends as width 1 and \margl-99999999999 as margin 0: the paper is at least 1 twip
    // wide and margins are not negative.
    EXPECT_EQ(d.page.paperWidth, 1);
    EXPECT_EQ(d.page.marginLeft, 0);
}

TEST_F(RtfMalformedInputTest, NestingWithinTheLimitIsRead)
{
    RtfReadOptions options;
    // The depth limit is an option. Raised to 2000, it admits the outer group plus 1500 nested
    // ones.
    options.maxGroupDepth = 2000;
    RtfDocument d;
    RtfReadError error;
    const QByteArray deep = "{\\rtf1 " + QByteArray(1500, '{') + "deep" + QByteArray(1500, '}') + "}";
    ASSERT_TRUE(RtfReader::readBytes(deep, d, &error, options)) << error.text.toStdString();
    EXPECT_EQ(plainText(*d.text), QStringLiteral("deep"));
    // Skipped groups hold no state: any depth of them costs nothing.
    const QByteArray skipped = "{\\rtf1 a{\\*\\x " + QByteArray(100000, '{') + QByteArray(100000, '}') + "}b}";
    // Read with default options, whose depth limit of 512 refused 600 open braces in the refusal
    // cases.
    ASSERT_TRUE(RtfReader::readBytes(skipped, d, &error)) << error.text.toStdString();
    EXPECT_EQ(plainText(*d.text), QStringLiteral("ab"));
}

TEST_F(RtfMalformedInputTest, LimitsOfSize)
{
    RtfReadOptions options;
    // 900 letters fit under the limit of 1000, and 2000 letters do not.
    options.maxCharacters = 1000;
    RtfDocument d;
    RtfReadError error;
    EXPECT_TRUE(RtfReader::readBytes("{\\rtf1 " + QByteArray(900, 'a') + "}", d, &error, options));
    EXPECT_FALSE(RtfReader::readBytes("{\\rtf1 " + QByteArray(2000, 'a') + "}", d, &error, options));
    EXPECT_TRUE(error.message.contains(QStringLiteral("more than 1000 characters"))) << error.text.toStdString();
    // Paragraphs count too: many empty ones are no way around the limit.
    QByteArray paragraphs = "{\\rtf1 ";
    // 2000 empty paragraphs hold no letters, yet their marks alone exceed the 1000 allowed.
    for (int i = 0; i < 2000; ++i)
        paragraphs += "\\par";
    EXPECT_FALSE(RtfReader::readBytes(paragraphs + "}", d, &error, options));

    // A paragraph too long for the text layout goes on in a new one; nothing is lost.
    RtfReadOptions paragraphs100;
    paragraphs100.maxParagraphLength = 100;
    // With at most 100 characters per paragraph, 250 bold b's become 100 + 100 + 50, which is two
    // new paragraphs, before \par and c.
    EXPECT_TRUE(RtfReader::readBytes("{\\rtf1 \\b " + QByteArray(250, 'b') + "\\par c}", d, &error, paragraphs100));
    EXPECT_EQ(plainText(*d.text), QString(100, u'b') + u'\n' + QString(100, u'b') + u'\n' + QString(50, u'b') + QStringLiteral("\nc"));
    EXPECT_TRUE(formatOf(*d.text, QString(60, u'b')).font().bold());
    EXPECT_EQ(d.warnings, QStringList(QStringLiteral("a paragraph holds at most 100 characters: the text went on in 2 new paragraphs")));
    // A character of two UTF-16 halves is never cut in two.
    RtfDocument pair;
    ASSERT_TRUE(RtfReader::readBytes("{\\rtf1 " + QByteArray(99, 'a') + "\\u-10179?\\u-8704?z}", pair, &error, paragraphs100));
    const QStringList pieces = plainText(*pair.text).split(u'\n');
    EXPECT_EQ(pieces.join(QString()), QString(99, u'a') + QString::fromUtf16(u"\U0001F600z"));
    // No piece ends on a high half or starts with a low half.
    for (const QString& piece : pieces)
        EXPECT_TRUE(!piece.back().isHighSurrogate() && !piece.front().isLowSurrogate());
    EXPECT_EQ(pair.warnings.size(), 1);

    options.maxInputBytes = 100;
    // The input is 208 bytes, mostly spaces, which is over the 100 allowed.
    EXPECT_FALSE(RtfReader::readBytes("{\\rtf1 " + QByteArray(200, ' ') + "}", d, &error, options));
    EXPECT_TRUE(error.message.contains(QStringLiteral("larger than the reader accepts"))) << error.text.toStdString();
    // The last read that succeeded into d is the paragraph-split one, whose text starts with b;
    // the failed reads since then left it in place.
    EXPECT_EQ(plainText(*d.text).left(1), QStringLiteral("b"));  // the last document read stays
}

TEST_F(RtfMalformedInputTest, PicturesClaimingHugeSizesAreNotDecoded)
{
    // Decoded, 200000 × 200000 RGBA pixels would take 160 billion bytes.
    const QByteArray claim = pngClaiming(200000, 200000);
    const RtfDocument d = readRtf("{\\rtf1 A{\\pict\\pngblip\\picwgoal500\\pichgoal400 " + claim.toHex() + "}B}");
    EXPECT_EQ(plainText(*d.text), QString::fromUtf16(u"A\ufffcB"));
    QTextImageFormat picture;
    // The loop walks the fragments of the first block, the only one here, and keeps the last image
    // format found.
    for (auto it = d.text->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            picture = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.width(), 500);  // its place is kept
    const QImage image = d.text->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    // The picture's name holds a 1 × 1 image, not a decoded one.
    EXPECT_EQ(image.size(), QSize(1, 1));
}

TEST_F(RtfMalformedInputTest, RandomBytesNeverCrash)
{
    // Junk after a valid start, and a valid document with bytes flipped, cut and repeated:
    // every read ends with a document or with an error that names a byte of the input.
    const QByteArray valid = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fcharset128 Gothic;}}"
                             "{\\colortbl;\\red1\\green2\\blue3;}{\\info{\\title t}}\\paperw12240"
                             "\\pard\\qc\\sb100\\sl-300\\b\\cf1 Title\\par\\pard\\li720\\fi-360{\\pntext\\'b7\\tab}"
                             "{\\*\\pn\\pnlvlblt{\\pntxtb x}}Item \\u937?\\'e9\\f1\\'82\\'a0\\par"
                             "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                             "{\\pict\\pngblip\\picwgoal100\\pichgoal100 89504e47}{\\*\\x {y}}\\page end}";
    // A fixed seed gives the same 400 rounds on each run, so the round number that SCOPED_TRACE
    // reports can be replayed.
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        QByteArray input;
        // Even rounds put up to 1999 bytes of junk after "{\rtf1 ", and odd rounds change the
        // valid document.
        if (round % 2 == 0) {
            input = "{\\rtf1 ";
            const int length = int(random() % 2000);
            // The alphabet leans on RTF syntax and adds the bytes 0x80 and 0xFF. Subtracting 1
            // from sizeof leaves out the terminating NUL.
            static const char alphabet[] = "{}\\'*abcdefghijklmnopqrstuvwxyz0123456789- ;\r\n\x80\xff";
            for (int i = 0; i < length; ++i)
                input += (random() % 3 == 0) ? char(random()) : alphabet[random() % (sizeof alphabet - 1)];
        } else {
            input = valid;
            // flips starts between 0 and 7 and the loop runs down to 0 inclusive, so each odd
            // round makes 1 to 8 changes.
            for (int flips = int(random() % 8); flips >= 0; --flips) {
                const int at = int(random() % input.size());
                switch (random() % 3) {
                case 0:
                    input[at] = char(random());
                    break;
                case 1:
                    // Truncation keeps at least 8 bytes, so the input still opens with "{\rtf1\a".
                    input.truncate(std::max(8, at));
                    break;
                default:
                    // This repeats up to 39 bytes at the chosen position, which can double braces,
                    // backslashes or \bin counts.
                    input.insert(at, input.mid(at, int(random() % 40)));
                    break;
                }
            }
        }
        SCOPED_TRACE(round);
        RtfDocument d;
        RtfReadError error;
        if (RtfReader::readBytes(input, d, &error)) {
            ASSERT_NE(d.text, nullptr);
            // characterCount includes the final paragraph separator, so any document read has at
            // least 1.
            EXPECT_GE(d.text->characterCount(), 1);
        } else {
            EXPECT_FALSE(error.message.isEmpty());
            // The offset may equal the size, as it does for input that ends too early.
            EXPECT_LE(error.offset, input.size());
            EXPECT_EQ(d.text, nullptr);
        }
    }
}

TEST_F(RtfMalformedInputTest, LargeDocumentsAreRead)
{
    // 20 MB in 40,000 paragraphs, and one paragraph of 4 MB.
    QByteArray big = "{\\rtf1\\ansi ";
    // Each paragraph is 100 × "word " = 500 characters; the "\n" after \par is a file line end,
    // not text.
    const QByteArray paragraph = QByteArray("word ").repeated(100) + "\\par\n";
    for (int i = 0; i < 40000; ++i)
        big += paragraph;
    big += "}";
    const RtfDocument d = readRtf(big);
    EXPECT_EQ(d.text->blockCount(), 40000);
    // 40000 × 500 letters, plus one separator per block (the last one is counted too), gives 40000
    // × 501.
    EXPECT_EQ(d.text->characterCount(), 40000 * 501);

    // A paragraph goes on in a new one at each million characters, nothing lost, and says so.
    const RtfDocument one = readRtf("{\\rtf1 " + QByteArray("long ").repeated(800000) + "}");
    EXPECT_EQ(one.text->blockCount(), 4);
    EXPECT_EQ(one.text->characterCount(), 4000000 + 4);
    // Block 1 starts after block 0's 1048576 characters and its separator. Since << binds tighter
    // than |, (1 << 20) | 1 = 1048577.
    EXPECT_EQ(one.text->findBlockByNumber(1).position(), 1 << 20 | 1);
    EXPECT_EQ(one.warnings, QStringList(QStringLiteral("a paragraph holds at most 1048576 characters: the text went on in 3 new paragraphs")));
}
