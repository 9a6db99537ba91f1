/*
 * Tests how sort keys are built from a report's sort columns and how rows are ordered by those
 * keys. Each test fills a Preview's report through its public calls, then the fixture's sorted()
 * builds one key string per row (a padded part per sort column) and orders the rows, and keys()
 * reads the stored keys back. Because sorted() rebuilds the keys and sorts again on each call, a
 * second call on already ordered rows has to keep their order, which relies on the ordering being
 * stable.
 */
#include "reports/ReportTestSupport.h"

#include "reports/ReportSorting.h"

#include <quireline/Preview.h>

using namespace quireline;

namespace {
class ReportSortingTest : public ReportTest {
protected:
    /// Column 1's values in row order after building the keys and ordering the rows.
    static QStringList sorted(int column = 1)
    {
        // Works on the report the fixture exposes, so the Preview made in the test must already
        // hold the columns, sorts and data.
        ReportDefinition& r = report();
        ReportSorting::BuildSortKeys(r);
        // The direction comes from the report itself, so a prDescending sort reverses the order
        // here.
        ReportSorting::OrderRows(r.colRows, r.ascending());
        QStringList out;
        for (const ReportRow& row : r.colRows)
            out << row.value(column);
        return out;
    }
    static QStringList keys()
    {
        QStringList out;
        for (const ReportRow& row : report().colRows)
            out << row.sKey;
        return out;
    }
};
} // namespace

TEST_F(ReportSortingTest, WithoutSortColumnsRowsKeepTheirOrder)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Name"));
    for (const char* name : {"c", "a", "b"})
        p.ReportAddData({QString::fromLatin1(name)});
    // With no sort column every key is empty, so the rows stay in the order they were added.
    EXPECT_EQ(sorted(), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(keys(), (QStringList{"", "", ""}));
}

TEST_F(ReportSortingTest, NumbersSortByTheirDigitsPaddedWithZeros)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("N"), QString(), prNumeric);  // width 5
    p.ReportAddSort(1);
    for (const QVariant& v : {QVariant(10), QVariant(9), QVariant(100)})
        p.ReportAddData({v});
    EXPECT_EQ(sorted(), (QStringList{"9", "10", "100"}));
    // The digits are right-aligned in five places, so comparing them as plain strings gives
    // numeric order: 9 becomes 00009, which sorts before 00010.
    EXPECT_EQ(keys(), (QStringList{"00009", "00010", "00100"}));

    // Signs, separators and decimal points are not part of the key.
    const ReportColumn& c = report().colColumns[0];
    EXPECT_EQ(ReportSorting::sortPart(c, QStringLiteral("1.5")), ReportSorting::sortPart(c, QStringLiteral("15")));
    EXPECT_EQ(ReportSorting::sortPart(c, QStringLiteral("-5")), QStringLiteral("00005"));
    EXPECT_EQ(ReportSorting::sortPart(c, QStringLiteral("$1,234")), QStringLiteral("01234"));
    EXPECT_EQ(ReportSorting::sortPart(c, QStringLiteral("n/a")), QStringLiteral("00n/a"));
    // Only the last five digits are kept, so 1234567 gives 34567.
    EXPECT_EQ(ReportSorting::sortPart(c, QStringLiteral("1234567")), QStringLiteral("34567"));  // cut on the left
}

TEST_F(ReportSortingTest, TextsAreRightAlignedSoShorterTextsComeFirst)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Name"));
    p.ReportAddSort(1);
    for (const char* name : {"Adam", "Zoe", "bob", "Bob"})
        p.ReportAddData({QString::fromLatin1(name)});
    // Three-letter names are padded with leading spaces, and a space sorts below any letter, so
    // they come before Adam. Capitals come before small letters ("Bob" before "bob").
    EXPECT_EQ(sorted(), (QStringList{"Bob", "Zoe", "bob", "Adam"}));
    EXPECT_EQ(report().colRows[0].sKey, QStringLiteral("     Bob"));
}

TEST_F(ReportSortingTest, DatesSortByYearMonthAndDay)
{
    // Day-first dates only parse as intended under this locale: 23/10/2001 has no month 23.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Preview p;
    p.ReportAddColumn(QStringLiteral("When"), QString(), prDate);
    p.ReportAddSort(1);
    for (const char* when : {"01/02/2002", "23/10/2001", "22/10/2001", "not a date"})
        p.ReportAddData({QString::fromLatin1(when)});
    EXPECT_EQ(sorted(), (QStringList{"22/10/2001", "23/10/2001", "01/02/2002", "not a date"}));
    // A year/month/day key puts 2001 dates before 2002 whatever their day.
    EXPECT_EQ(report().colRows[0].sKey, QStringLiteral("2001/10/22"));
}

TEST_F(ReportSortingTest, SecondSortColumnBreaksTiesOfTheFirst)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Region"));
    p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
    p.ReportAddSort(1);
    p.ReportAddSort(2);
    p.ReportAddData({QStringLiteral("North"), 30});
    p.ReportAddData({QStringLiteral("East"), 20});
    p.ReportAddData({QStringLiteral("North"), 5});
    p.ReportAddData({QStringLiteral("East"), 100});
    // Ties on Region fall to the Amount part, so East 20 comes before East 100.
    EXPECT_EQ(sorted(2), (QStringList{"20", "100", "5", "30"}));
    EXPECT_EQ(sorted(1), (QStringList{"East", "East", "North", "North"}));
}

TEST_F(ReportSortingTest, DescendingReversesKeysAndKeepsEqualKeysInInsertionOrder)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Key"));
    p.ReportAddColumn(QStringLiteral("Seq"), QString(), prNumeric);
    p.ReportAddSort(1, prDescending);
    // Many equal keys: the order among them is the order they were added in.
    for (int i = 0; i < 600; ++i)
        p.ReportAddData({QString::fromLatin1(i % 3 == 0 ? "a" : i % 3 == 1 ? "c" : "b"), i});
    const QStringList groups = sorted(1);
    // Sorts again by the same keys; stability keeps the order set by the previous call.
    const QStringList seq = sorted(2);
    for (int i = 0; i < 600; ++i) {
        // The 600 rows split evenly, 200 per key, and descending order gives c, then b, then a.
        const int expectedGroup = i / 200;  // c, b, a
        EXPECT_EQ(groups[i], QString::fromLatin1(expectedGroup == 0 ? "c" : expectedGroup == 1 ? "b" : "a"));
        // Key c was added at i % 3 == 1, so its rows carry 1, 4, 7 and so on. For example,
        // seq[200] is the first b row, added at i = 2.
        const int offset = expectedGroup == 0 ? 1 : expectedGroup == 1 ? 2 : 0;
        EXPECT_EQ(seq[i].toInt(), (i % 200) * 3 + offset) << "at " << i;
    }
}

TEST_F(ReportSortingTest, RowWithoutSortValueStopsKeyBuilding)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"));
    p.ReportAddSort(2);
    p.ReportAddData({QStringLiteral("first")});  // no value in the sort column
    p.ReportAddData({QStringLiteral("x"), QStringLiteral("z")});
    p.ReportAddData({QStringLiteral("y"), QStringLiteral("a")});
    EXPECT_EQ(sorted(), (QStringList{"first", "x", "y"}));
    // Key building stops at the first row, so no row gets a key and the order stays as added.
    EXPECT_EQ(keys(), (QStringList{"", "", ""}));
}

TEST_F(ReportSortingTest, ColumnNamedTwiceLeavesTheHighestPartOut)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"));
    p.ReportAddSort(1);
    p.ReportAddSort(2);
    p.ReportAddSort(1);  // column 1 moves to priority 3; priority 1 has no column now
    p.ReportAddData({QStringLiteral("p"), QStringLiteral("q")});
    ReportSorting::BuildSortKeys(report());
    // Two parts: priorities 1 and 2 count, and only column 2 holds one of them.
    EXPECT_EQ(report().colRows[0].sKey, QStringLiteral("    q"));
}

TEST_F(ReportSortingTest, CompareSortKeysFollowsTheDirection)
{
    EXPECT_EQ(ReportSorting::CompareSortKeys(QStringLiteral("a"), QStringLiteral("a"), true), 0);
    EXPECT_EQ(ReportSorting::CompareSortKeys(QStringLiteral("a"), QStringLiteral("ab"), true), -1);
    EXPECT_EQ(ReportSorting::CompareSortKeys(QStringLiteral("a"), QStringLiteral("ab"), false), 1);
    // Case decides the order: "b" sorts after "B" ascending and before it descending.
    EXPECT_EQ(ReportSorting::CompareSortKeys(QStringLiteral("b"), QStringLiteral("B"), true), 1);
    EXPECT_EQ(ReportSorting::CompareSortKeys(QStringLiteral("b"), QStringLiteral("B"), false), -1);
}
