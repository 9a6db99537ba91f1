#pragma once
// Helpers that read module patterns back, for checks against the symbology standards.
#include <QString>
#include <QStringList>
#include <algorithm>

namespace quireline::barcodetest {

/// The narrow/wide elements of a module pattern: every run of equal modules is one element,
/// "0" for a run of one module (narrow), "1" for two (wide), "?" for any other length.
inline QString elementsOf(const QString& modules)
{
    QString elements;
    for (qsizetype i = 0; i < modules.size();) {
        qsizetype j = i;
        while (j < modules.size() && modules.at(j) == modules.at(i))
            ++j;
        const qsizetype run = j - i;
        elements += run == 1 ? u'0' : run == 2 ? u'1' : u'?';
        i = j;
    }
    return elements;
}

/// The pattern without its five quiet-zone modules on each side.
inline QString withoutQuietZones(const QString& pattern)
{
    return pattern.mid(5, pattern.size() - 10);
}

/// Cuts text into pieces of `size` characters, skipping `gap` characters after each piece.
inline QStringList slices(const QString& text, qsizetype size, qsizetype gap = 0)
{
    QStringList pieces;
    for (qsizetype i = 0; i + size <= text.size(); i += size + gap)
        pieces << text.mid(i, size);
    return pieces;
}

inline int wideCount(const QString& elements)
{
    return static_cast<int>(elements.count(u'1'));
}

/// A two-out-of-five code built the standard way: five positions with these weights, the two
/// marked ones adding up to the digit (0 is the pair that adds up to 11).
inline QString twoOutOfFive(int digit, const int (&weights)[5])
{
    const int target = digit == 0 ? 11 : digit;
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            if (weights[a] + weights[b] == target) {
                QString code(5, u'0');
                code[a] = u'1';
                code[b] = u'1';
                return code;
            }
        }
    }
    return {};
}

/// The Interleaved 2 of 5 code of a digit ("1" wide), which is also the bar part of the Code 39
/// characters: weights 1, 2, 4, 7, 0.
inline QString twoOfFive(int digit)
{
    static const int weights[5] = {1, 2, 4, 7, 0};
    return twoOutOfFive(digit, weights);
}

/// The POSTNET code of a digit ("1" full bar): weights 7, 4, 2, 1, 0.
inline QString postNetCode(int digit)
{
    static const int weights[5] = {7, 4, 2, 1, 0};
    return twoOutOfFive(digit, weights);
}

// ---- EAN/UPC reading ------------------------------------------------------------------------
// Reference tables written from the EAN/UPC standard, used to read encoder output back.

/// Number set A, seven modules per digit; set C is set A with dark and light swapped, set B is
/// set C read backwards.
inline const char* const kReferenceSetA[10] = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};
/// EAN-13: sets of digits 2 to 7 for each first digit.
inline const char* const kReferenceEan13Parity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
/// UPC-E number system 0: sets of the six digits for each check digit (number system 1 swaps).
inline const char* const kReferenceUpcEParity[10] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
};

inline QString referenceCode(QChar set, int digit)
{
    QString a = QLatin1String(kReferenceSetA[digit]);
    if (set == u'A')
        return a;
    QString c;
    for (QChar m : a)
        c += m == u'1' ? u'0' : u'1';
    if (set == u'C')
        return c;
    std::reverse(c.begin(), c.end());
    return c;
}

/// One symbol character: its set ('A', 'B' or 'C') and digit, or set '?' when it is none.
struct EanCharacter {
    QChar set = u'?';
    int digit = -1;
};

inline EanCharacter readEanCharacter(const QString& modules)
{
    for (QChar set : {u'A', u'B', u'C'}) {
        for (int d = 0; d < 10; ++d) {
            if (referenceCode(set, d) == modules)
                return {set, d};
        }
    }
    return {};
}

/// A left or right half: the digits and the string of their sets.
struct EanHalf {
    QString digits;
    QString sets;
};

inline EanHalf readEanHalf(const QString& modules)
{
    EanHalf half;
    for (const QString& piece : slices(modules, 7)) {
        const EanCharacter c = readEanCharacter(piece);
        half.sets += c.set;
        half.digits += c.digit < 0 ? u'?' : QChar(u'0' + c.digit);
    }
    return half;
}

inline int indexOf(const char* const (&table)[10], const QString& entry)
{
    for (int i = 0; i < 10; ++i) {
        if (entry == QLatin1String(table[i]))
            return i;
    }
    return -1;
}

/// Reads an EAN-13 symbol (95 modules, no quiet zones) back into its 13 digits; "" if the guards,
/// a character or the parity sequence is wrong.
inline QString readEan13(const QString& m)
{
    if (m.size() != 95 || m.left(3) != QStringLiteral("101") || m.mid(45, 5) != QStringLiteral("01010")
        || m.right(3) != QStringLiteral("101"))
        return {};
    const EanHalf left = readEanHalf(m.mid(3, 42));
    const EanHalf right = readEanHalf(m.mid(50, 42));
    const int first = indexOf(kReferenceEan13Parity, left.sets);
    if (first < 0 || right.sets != QStringLiteral("CCCCCC"))
        return {};
    return QChar(u'0' + first) + left.digits + right.digits;
}

/// Reads an EAN-8 or UPC-A symbol (67 or 95 modules): all left digits in set A, right in set C.
inline QString readAllSetA(const QString& m)
{
    const qsizetype half = (m.size() - 11) / 2;
    if ((m.size() != 67 && m.size() != 95) || m.left(3) != QStringLiteral("101") || m.mid(3 + half, 5) != QStringLiteral("01010")
        || m.right(3) != QStringLiteral("101"))
        return {};
    const EanHalf left = readEanHalf(m.mid(3, half));
    const EanHalf right = readEanHalf(m.mid(8 + half, half));
    if (left.sets != QString(half / 7, u'A') || right.sets != QString(half / 7, u'C'))
        return {};
    return left.digits + right.digits;
}

/// Reads a UPC-E symbol (51 modules) into number system, six digits and check digit (8 digits).
inline QString readUpcE(const QString& m)
{
    if (m.size() != 51 || m.left(3) != QStringLiteral("101") || m.right(6) != QStringLiteral("010101"))
        return {};
    const EanHalf six = readEanHalf(m.mid(3, 42));
    int check = indexOf(kReferenceUpcEParity, six.sets);
    QChar numberSystem = u'0';
    if (check < 0) {
        QString swapped;
        for (QChar s : six.sets)
            swapped += s == u'A' ? u'B' : s == u'B' ? u'A' : s;
        check = indexOf(kReferenceUpcEParity, swapped);
        numberSystem = u'1';
    }
    if (check < 0)
        return {};
    return numberSystem + six.digits + QChar(u'0' + check);
}

} // namespace quireline::barcodetest
