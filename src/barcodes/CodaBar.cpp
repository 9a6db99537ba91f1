// Codabar.
#include "barcodes/BarcodeEncoder.h"

namespace quireline {

namespace {

constexpr char kCodaBarCharacters[] = "0123456789-$:/.+ABCD";

// Seven elements per character, bar first and alternating, "1" wide and "0" narrow; same order
// as kCodaBarCharacters. Digits, "-" and "$" have one wide bar and one wide space; ":", "/", "."
// and "+" three wide bars; the start/stop letters A to D one wide bar and two wide spaces.
static const char* const kCodaBarPatterns[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", // 0-4
    "1000010", "0100001", "0100100", "0110000", "1001000", // 5-9
    "0001100", "0011000",                                  // - $
    "1000101", "1010001", "1010100", "0010101",            // : / . +
    "0011010", "0101001", "0001011", "0001110",            // A B C D
};

int codaBarIndex(QChar c)
{
    for (int i = 0; i < 20; ++i) {
        if (c == QLatin1Char(kCodaBarCharacters[i]))
            return i;
    }
    return -1;
}

bool isStartStop(QChar c)
{
    return c >= u'A' && c <= u'D';
}

QChar asciiUpper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

} // namespace

QString BarcodeEncoder::CodaBar(const QString& data)
{
    QString text;
    text.reserve(data.size());
    for (QChar c : data)
        text.append(asciiUpper(c));

    // A symbol needs both a start and a stop character: a single letter is not enough.
    if (text.size() < 2 || !isStartStop(text.front()) || !isStartStop(text.back())) {
        fail("CodaBar", QStringLiteral("Start/Stop Characters Not Found"));
        return {};
    }

    QString elements;
    for (QChar c : text) {
        const int index = codaBarIndex(c);
        if (index < 0) {
            fail("CodaBar", QStringLiteral("Invalid Character Specified"));
            return {};
        }
        if (!elements.isEmpty())
            elements += u'0'; // inter-character gap, a narrow space
        elements += QLatin1String(kCodaBarPatterns[index]);
    }
    return ElementsToModules(elements);
}

} // namespace quireline
