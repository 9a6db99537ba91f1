// POSTNET: bar heights instead of modules ("1" a full bar, "0" a half bar).
#include "barcodes/BarcodeEncoder.h"

namespace quireline {

namespace {

// Five bars per digit, exactly two of them full (weights 7, 4, 2, 1, 0; 0 is 7 + 4).
static const char* const kPostNetPatterns[10] = {
    "11000", "00011", "00101", "00110", "01001",
    "01010", "01100", "10001", "10010", "10100",
};

constexpr char kFrameBar[] = "1";

} // namespace

QString BarcodeEncoder::PostNet(const QString& data)
{
    const QString digits = KeepDigits(data);
    QString bars = QLatin1String(kFrameBar);
    int sum = 0;
    for (QChar c : digits) {
        const int digit = c.unicode() - '0';
        sum += digit;
        bars += QLatin1String(kPostNetPatterns[digit]);
    }
    bars += QLatin1String(kPostNetPatterns[(10 - sum % 10) % 10]);
    bars += QLatin1String(kFrameBar);
    return bars;
}

} // namespace quireline
