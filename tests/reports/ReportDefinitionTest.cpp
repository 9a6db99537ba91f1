/*
 * Tests how a Preview builds up the report definition shared by the current component and what
 * EndReport does with it: columns, data rows, calculations, sort keys and header properties. Each
 * test adds through Preview members and reads the result back through report() or valuesOfRow,
 * while messages collects what EndReport reports. EndReport checks for columns first, then for
 * data, and only then shows the report. A shown report empties the definition, while a failed
 * layout or a refused change leaves it as it was.
 */
#include "reports/ReportTestSupport.h"

#include <quireline/Preview.h>

#include <QDate>
#include <QDateTime>

using namespace quireline;

namespace {
class ReportDefinitionTest : public ReportTest {};

// Reads from the current component's report, so it sees the rows that the test's Preview objects
// added to the same shared definition.
QStringList valuesOfRow(int row)
{
    return ComponentState::current().report().colRows.at(size_t(row)).colData;
}
} // namespace

// With no columns and then with no data, EndReport only adds a message and makes no page. A column
// added in between stays in the definition for the next call.
TEST_F(ReportDefinitionTest, MissingColumnsThenMissingDataThenTheReport)
{
    Preview p;
    p.EndReport();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: Missing columns definition")});
    EXPECT_EQ(p.Count(), 0);

    p.ReportAddColumn(QStringLiteral("Name"));
    p.EndReport();
    EXPECT_EQ(messages.last(), QStringLiteral("Print Preview: Missing data"));
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(report().columnCount(), 1);  // the definition stays

    p.ReportAddData({QStringLiteral("Ada")});
    p.EndReport();
    // A column and a row are enough: no third message is added, and the report goes to the screen
    // when EndReport is given no output.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_GT(p.Count(), 0);
    EXPECT_EQ(p.Output(), prOTScreen);
    // Shown once, the definition is empty again.
    EXPECT_EQ(report().columnCount(), 0);
    EXPECT_TRUE(report().colRows.empty());
    // After a show the definition is empty, so ending again reports the first missing part once
    // more.
    p.EndReport();
    EXPECT_EQ(messages.last(), QStringLiteral("Print Preview: Missing columns definition"));
}

TEST_F(ReportDefinitionTest, WidthsStartFromHeaderOrFormatAndGrowWithValues)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Name"));                      // 4 + 4 x 1
    p.ReportAddColumn(QStringLiteral("D"), QStringLiteral("YYYY/MM/DD"), prDate);
    p.setReportColumnSpace(2);
    p.ReportAddColumn(QStringLiteral("Qty"), QString(), prNumeric);  // 3 + 4 x 2
    EXPECT_EQ(report().colColumns[0].nWidth, 8);
    // The date column takes its format's length of 10. That is more than the 1 + 4 that its header
    // "D" would give.
    EXPECT_EQ(report().colColumns[1].nWidth, 10);
    EXPECT_EQ(report().colColumns[2].nWidth, 11);

    // The space in force when a value is added sets the growth. "abcdefghijkl" widens Name to 12 +
    // 2 × 1 = 14, not 12 + 2 × 2.
    p.setReportColumnSpace(1);
    p.ReportAddData({QStringLiteral("abcdefghijkl"), QStringLiteral("short"), 7});
    EXPECT_EQ(report().colColumns[0].nWidth, 14);  // 12 + 2 x 1
    EXPECT_EQ(report().colColumns[1].nWidth, 10);  // never below the format, never shrinks
    EXPECT_EQ(report().colColumns[2].nWidth, 11);
}

TEST_F(ReportDefinitionTest, RowsTakeOneValuePerColumnAndFormatNumbersAndDates)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Pi"), QStringLiteral("0.00"), prNumeric);
    p.ReportAddColumn(QStringLiteral("When"), QStringLiteral("YYYY/MM/DD"), prDate);
    p.ReportAddColumn(QStringLiteral("Text"));
    // The number is formatted "0.00" to "3.14" and the QDate to "2001/10/23". The values 4 and 5
    // have no column and are not kept in the row.
    p.ReportAddData({3.14159, QDate(2001, 10, 23), QStringLiteral("x"), 4, 5});
    // "abc" does not read as a number, so it stays as it is. The text "10/23/2001" reads as a date
    // and gets the column's format. A row of two values keeps two.
    p.ReportAddData({QStringLiteral("abc"), QStringLiteral("10/23/2001")});
    p.ReportAddData({});
    EXPECT_EQ(valuesOfRow(0), (QStringList{"3.14", "2001/10/23", "x"}));
    EXPECT_EQ(valuesOfRow(1), (QStringList{"abc", "2001/10/23"}));
    EXPECT_TRUE(valuesOfRow(2).isEmpty());
    // An empty row is still added and numbered: nRow counts from 1, so the third row is 3.
    EXPECT_EQ(report().colRows[2].nRow, 3);
}

TEST_F(ReportDefinitionTest, RowTextsSplitAtNulCharacters)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"), QStringLiteral("0.0"), prNumeric);
    const QChar nul(0);
    // "2.25" with the format "0.0" becomes "2.3". Of the four pieces, the row keeps three, and
    // "ignored" is not among them.
    report().AddDataRow(QStringLiteral("one") + nul + QStringLiteral("2.25") + nul + QStringLiteral("extra") + nul
                        + QStringLiteral("ignored"));
    // A value without a column is kept, unformatted and without widening anything.
    EXPECT_EQ(valuesOfRow(0), (QStringList{"one", "2.3", "extra"}));
}

TEST_F(ReportDefinitionTest, NullValueRaisesAndAddsNothing)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"));
    // A null inside the columns raises 94 and a string list raises 13. Both come from
    // "Preview.ReportAddData", also through Report_AddData, and neither adds a row.
    EXPECT_TRUE(raisesAutomationError([&] { p.ReportAddData({1, QVariant()}); }, 94,
                                      QStringLiteral("Preview.ReportAddData")));
    EXPECT_TRUE(raisesAutomationError([&] { p.Report_AddData({QVariant::fromValue(QStringList{})}); }, 13,
                                      QStringLiteral("Preview.ReportAddData")));
    EXPECT_TRUE(report().colRows.empty());
    // A null beyond the columns is never looked at.
    p.ReportAddData({1, 2, QVariant()});
    EXPECT_EQ(report().colRows.size(), 1u);
}

TEST_F(ReportDefinitionTest, CalculationsNeedADefinedSuitableColumnAndComeOncePerColumn)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Name"));
    p.ReportAddColumn(QStringLiteral("Qty"), QString(), prNumeric);
    p.ReportAddColumn(QStringLiteral("Price"), QString(), prNumeric);
    p.ReportAddCalculation(1, 1, prSum);      // text column: only a count
    p.ReportAddCalculation(9, 1, prSum);      // no such column
    p.ReportAddCalculation(1, 1, prCount);
    p.ReportAddCalculation(3, 1, prMax);
    p.Report_AddCalculation(3, 2, prSum);     // the first one stays
    p.ReportAddCalculation(2, 77, prMin);     // any grouping column is taken
    const auto& calcs = report().colCalculations;
    // Three of the six calls are kept: the count on Name, the maximum on Price and the minimum on
    // Qty. The sum on a text column, the sum on column 9 and the second calculation on Price are
    // dropped.
    ASSERT_EQ(calcs.size(), 3u);
    EXPECT_EQ(calcs[0].nColumn, 1);
    EXPECT_EQ(calcs[0].nCalculationType, prCount);
    EXPECT_EQ(calcs[1].nColumn, 3);
    EXPECT_EQ(calcs[1].nCalculationType, prMax);
    EXPECT_EQ(calcs[1].nColumnSort, 1);
    EXPECT_EQ(calcs[2].nColumnSort, 77);
    // A minimum starts from this large value, so the first number in a group replaces it.
    EXPECT_EQ(calcs[2].dCalculation, 1.79769313486231E+308);
}

TEST_F(ReportDefinitionTest, SortPrioritiesAndDirection)
{
    Preview p;
    p.ReportOrderSort(prDescending);  // no column yet: nothing to set
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"));
    EXPECT_TRUE(report().ascending());
    // Priorities follow the order of the calls: column 2 gets 1 and column 1 gets 2. A descending
    // key makes the whole report read as descending.
    p.ReportAddSort(2);
    p.Report_AddSort(1, prDescending);
    EXPECT_EQ(report().colColumns[1].nSort, 1);
    EXPECT_EQ(report().colColumns[0].nSort, 2);
    EXPECT_FALSE(report().ascending());
    p.ReportAddColumn(QStringLiteral("C"));  // a later column starts ascending
    EXPECT_TRUE(report().colColumns[2].bAscending);
    // A value that is neither direction changes nothing, so the report still reads as descending.
    p.Report_OrderSort(7);                   // not a direction
    EXPECT_FALSE(report().ascending());
    p.ReportOrderSort(prAscending);
    EXPECT_TRUE(report().colColumns[2].bAscending);

    EXPECT_TRUE(raisesAutomationError([&] { p.ReportAddSort(4); }, 5, QStringLiteral("Preview.ReportAddSort")));
    EXPECT_TRUE(raisesAutomationError([&] { p.ReportAddSort(0, prDescending); }, 5,
                                      QStringLiteral("Preview.ReportAddSort")));
    EXPECT_EQ(report().nSortCount, 2);
    EXPECT_TRUE(report().ascending());
}

TEST_F(ReportDefinitionTest, PropertiesHaveDefaultsThatEachNewObjectRestores)
{
    Preview first;
    EXPECT_EQ(first.ReportHeader(), QString());
    EXPECT_EQ(first.ReportTitle(), QString());
    EXPECT_TRUE(first.ShowDate());
    EXPECT_TRUE(first.ShowPage());
    // The date defaults to midnight of the current day.
    EXPECT_EQ(first.ReportDate(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_FALSE(first.ReportVerticalLines());
    EXPECT_FALSE(first.ReportHorizontalLines());
    EXPECT_EQ(first.ReportColumnSpace(), 1);
    EXPECT_TRUE(first.ShowBoxHeader());
    EXPECT_FALSE(first.ShowColumnNameUnderLine());

    first.setReportTitle(QStringLiteral("Sales"));
    first.setReportColumnSpace(3);
    first.setShowBoxHeader(false);
    first.setReportDate(QDateTime());  // holds no date: ignored
    EXPECT_EQ(first.ReportDate(), QDateTime(QDate::currentDate(), QTime(0, 0)));

    // A new object resets the thread-wide values (title, column space), also as read through the
    // first object. ShowBoxHeader belongs to each object.
    Preview second;
    EXPECT_EQ(first.ReportTitle(), QString());  // one value for the thread, back to its default
    EXPECT_EQ(first.ReportColumnSpace(), 1);
    EXPECT_FALSE(first.ShowBoxHeader());       // each object's own
    EXPECT_TRUE(second.ShowBoxHeader());
}

TEST_F(ReportDefinitionTest, GuardedWhileThePreviewWindowIsShown)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("A"));
    // While the window shows, the title, the column B, the data row and the show are all refused,
    // and no message is added.
    component().window.visible = true;
    p.setReportTitle(QStringLiteral("changed"));
    p.ReportAddColumn(QStringLiteral("B"));
    p.ReportAddData({1});
    p.EndReport(prOTStructured);
    EXPECT_EQ(p.Output(), prOTStructured);  // taken before the guard
    component().window.visible = false;
    // While the window is minimized, the title can be set, but the sort key and the calculation
    // are still refused.
    component().window.minimized = true;
    p.setReportTitle(QStringLiteral("while minimized"));
    p.ReportAddSort(1);
    p.ReportAddCalculation(1, 1, prCount);
    EXPECT_EQ(p.ReportTitle(), QStringLiteral("while minimized"));
    EXPECT_EQ(report().columnCount(), 1);
    EXPECT_TRUE(report().colRows.empty());
    EXPECT_EQ(report().nSortCount, 0);
    EXPECT_TRUE(report().colCalculations.empty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportDefinitionTest, LayoutErrorsReachTheHostAndKeepTheDefinition)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Year"), QStringLiteral("yyyy"), prNumeric);
    p.ReportAddData({QStringLiteral("a"), 1e10});  // no year: kept as the number it is
    p.ReportAddCalculation(2, 1, prSum);            // a sum the column's format cannot show
    try {
        p.EndReport();
        ADD_FAILURE() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.source(), QStringLiteral("ReportPreviewReport"));
        EXPECT_EQ(e.description(), QStringLiteral("Print Preview error Overflow"));
    }
    EXPECT_EQ(report().columnCount(), 2);
    EXPECT_EQ(report().colRows.size(), 1u);
    EXPECT_TRUE(raisesAutomationError([&] { p.Report_PreviewReport(); }, 6, QStringLiteral("ReportPreviewReport")));
}
