/*
 * Checks BarcodeEncoder's module patterns against the symbology rules. Each pattern is a string of
 * '0' (light) and '1' (dark) modules with five quiet modules on each side. The tests cover the
 * static digit and element helpers, the BarEncode dispatch over every BarCodeType, and the failure
 * notices for refused data, with and without an error handler. Symbol content is checked by
 * reading patterns back through the reference readers in BarCodeTestSupport.h, not by comparing
 * against stored patterns. BarCodeData and EncodedDigits are checked after a success and after a
 * refusal, to show that a refusal clears what an earlier call left.
 */
#include "support/TestSupport.h"

#include "BarCodeTestSupport.h"
#include "barcodes/BarcodeEncoder.h"

#include <QLoggingCategory>
#include <vector>

using namespace quireline;
using namespace quireline::barcodetest;

namespace {

// The quiet zone that BarEncode puts on each side, which is why every full pattern is the symbol's
// module count plus 10.
const QString kQuiet = QStringLiteral("00000");
// "*" (narrow/wide 010010100) in modules: 1 00 1 0 11 0 11 0 1.
const QString kCode39StartModules = QStringLiteral("100101101101");

// One notice received by the error handler: its number, its source and its description text.
struct Failure {
    int32_t number = 0;
    QString source;
    QString description;
};

/// An encoder that collects its failure notifications.
class RecordingEncoder : public BarcodeEncoder {
public:
    RecordingEncoder()
    {
        // Each notice is recorded and cancelled; setting cancel also keeps the notice out of the
        // log, as CancelFlagKeepsTheFailureOutOfTheLog shows.
        setErrorHandler([this](int32_t number, const QString& source, const QString& description, bool& cancel) {
            failures.push_back({number, source, description});
            cancel = true;
        });
    }
    std::vector<Failure> failures;
};

} // namespace

TEST(BarCodeHelpers, KeepDigitsKeepsOnlyAsciiDigitsInOrder)
{
    // Dashes, spaces and letters are dropped, and the digits keep their order.
    EXPECT_EQ(BarcodeEncoder::KeepDigits(QStringLiteral("40-06 381x33393")), QStringLiteral("400638133393"));
    EXPECT_EQ(BarcodeEncoder::KeepDigits(QString()), QString());
    // Digits of other scripts have no symbol character.
    EXPECT_EQ(BarcodeEncoder::KeepDigits(QStringLiteral("1\u0663\uFF152")), QStringLiteral("12"));
}

TEST(BarCodeHelpers, InterleavePairsAlternatesBarAndSpaceElements)
{
    // Elements are taken alternately from the bar string and the space string: 1,0 then 0,1 then
    // 0,0 then 0,0 then 1,1.
    EXPECT_EQ(BarcodeEncoder::InterleavePairs(QStringLiteral("10001"), QStringLiteral("01001")),
              QStringLiteral("1001000011"));
}

TEST(BarCodeHelpers, NarrowAndWideElementsBecomeOneAndTwoModules)
{
    // Elements alternate between bar and space, starting with a bar; '0' gives one module and '1'
    // gives two.
    EXPECT_EQ(BarcodeEncoder::ElementsToModules(QStringLiteral("010010100")), kCode39StartModules);
    // Four wide elements become a two-module bar, a two-module space, a bar and a space.
    EXPECT_EQ(BarcodeEncoder::ElementsToModules(QStringLiteral("1111")), QStringLiteral("11001100"));
}

TEST(BarEncode, EverySymbologyIsFramedByQuietZonesAndKeptAsBarCodeData)
{
    struct Case {
        BarCodeType type;
        const char* data;
        qsizetype modules; // without quiet zones
    };
    // Module counts are taken from each symbology's structure; a wrong count points to a missing
    // gap, guard or check character.
    const Case cases[] = {
        {prCodaBar, "A123B", 51},     // 10 + 3 x 9 + 10 modules, four gaps
        {prCode39, "ABC", 78},        // *, A, B, C, X, *: 13 modules each with its gap
        {prEAN8, "9638507", 67},
        {prEAN13, "400638133393", 95},
        {prITF, "1234", 36},          // 4 + 2 x 14 + 4
        {prPostNet, "12345", 32},     // frame, 5 + 1 digits of 5 bars, frame
        {prUPCA, "03600029145", 95},
        {prUPCE, "0425261", 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        RecordingEncoder encoder;
        const QString pattern = encoder.BarEncode(QString::fromLatin1(c.data), c.type, true);
        EXPECT_EQ(pattern.size(), c.modules + 10);
        // A symbol always begins with a dark module straight after the leading quiet zone.
        EXPECT_TRUE(pattern.startsWith(kQuiet + u'1')) << pattern.toStdString();
        EXPECT_TRUE(pattern.endsWith(kQuiet)) << pattern.toStdString();
        // At most six light modules may follow the last bar: the quiet zone plus Code 39's narrow
        // gap after its stop character.
        EXPECT_GE(pattern.lastIndexOf(u'1'), pattern.size() - 7); // Code 39 ends with its gap
        EXPECT_EQ(pattern.count(u'0') + pattern.count(u'1'), pattern.size());
        // BarEncode keeps the pattern it returns, so BarCodeData reads back the same string.
        EXPECT_EQ(encoder.BarCodeData(), pattern);
        EXPECT_TRUE(encoder.failures.empty());
    }
}

TEST(BarEncode, UnknownTypeGivesOnlyTheQuietZones)
{
    RecordingEncoder encoder;
    // Values outside the known types encode nothing and raise no notice, so only the two quiet
    // zones are returned.
    EXPECT_EQ(encoder.BarEncode(QStringLiteral("123"), static_cast<BarCodeType>(8), true), QStringLiteral("0000000000"));
    EXPECT_EQ(encoder.BarEncode(QStringLiteral("123"), static_cast<BarCodeType>(-1), true), QStringLiteral("0000000000"));
    EXPECT_TRUE(encoder.failures.empty());
}

TEST(BarEncode, RefusedDataNotifiesOnceAndGivesNoPattern)
{
    struct Case {
        BarCodeType type;
        QString data;
        const char* source;
        const char* description;
    };
    const QString upcA = QStringLiteral("UPC A encoding is limited to 1 number system character and 10 characters "
                                        "for the manufacturer and product.");
    const QString upcE = QStringLiteral("UPC E encoding is limited to 1 number system character (either 0 or 1) "
                                        "and 6 numeric characters for the manufacturer and product.");
    const char* code39Long = "3 of 9 barcodes are limited to 32 characters.";
    const char* invalid = "Invalid Character Specified";
    const char* startStop = "Start/Stop Characters Not Found";
    const char* ean13 = "The string to encode is limited to 12 characters.";
    const char* ean8 = "The string to encode is limited to 7. The check digit is added automatically.";
    // Each case is data that the symbology refuses, along with the source and description expected
    // in the single notice; a null description chooses the UPC-A or UPC-E text.
    const Case cases[] = {
        {prCode39, QString(33, u'A'), "class_BarCode.Code39", code39Long},
        {prCode39, QStringLiteral("AB*C"), "class_BarCode.Code39", invalid},
        {prCode39, QStringLiteral("12#"), "class_BarCode.Code39", invalid},
        {prCode39, QStringLiteral("\u00DF"), "class_BarCode.Code39", invalid}, // not turned into "SS"
        {prCodaBar, QStringLiteral("123"), "class_BarCode.CodaBar", startStop},
        {prCodaBar, QStringLiteral("A12"), "class_BarCode.CodaBar", startStop},
        {prCodaBar, QStringLiteral("A"), "class_BarCode.CodaBar", startStop},
        {prCodaBar, QString(), "class_BarCode.CodaBar", startStop},
        {prCodaBar, QStringLiteral("A1E2B"), "class_BarCode.CodaBar", invalid},
        {prCodaBar, QStringLiteral("A1 2B"), "class_BarCode.CodaBar", invalid},
        {prEAN13, QStringLiteral("40063813339"), "class_BarCode.EAN13", ean13},
        {prEAN13, QStringLiteral("4006381333931"), "class_BarCode.EAN13", ean13},
        {prEAN13, QStringLiteral("ABC"), "class_BarCode.EAN13", ean13},
        {prEAN8, QStringLiteral("963850"), "class_BarCode.EAN8", ean8},
        {prEAN8, QStringLiteral("96385074"), "class_BarCode.EAN8", ean8},
        {prUPCA, QStringLiteral("0360002914"), "class_BarCode.UPCA", nullptr},
        {prUPCA, QStringLiteral("036000291452"), "class_BarCode.UPCA", nullptr},
        {prUPCE, QStringLiteral("2123456"), "class_BarCode.UPCE", nullptr},
        {prUPCE, QStringLiteral("042526"), "class_BarCode.UPCE", nullptr},
        {prUPCE, QStringLiteral("04252614"), "class_BarCode.UPCE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        RecordingEncoder encoder;
        // A successful encode comes first, so the next check proves that a refusal clears
        // BarCodeData instead of leaving the old pattern.
        encoder.BarEncode(QStringLiteral("1234"), prITF, true); // an earlier pattern is not kept
        EXPECT_EQ(encoder.BarEncode(c.data, c.type, true), QString());
        EXPECT_EQ(encoder.BarCodeData(), QString());
        ASSERT_EQ(encoder.failures.size(), 1u);
        const Failure& f = encoder.failures.front();
        // The same notice number is written in decimal and then in hexadecimal.
        EXPECT_EQ(f.number, -2147220904);
        EXPECT_EQ(f.number, static_cast<int32_t>(0x80040258u));
        EXPECT_EQ(f.source, QLatin1String(c.source));
        const QString expected = c.description ? QLatin1String(c.description)
                                 : c.type == prUPCA ? upcA : upcE;
        EXPECT_EQ(f.description, expected);
    }
}

TEST(BarEncode, NobodyHasToListenToFailures)
{
    // With no handler set, a refusal still returns an empty string, and Code39 called directly
    // yields no dark module.
    BarcodeEncoder encoder;
    EXPECT_EQ(encoder.BarEncode(QStringLiteral("AB*C"), prCode39, true), QString());
    EXPECT_FALSE(encoder.Code39(QStringLiteral("AB*C"), true).contains(u'1'));
}

namespace {
// Messages logged in the encoder's category, collected by captureMessage while it is installed.
QStringList capturedLog;
void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("quireline.barcodes"))
        capturedLog << message;
}
} // namespace

TEST(BarEncode, CancelFlagKeepsTheFailureOutOfTheLog)
{
    // The info level of the encoder's category has to be on for the unhandled notice to reach the
    // message handler.
    QLoggingCategory::setFilterRules(QStringLiteral("quireline.barcodes.info=true"));
    capturedLog.clear();
    // The previous handler is kept so it can be restored before any assertion can return early
    // from the test.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    BarcodeEncoder silent;
    silent.setErrorHandler([](int32_t, const QString&, const QString&, bool& cancel) { cancel = true; });
    silent.BarEncode(QStringLiteral("123"), prCodaBar, true);
    // Snapshot taken after the cancelled notice; it must still be empty.
    const QStringList afterCancel = capturedLog;

    BarcodeEncoder unhandled;
    // With no handler, the refusal goes to the log, so exactly one message is expected.
    unhandled.BarEncode(QStringLiteral("123"), prCodaBar, true);

    // Restoring the handler and the filter rules here keeps the capture from reaching other tests,
    // even if an ASSERT below fails.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_TRUE(afterCancel.isEmpty());
    ASSERT_EQ(capturedLog.size(), 1);
    EXPECT_TRUE(capturedLog.front().contains(QStringLiteral("Start/Stop Characters Not Found")));
    EXPECT_TRUE(capturedLog.front().contains(QStringLiteral("class_BarCode.CodaBar")));
}

// ---- Code 39 ----------------------------------------------------------------------------------

TEST(Code39, LowerCaseIsEncodedUpperCaseWithTheModulo43CheckCharacter)
{
    BarcodeEncoder encoder;
    const QString pattern = encoder.BarEncode(QStringLiteral("abc"), prCode39, true);
    // The start character "*" is followed by its narrow gap before the first data character.
    EXPECT_TRUE(pattern.startsWith(kQuiet + kCode39StartModules + u'0'));
    // 10 + 11 + 12 = 33 is X: the same as ABCX without a check character.
    EXPECT_EQ(encoder.Code39(QStringLiteral("abc"), true), encoder.Code39(QStringLiteral("ABCX"), false));
    // Leaving out the check character gives a different pattern, so the check above really depends
    // on X being added.
    EXPECT_NE(encoder.Code39(QStringLiteral("abc"), true), encoder.Code39(QStringLiteral("ABC"), false));
}

TEST(Code39, SpaceAndUnderscoreAreTheSameCharacterOfValue38)
{
    BarcodeEncoder encoder;
    const QString withSpace = encoder.Code39(QStringLiteral("A B"), true);
    EXPECT_EQ(withSpace, encoder.Code39(QStringLiteral("A_B"), true));
    // 10 + 38 + 11 = 59, and 59 mod 43 = 16 is G.
    EXPECT_EQ(withSpace, encoder.Code39(QStringLiteral("A BG"), false));
}

TEST(Code39, ThirtyTwoCharactersAreTheLimit)
{
    RecordingEncoder encoder;
    // A 32-character string is still encoded, and a 33-character one gives no bars and one notice.
    EXPECT_TRUE(encoder.BarEncode(QString(32, u'9'), prCode39, true).contains(u'1'));
    EXPECT_FALSE(encoder.BarEncode(QString(33, u'9'), prCode39, true).contains(u'1'));
    EXPECT_EQ(encoder.failures.size(), 1u);
}

TEST(Code39, EveryCharacterEndsWithANarrowGap)
{
    BarcodeEncoder encoder;
    const QString elements = elementsOf(encoder.Code39(QStringLiteral("A"), true));
    // Runs are turned back into narrow/wide elements; a narrow gap is always followed by a bar, so
    // runs never merge across characters.
    ASSERT_EQ(elements.size(), 4 * 10); // *, A, check A, *, each 9 elements and a gap
    // Elements 9, 19, 29 and 39 are the gaps after each character.
    for (int i = 9; i < elements.size(); i += 10)
        EXPECT_EQ(elements.at(i), u'0') << i;
}

// ---- Codabar ----------------------------------------------------------------------------------

TEST(CodaBar, LowerCaseStartAndStopAreAccepted)
{
    RecordingEncoder encoder;
    const QString upper = encoder.BarEncode(QStringLiteral("A123B"), prCodaBar, true);
    EXPECT_TRUE(upper.contains(u'1'));
    // Lower-case a and b give the same pattern as A and B, with no notice.
    EXPECT_EQ(encoder.BarEncode(QStringLiteral("a123b"), prCodaBar, true), upper);
    EXPECT_TRUE(encoder.failures.empty());
}

TEST(CodaBar, OneNarrowGapBetweenCharactersAndNoneAfterTheLast)
{
    BarcodeEncoder encoder;
    const QString elements = elementsOf(encoder.CodaBar(QStringLiteral("A1B")));
    // Three characters of seven elements and two gaps between them make 23 elements: the first gap
    // is element 7 and the second is element 15.
    ASSERT_EQ(elements.size(), 3 * 7 + 2);
    EXPECT_EQ(elements.at(7), u'0');
    EXPECT_EQ(elements.at(15), u'0');
    // The stop character ends on a bar, because no gap follows the last character.
    EXPECT_TRUE(encoder.CodaBar(QStringLiteral("A1B")).endsWith(u'1'));
}

// ---- EAN and UPC ------------------------------------------------------------------------------

TEST(EanUpc, PublishedNumbersGetTheirCheckDigits)
{
    struct Case {
        BarCodeType type;
        const char* data;
        // The digits as a reader sees them, including the check digit that the encoder adds.
        const char* read; // what a reader finds in the symbol
    };
    const Case cases[] = {
        {prEAN13, "400638133393", "4006381333931"},
        {prEAN13, "590123412345", "5901234123457"},
        {prEAN13, "978014300723", "9780143007234"},
        {prEAN13, "400-638-133393", "4006381333931"},
        {prEAN8, "9638507", "96385074"},
        {prEAN8, "5901234", "59012344"},
        {prUPCA, "03600029145", "036000291452"},
        // UPC-E: the check digit of the equivalent UPC-A number (042100005264, 012345000065).
        {prUPCE, "0425261", "04252614"},
        {prUPCE, "0123456", "01234565"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        BarcodeEncoder encoder;
        const QString modules = withoutQuietZones(encoder.BarEncode(QString::fromLatin1(c.data), c.type, true));
        // UPC-A is read like EAN-8, since all of its left digits are in set A; UPC-E has its own
        // parity table and guards.
        const QString read = c.type == prEAN13 ? readEan13(modules)
                             : c.type == prUPCE ? readUpcE(modules)
                                                : readAllSetA(modules);
        EXPECT_EQ(read, QLatin1String(c.read));
        EXPECT_EQ(encoder.EncodedDigits(), QLatin1String(c.read));  // what AddBarCode writes under the bars
        // Two digits are refused by every one of these types, which has to clear the digits left
        // by the success above.
        encoder.BarEncode(QStringLiteral("12"), c.type, true);  // refused: no digits to show
        EXPECT_EQ(encoder.EncodedDigits(), QString());
    }
}

// ---- Interleaved 2 of 5 -----------------------------------------------------------------------

TEST(ITF, DigitPairsAreInterleavedBetweenStartAndStop)
{
    BarcodeEncoder encoder;
    // Quiet zone, start 1010, each digit pair with the first digit in the bars and the second in
    // the spaces, stop 1101, quiet zone: 4 + 2 x 14 + 4 modules.
    const QString expected = QStringLiteral("00000") + QStringLiteral("1010")
        + BarcodeEncoder::ElementsToModules(BarcodeEncoder::InterleavePairs(twoOfFive(1), twoOfFive(2))
                                           + BarcodeEncoder::InterleavePairs(twoOfFive(3), twoOfFive(4)))
        + QStringLiteral("1101") + QStringLiteral("00000");
    EXPECT_EQ(encoder.BarEncode(QStringLiteral("1234"), prITF, true), expected);
    // No check digit, whatever the option says.
    EXPECT_EQ(encoder.ITF(QStringLiteral("1234"), false), encoder.ITF(QStringLiteral("1234"), true));
}

TEST(ITF, OddCountGetsALeadingZeroAndKeepsEveryDigit)
{
    BarcodeEncoder encoder;
    // An odd number of digits gets a leading zero, so all five digits are kept instead of the last
    // one being dropped.
    EXPECT_EQ(encoder.ITF(QStringLiteral("12345"), true), encoder.ITF(QStringLiteral("012345"), true));
    EXPECT_EQ(encoder.ITF(QStringLiteral("7"), true), encoder.ITF(QStringLiteral("07"), true));
}

// ---- POSTNET ----------------------------------------------------------------------------------

TEST(PostNet, DigitsThenCheckDigitBetweenFullFrameBars)
{
    struct Case {
        const char* data;
        int check;
    };
    // Check digits round the digit sum up to a multiple of ten: 15 + 5 = 20, and 38 + 2 = 40 once
    // the dash is dropped; no digits gives check 0.
    const Case cases[] = {{"12345", 5}, {"55555-1237", 2}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // A full frame bar on each side of the digit codes, with one position for each bar: 1 + 6
        // x 5 + 1 = 32 for five digits.
        QString expected = QStringLiteral("1");
        for (QChar d : BarcodeEncoder::KeepDigits(QLatin1String(c.data)))
            expected += postNetCode(d.unicode() - '0');
        expected += postNetCode(c.check) + QStringLiteral("1");
        BarcodeEncoder encoder;
        EXPECT_EQ(encoder.BarEncode(QLatin1String(c.data), prPostNet, true), kQuiet + expected + kQuiet);
    }
}
