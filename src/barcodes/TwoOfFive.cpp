// Interleaved 2 of 5.
#include "barcodes/BarcodeEncoder.h"

namespace quireline {

namespace {

// Five elements per digit, "1" wide and "0" narrow; exactly two are wide.
static const char* const kTwoOfFivePatterns[10] = {
    "00110", "10001", "01001", "11000", "00101",
    "10100", "01100", "00011", "10010", "01010",
};

constexpr char kItfStart[] = "1010"; // narrow bar, narrow space, narrow bar, narrow space
constexpr char kItfStop[] = "1101";  // wide bar, narrow space, narrow bar

} // namespace

QString BarcodeEncoder::InterleavePairs(const QString& barCode, const QString& spaceCode)
{
    QString elements;
    elements.reserve(10);
    for (qsizetype i = 0; i < 5; ++i) {
        elements += barCode.at(i);
        elements += spaceCode.at(i);
    }
    return elements;
}

// The symbol carries exactly the digits given, without a check digit (IncludeCheckDigit has no
// effect). Digits go in pairs, so an odd count gets a leading zero: "123" is encoded as "0123",
// which keeps every digit and its value.
QString BarcodeEncoder::ITF(const QString& data, bool IncludeCheckDigit)
{
    QString digits = KeepDigits(data);
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');

    QString elements;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        elements += InterleavePairs(QLatin1String(kTwoOfFivePatterns[digits.at(i).unicode() - '0']),
                                    QLatin1String(kTwoOfFivePatterns[digits.at(i + 1).unicode() - '0']));
    }
    return QLatin1String(kItfStart) + ElementsToModules(elements) + QLatin1String(kItfStop);
}

} // namespace quireline
