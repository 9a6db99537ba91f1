// The symbol tables, read back from the encoders' output and checked against the structure the
// symbology standards give them.
#include "support/TestSupport.h"

#include "BarCodeTestSupport.h"
#include "barcodes/BarcodeEncoder.h"

#include <QSet>

using namespace quireline;
using namespace quireline::barcodetest;

namespace {

const QString kCode39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

// The nine elements a Code 39 character must have: the bars are the two-of-five code of its place
// in its row of ten, the spaces mark the row with one wide space; "$", "/", "+" and "%" have
// narrow bars and three wide spaces.
QString code39Structure(int value)
{
    QString bars;
    QString spaces;
    if (value < 10) {
        bars = twoOfFive(value);
        spaces = QStringLiteral("0100");
    } else if (value < 39) {
        bars = twoOfFive((value - 10) % 10 + 1 == 10 ? 0 : (value - 10) % 10 + 1);
        static const char* const rows[3] = {"0010", "0001", "1000"};
        spaces = QLatin1String(rows[(value - 10) / 10]);
    } else {
        bars = QStringLiteral("00000");
        static const char* const rows[4] = {"1110", "1101", "1011", "0111"};
        spaces = QLatin1String(rows[value - 39]);
    }
    QString elements;
    for (int i = 0; i < 5; ++i) {
        elements += bars.at(i);
        if (i < 4)
            elements += spaces.at(i);
    }
    return elements;
}

QString barsOf(const QString& elements)
{
    QString bars;
    for (qsizetype i = 0; i < elements.size(); i += 2)
        bars += elements.at(i);
    return bars;
}

QString spacesOf(const QString& elements)
{
    QString spaces;
    for (qsizetype i = 1; i < elements.size(); i += 2)
        spaces += elements.at(i);
    return spaces;
}

} // namespace

TEST(SymbolTables, Code39EveryCharacterHasThreeWideOfNineElements)
{
    BarcodeEncoder encoder;
    QSet<QString> seen;
    for (int value = 0; value < kCode39Characters.size(); ++value) {
        const QChar c = kCode39Characters.at(value);
        SCOPED_TRACE(QString(c).toStdString());
        // A single character is its own check character: *, c, c, *.
        const QStringList chars = slices(elementsOf(encoder.Code39(QString(c), true)), 9, 1);
        ASSERT_EQ(chars.size(), 4);
        EXPECT_EQ(chars[0], QStringLiteral("010010100"));
        EXPECT_EQ(chars[3], QStringLiteral("010010100"));
        EXPECT_EQ(chars[1], chars[2]);
        EXPECT_EQ(wideCount(chars[1]), 3);
        EXPECT_EQ(chars[1], code39Structure(value));
        seen.insert(chars[1]);
    }
    EXPECT_EQ(seen.size(), 43);
    EXPECT_FALSE(seen.contains(QStringLiteral("010010100")));
}

TEST(SymbolTables, CodaBarCharactersHaveTheirWideElements)
{
    struct Group {
        const char* characters;
        int wideBars;
        int wideSpaces;
    };
    const Group groups[] = {
        {"0123456789-$", 1, 1},
        {":/.+", 3, 0},
        {"ABCD", 1, 2},
    };
    BarcodeEncoder encoder;
    QSet<QString> seen;
    for (const Group& g : groups) {
        for (const char* p = g.characters; *p; ++p) {
            SCOPED_TRACE(*p);
            // The character between start A and stop B, or itself as start and stop.
            const QString data = g.wideSpaces == 2 ? QString(2, QLatin1Char(*p))
                                                   : QStringLiteral("A") + QLatin1Char(*p) + QStringLiteral("B");
            const QStringList chars = slices(elementsOf(encoder.CodaBar(data)), 7, 1);
            ASSERT_EQ(chars.size(), data.size());
            const QString& elements = chars.at(g.wideSpaces == 2 ? 0 : 1);
            EXPECT_EQ(wideCount(barsOf(elements)), g.wideBars) << elements.toStdString();
            EXPECT_EQ(wideCount(spacesOf(elements)), g.wideSpaces) << elements.toStdString();
            seen.insert(elements);
        }
    }
    EXPECT_EQ(seen.size(), 20);
}

TEST(SymbolTables, EanSetsAreSevenModulesWithTwoBarsTwoSpacesAndTheirParity)
{
    // UPC-A puts its first six digits in set A and the rest in set C; EAN-13 with first digit 1
    // puts digits 4, 6 and 7 in set B.
    BarcodeEncoder encoder;
    QSet<QString> sets[3];
    for (int d = 0; d < 10; ++d) {
        const QString digit(1, QChar(u'0' + d));
        const QString upcA = withoutQuietZones(encoder.BarEncode(digit.repeated(11), prUPCA, true));
        sets[0].insert(upcA.mid(3, 7));
        sets[2].insert(upcA.mid(50, 7));
        const QString ean13 = withoutQuietZones(encoder.BarEncode(QStringLiteral("1") + digit.repeated(11), prEAN13, true));
        sets[1].insert(ean13.mid(3 + 2 * 7, 7));
    }
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(sets[s].size(), 10);
        for (const QString& code : sets[s]) {
            SCOPED_TRACE(code.toStdString());
            ASSERT_EQ(code.size(), 7);
            // Two bars and two spaces: four runs, light first on the left, dark first on the right.
            int runs = 1;
            for (int i = 1; i < 7; ++i)
                runs += code.at(i) != code.at(i - 1);
            EXPECT_EQ(runs, 4);
            EXPECT_EQ(code.front(), s == 2 ? u'1' : u'0');
            const int dark = static_cast<int>(code.count(u'1'));
            EXPECT_EQ(dark % 2, s == 0 ? 1 : 0); // set A odd, sets B and C even
            EXPECT_EQ(readEanCharacter(code).set, QChar(u"ABC"[s]));
        }
    }
}

TEST(SymbolTables, Ean13FirstDigitSelectsTheStandardParitySequence)
{
    BarcodeEncoder encoder;
    QSet<QString> sequences;
    for (int first = 0; first < 10; ++first) {
        const QString data = QChar(u'0' + first) + QStringLiteral("12345678901");
        const QString modules = withoutQuietZones(encoder.BarEncode(data, prEAN13, true));
        const EanHalf left = readEanHalf(modules.mid(3, 42));
        EXPECT_EQ(left.sets.front(), u'A');
        EXPECT_EQ(left.sets.count(u'B'), first == 0 ? 0 : 3) << first;
        sequences.insert(left.sets);
        EXPECT_EQ(readEan13(modules).left(12), data);
    }
    EXPECT_EQ(sequences.size(), 10);
}

TEST(SymbolTables, UpcECheckDigitSelectsParityAndNumberSystemOneSwapsIt)
{
    // 01234d5 stands for the UPC-A number 01234d00005, 11234d5 for 11234d00005; their check
    // digits run through 0 to 9.
    const int checks0[10] = {3, 2, 1, 0, 9, 8, 7, 6, 5, 4};
    const int checks1[10] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    BarcodeEncoder encoder;
    QSet<QString> sequences;
    for (int d = 0; d < 10; ++d) {
        const QString six = QStringLiteral("1234") + QChar(u'0' + d) + QStringLiteral("5");
        SCOPED_TRACE(six.toStdString());
        const QString zero = withoutQuietZones(encoder.BarEncode(QStringLiteral("0") + six, prUPCE, true));
        const QString one = withoutQuietZones(encoder.BarEncode(QStringLiteral("1") + six, prUPCE, true));
        // The reader finds number system 1 only by swapping the sets of the standard table.
        EXPECT_EQ(readUpcE(zero), QStringLiteral("0") + six + QChar(u'0' + checks0[d]));
        EXPECT_EQ(readUpcE(one), QStringLiteral("1") + six + QChar(u'0' + checks1[d]));
        const EanHalf h0 = readEanHalf(zero.mid(3, 42));
        EXPECT_EQ(h0.sets.count(u'A'), 3);
        sequences.insert(h0.sets);
    }
    EXPECT_EQ(sequences.size(), 10);
}

TEST(SymbolTables, TwoOfFiveCodesHaveTwoWideElements)
{
    BarcodeEncoder encoder;
    // Start (4 modules) and stop (4 modules) around five pairs.
    const QString modules = encoder.ITF(QStringLiteral("1234567890"), true);
    ASSERT_TRUE(modules.startsWith(QStringLiteral("1010")));
    ASSERT_TRUE(modules.endsWith(QStringLiteral("1101")));
    const QString elements = elementsOf(modules.mid(4, modules.size() - 8));
    ASSERT_EQ(elements.size(), 50);
    QSet<QString> seen;
    for (int pair = 0; pair < 5; ++pair) {
        const QString ten = elements.mid(pair * 10, 10);
        const QString first = barsOf(ten);
        const QString second = spacesOf(ten);
        EXPECT_EQ(wideCount(first), 2);
        EXPECT_EQ(wideCount(second), 2);
        EXPECT_EQ(first, twoOfFive((2 * pair + 1) % 10));
        EXPECT_EQ(second, twoOfFive((2 * pair + 2) % 10));
        seen << first << second;
    }
    EXPECT_EQ(seen.size(), 10);
}

TEST(SymbolTables, PostNetCodesHaveTwoFullBars)
{
    BarcodeEncoder encoder;
    const QString bars = encoder.PostNet(QStringLiteral("1234567890"));
    ASSERT_EQ(bars.size(), 1 + 11 * 5 + 1);
    QSet<QString> seen;
    for (int d = 0; d < 10; ++d) {
        const QString code = bars.mid(1 + d * 5, 5);
        EXPECT_EQ(code.count(u'1'), 2) << d;
        EXPECT_EQ(code, postNetCode((d + 1) % 10));
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 10);
}
