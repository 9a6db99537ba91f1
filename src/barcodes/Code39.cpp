// Code 39 with the modulo 43 check character.
#include "barcodes/BarcodeEncoder.h"

namespace quireline {

namespace {

// The 43 data characters in the order of their values 0..42; "_" stands for the space.
constexpr char kCode39Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-._$/+%";

// Nine elements per character, bar first and alternating, "1" wide and "0" narrow; index =
// character value. Every character has three wide elements.
static const char* const kCode39Patterns[43] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", // 0-4
    "100110000", "001110000", "000100101", "100100100", "001100100", // 5-9
    "100001001", "001001001", "101001000", "000011001", "100011000", // A-E
    "001011000", "000001101", "100001100", "001001100", "000011100", // F-J
    "100000011", "001000011", "101000010", "000010011", "100010010", // K-O
    "001010010", "000000111", "100000110", "001000110", "000010110", // P-T
    "110000001", "011000001", "111000000", "010010001", "110010000", // U-Y
    "011010000", "010000101", "110000100", "011000100", "010101000", // Z - . space $
    "010100010", "010001010", "000101010",                           // / + %
};
// Start and stop character "*".
constexpr char kCode39StartStop[] = "010010100";

constexpr int kCode39MaxLength = 32;

int code39Value(QChar c)
{
    for (int v = 0; v < 43; ++v) {
        if (c == QLatin1Char(kCode39Characters[v]))
            return v;
    }
    return -1;
}

} // namespace

QString BarcodeEncoder::Code39(const QString& data, bool IncludeCheckDigit)
{
    if (data.size() > kCode39MaxLength) {
        fail("Code39", QStringLiteral("3 of 9 barcodes are limited to 32 characters."));
        return {};
    }

    QString elements;
    const auto addCharacter = [&elements](const char* pattern) {
        elements += QLatin1String(pattern);
        elements += u'0'; // inter-character gap, a narrow space
    };

    addCharacter(kCode39StartStop);
    int sum = 0;
    for (QChar c : data) {
        // Only ASCII letters are upper-cased: other letters have no Code 39 character and must
        // be refused, not turned into look-alikes ("ß" would become "SS").
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
        else if (c == u' ')
            c = u'_';
        const int value = code39Value(c);
        if (value < 0) {
            fail("Code39", QStringLiteral("Invalid Character Specified"));
            return {};
        }
        sum += value;
        addCharacter(kCode39Patterns[value]);
    }
    if (IncludeCheckDigit)
        addCharacter(kCode39Patterns[sum % 43]);
    addCharacter(kCode39StartStop);
    return ElementsToModules(elements);
}

} // namespace quireline
