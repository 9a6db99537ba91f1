// The EAN/UPC family: EAN-8, EAN-13, UPC-A and UPC-E.
#include "barcodes/BarcodeEncoder.h"

#include <algorithm>

namespace quireline {

namespace {

// Number set A (odd parity, left half), seven modules per digit.
static const char* const kSetA[10] = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};
// Number set B (even parity, left half): set C read backwards.
static const char* const kSetB[10] = {
    "0100111", "0110011", "0011011", "0100001", "0011101",
    "0111001", "0000101", "0010001", "0001001", "0010111",
};
// Number set C (right half): set A with dark and light swapped.
static const char* const kSetC[10] = {
    "1110010", "1100110", "1101100", "1000010", "1011100",
    "1001110", "1010000", "1000100", "1001000", "1110100",
};

// EAN-13: the sets of digits 2 to 7, selected by the first digit.
static const char* const kEan13Parity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
// UPC-E, number system 0: the sets of the six digits, selected by the check digit. Number
// system 1 uses the other set at every place.
static const char* const kUpcEParity[10] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
};

constexpr char kEdgeGuard[] = "101";
constexpr char kCentreGuard[] = "01010";
constexpr char kUpcEEndGuard[] = "010101";

int digitAt(const QString& digits, qsizetype i)
{
    return digits.at(i).unicode() - '0';
}

// The EAN/UPC modulo 10 check digit: weight 3 on the rightmost digit, alternating 3 and 1
// towards the left.
int checkDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * digitAt(digits, i);
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString symbolCharacter(QChar set, int digit)
{
    const char* const* table = set == u'A' ? kSetA : set == u'B' ? kSetB : kSetC;
    return QLatin1String(table[digit]);
}

// A symbol with two halves of `half` digits each, starting at digit `first`: edge guard, the left
// half in the sets of `parity` (set A throughout when null), centre guard, the right half in set
// C, edge guard.
QString twoHalves(const QString& digits, qsizetype first, qsizetype half, const char* parity = nullptr)
{
    QString modules = QLatin1String(kEdgeGuard);
    for (qsizetype i = 0; i < half; ++i)
        modules += symbolCharacter(parity ? QLatin1Char(parity[i]) : QChar(u'A'), digitAt(digits, first + i));
    modules += QLatin1String(kCentreGuard);
    for (qsizetype i = first + half; i < first + 2 * half; ++i)
        modules += symbolCharacter(u'C', digitAt(digits, i));
    modules += QLatin1String(kEdgeGuard);
    return modules;
}

// The UPC-A number (11 digits, no check digit) that a UPC-E number (number system and six
// digits) stands for; the last of the six digits says where the zeros go.
QString expandUpcE(const QString& upcE)
{
    const QString ns = upcE.left(1);
    const QString d = upcE.mid(1, 6);
    switch (d.at(5).unicode()) {
    case '0':
    case '1':
    case '2':
        return ns + d.left(2) + d.at(5) + QStringLiteral("0000") + d.mid(2, 3);
    case '3':
        return ns + d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    case '4':
        return ns + d.left(4) + QStringLiteral("00000") + d.at(4);
    default:
        return ns + d.left(5) + QStringLiteral("0000") + d.at(5);
    }
}

// The same sets as UTF-16 modules, copied seven at a time by the EAN-13 path, which labels
// and reports encode by the thousand.
struct ModuleTables {
    char16_t sets[3][10][7];  // A, B, C
    ModuleTables()
    {
        const char* const* tables[3] = {kSetA, kSetB, kSetC};
        for (int t = 0; t < 3; ++t)
            for (int d = 0; d < 10; ++d)
                for (int m = 0; m < 7; ++m)
                    sets[t][d][m] = char16_t(tables[t][d][m]);
    }
};
const ModuleTables kModules;

char16_t* putModules(char16_t* out, const char* modules)
{
    for (; *modules; ++modules)
        *out++ = char16_t(*modules);
    return out;
}

} // namespace

QString BarcodeEncoder::EAN13(const QString& data)
{
    return EAN13(data, 0);
}

QString BarcodeEncoder::EAN13(const QString& data, int quietModules)
{
    // The twelve ASCII digits among the characters (others are dropped, as KeepDigits does),
    // without building a text of them.
    int digits[13];
    int n = 0;
    for (const QChar c : data) {
        if (c >= u'0' && c <= u'9') {
            if (n == 12) {
                n = 13;
                break;
            }
            digits[n++] = c.unicode() - '0';
        }
    }
    if (n != 12) {
        fail("EAN13", QStringLiteral("The string to encode is limited to 12 characters."));
        return {};
    }
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i] * (i % 2 ? 3 : 1);
    digits[12] = (10 - sum % 10) % 10;
    sEncodedDigits_.resize(13);
    for (int i = 0; i < 13; ++i)
        sEncodedDigits_[i] = QChar(u'0' + digits[i]);

    constexpr int kModulesWithoutQuietZones = 95;
    QString modules(kModulesWithoutQuietZones + 2 * quietModules, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(modules.data());
    for (int i = 0; i < quietModules; ++i)
        *out++ = u'0';
    out = putModules(out, kEdgeGuard);
    const char* parity = kEan13Parity[digits[0]];
    for (int i = 0; i < 6; ++i) {
        std::copy_n(kModules.sets[parity[i] == 'A' ? 0 : 1][digits[1 + i]], 7, out);
        out += 7;
    }
    out = putModules(out, kCentreGuard);
    for (int i = 7; i < 13; ++i) {
        std::copy_n(kModules.sets[2][digits[i]], 7, out);
        out += 7;
    }
    out = putModules(out, kEdgeGuard);
    for (int i = 0; i < quietModules; ++i)
        *out++ = u'0';
    return modules;
}

QString BarcodeEncoder::EAN8(const QString& data)
{
    QString digits = KeepDigits(data);
    if (digits.size() != 7) {
        fail("EAN8", QStringLiteral("The string to encode is limited to 7. The check digit is added automatically."));
        return {};
    }
    digits += QChar(u'0' + checkDigit(digits));
    sEncodedDigits_ = digits;

    return twoHalves(digits, 0, 4);
}

QString BarcodeEncoder::UPCA(const QString& data)
{
    QString digits = KeepDigits(data);
    if (digits.size() != 11) {
        fail("UPCA", QStringLiteral("UPC A encoding is limited to ")
                         + QStringLiteral("1 number system character and 10 characters for the manufacturer and product."));
        return {};
    }
    digits += QChar(u'0' + checkDigit(digits));
    sEncodedDigits_ = digits;

    return twoHalves(digits, 0, 6);
}

QString BarcodeEncoder::UPCE(const QString& data)
{
    const QString digits = KeepDigits(data);
    if (digits.size() != 7 || (digits.at(0) != u'0' && digits.at(0) != u'1')) {
        fail("UPCE", QStringLiteral("UPC E encoding is limited to ")
                         + QStringLiteral("1 number system character (either 0 or 1) and ")
                         + QStringLiteral("6 numeric characters for the manufacturer and product."));
        return {};
    }
    // The check digit is that of the equivalent UPC-A number, so that scanners accept it.
    const int check = checkDigit(expandUpcE(digits));
    const bool numberSystem1 = digits.at(0) == u'1';
    // The check digit is in the symbol only through the parities, but readers report it.
    sEncodedDigits_ = digits + QChar(u'0' + check);

    const char* parity = kUpcEParity[check];
    QString modules = QLatin1String(kEdgeGuard);
    for (int i = 0; i < 6; ++i) {
        QChar set = QLatin1Char(parity[i]);
        if (numberSystem1)
            set = set == u'A' ? u'B' : u'A';
        modules += symbolCharacter(set, digitAt(digits, i + 1));
    }
    modules += QLatin1String(kUpcEEndGuard);
    return modules;
}

} // namespace quireline
