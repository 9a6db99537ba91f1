// Grids over item models into the report definition: fixed rows, headers and cell texts.
#include "reports/ReportSourcesTestSupport.h"

#include "reports/sources/GridReportFeed.h"
#include "reports/sources/ItemModelGrid.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QStandardItemModel>

using namespace quireline;

namespace {

QStringList gridHeaders()
{
    QStringList out;
    for (const ReportColumn& c : ComponentState::current().report().colColumns)
        out << c.sHeader;
    return out;
}

std::vector<QStringList> rows()
{
    std::vector<QStringList> out;
    for (const ReportRow& r : ComponentState::current().report().colRows)
        out.push_back(r.colData);
    return out;
}

/// `rowCount` rows of `columnCount` cells "r<row>c<column>", with header labels when given.
std::unique_ptr<QStandardItemModel> model(int rowCount, int columnCount, const QStringList& labels = {})
{
    auto m = std::make_unique<QStandardItemModel>(rowCount, columnCount);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            m->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    if (!labels.isEmpty())
        m->setHorizontalHeaderLabels(labels);
    return m;
}

using GridReportFeedTest = ReportTest;

} // namespace

TEST_F(GridReportFeedTest, TheModelsHeaderIsTheFixedRowWhenItHasOne)
{
    auto labelled = model(3, 2, {QStringLiteral("Name"), QStringLiteral("Qty")});
    auto plain = model(3, 2);
    EXPECT_TRUE(ItemModelGrid::modelHasHeader(*labelled));
    EXPECT_FALSE(ItemModelGrid::modelHasHeader(*plain));  // Qt's default numbering is no header
    ItemModelGrid withHeader(*labelled);
    EXPECT_EQ(withHeader.Rows(), 4);
    EXPECT_EQ(withHeader.FixedRows(), 1);
    withHeader.setRow(0);
    withHeader.setCol(1);
    EXPECT_EQ(withHeader.Text(), QStringLiteral("Qty"));
    withHeader.setRow(1);
    EXPECT_EQ(withHeader.Text(), QStringLiteral("r0c1"));
    withHeader.setRow(4);
    EXPECT_EQ(withHeader.Text(), QString());  // outside the grid
    ItemModelGrid without(*plain);
    EXPECT_EQ(without.Rows(), 3);
    EXPECT_EQ(without.FixedRows(), 0);
    ItemModelGrid hidden(*labelled, ItemModelGrid::HeaderRow::Hidden, 2);
    EXPECT_EQ(hidden.Rows(), 3);
    EXPECT_EQ(hidden.FixedRows(), 2);
}

// One fixed row and four grid rows give three data rows under the fixed row's texts; no fixed
// row gives four data rows under "Col 0" ... "Col 3"; several fixed rows skip only the first.
TEST_F(GridReportFeedTest, GridPreviewHeadersAndRows)
{
    {
        auto m = model(3, 4, {"A", "B", "C", "D"});
        ItemModelGrid grid(*m);
        ASSERT_TRUE(GridReportFeed::addGrid(report(), grid));
        EXPECT_EQ(gridHeaders(), (QStringList{"A", "B", "C", "D"}));
        ASSERT_EQ(rows().size(), 3u);
        EXPECT_EQ(rows()[0], (QStringList{"r0c0", "r0c1", "r0c2", "r0c3"}));
        EXPECT_EQ(rows()[2].at(3), QStringLiteral("r2c3"));
    }
    report().ResetReport();
    {
        auto m = model(4, 4);
        ItemModelGrid grid(*m);
        ASSERT_TRUE(GridReportFeed::addGrid(report(), grid));
        EXPECT_EQ(gridHeaders(), (QStringList{"Col 0", "Col 1", "Col 2", "Col 3"}));
        ASSERT_EQ(rows().size(), 4u);
        EXPECT_EQ(rows()[0].at(0), QStringLiteral("r0c0"));
    }
    report().ResetReport();
    {
        auto m = model(4, 2);
        ItemModelGrid grid(*m, ItemModelGrid::HeaderRow::Hidden, 2);  // titles in the first two rows
        ASSERT_TRUE(GridReportFeed::addGrid(report(), grid));
        EXPECT_EQ(gridHeaders(), (QStringList{"r0c0", "r0c1"}));
        ASSERT_EQ(rows().size(), 3u);  // row 1 is fixed too, but only one row is skipped
        EXPECT_EQ(rows()[0].at(0), QStringLiteral("r1c0"));
    }
}

// Row 0 is both the source of the headers and the first data row; an empty row-0 text gives
// "Col " and the column's number.
TEST_F(GridReportFeedTest, FlexGridRowZeroIsHeadersAndData)
{
    auto m = model(4, 3);
    m->item(0, 1)->setText(QString());
    ItemModelGrid grid(*m);
    ASSERT_TRUE(GridReportFeed::addFlexGrid(report(), grid));
    EXPECT_EQ(gridHeaders(), (QStringList{"r0c0", "Col 1", "r0c2"}));
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[0], (QStringList{"r0c0", "", "r0c2"}));
    EXPECT_EQ(grid.Row(), 3);  // the current cell stays where the reading ended
    EXPECT_EQ(grid.Col(), 2);

    report().ResetReport();
    auto labelled = model(2, 2, {"Name", "Qty"});
    ItemModelGrid withHeader(*labelled);
    ASSERT_TRUE(GridReportFeed::addFlexGrid(report(), withHeader));
    EXPECT_EQ(gridHeaders(), (QStringList{"Name", "Qty"}));
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[0], (QStringList{"Name", "Qty"}));
}

// Cells give the text a view shows: numbers and dates in the locale's form, nothing for an empty
// cell, texts in any script as they are.
TEST_F(GridReportFeedTest, CellsGiveTheirDisplayText)
{
    QStandardItemModel m(1, 6);
    m.setItem(0, 0, new QStandardItem(QStringLiteral("漢字 \"x\"")));
    m.setItem(0, 5, new QStandardItem(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    auto* number = new QStandardItem;
    number->setData(1234.5, Qt::DisplayRole);
    m.setItem(0, 1, number);
    auto* date = new QStandardItem;
    date->setData(QDate(2024, 3, 5), Qt::DisplayRole);
    m.setItem(0, 2, date);
    auto* integer = new QStandardItem;
    integer->setData(qlonglong(-9007199254740993LL), Qt::DisplayRole);
    m.setItem(0, 3, integer);
    ItemModelGrid grid(m);
    ASSERT_TRUE(GridReportFeed::addGrid(report(), grid));
    EXPECT_EQ(rows()[0], (QStringList{"漢字 \"x\"", "1234.5", "3/5/2024", "-9007199254740993", "",
                                      QStringLiteral("a") + QChar(0) + QStringLiteral("b")}));
}

// A grid without data rows or without columns adds nothing at all, so no column or row of it is
// left for the next report.
TEST_F(GridReportFeedTest, EmptyGridsAddNothing)
{
    auto none = model(0, 3);
    auto headerOnly = model(0, 3, {"A", "B", "C"});
    auto noColumns = model(0, 0);
    noColumns->setRowCount(3);
    auto oneFixedRow = model(1, 2);
    for (QStandardItemModel* m : {none.get(), headerOnly.get(), noColumns.get()}) {
        ItemModelGrid grid(*m);
        EXPECT_FALSE(GridReportFeed::addGrid(report(), grid));
        EXPECT_FALSE(GridReportFeed::addFlexGrid(report(), grid)) ;
    }
    ItemModelGrid fixedOnly(*oneFixedRow, ItemModelGrid::HeaderRow::Hidden, 1);
    EXPECT_FALSE(GridReportFeed::addGrid(report(), fixedOnly));
    EXPECT_EQ(report().columnCount(), 0);
    EXPECT_TRUE(report().colRows.empty());
}

// ---- Data-bound grids over a query model ----------------------------------------------------

namespace {
class DataBoundGridTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        db_ = std::make_unique<SampleDatabase>(Backend::Sqlite);
    }
    void TearDown() override
    {
        db_.reset();
        ReportTest::TearDown();
    }
    std::unique_ptr<SampleDatabase> db_;
};
} // namespace

// Captions come from the model, "Col " and the number where one is empty; every row is read,
// also those the model had not fetched yet (SQLite results come in batches of 256).
TEST_F(DataBoundGridTest, CaptionsAndEveryRow)
{
    {
        QSqlQueryModel m;
        m.setQuery(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                  "SELECT i, 'row ' || i AS label, NULL AS empty FROM n"),
                   db_->database());
        ASSERT_FALSE(m.lastError().isValid()) << m.lastError().text().toStdString();
        ASSERT_TRUE(m.canFetchMore());  // not all fetched yet
        m.setHeaderData(0, Qt::Horizontal, QStringLiteral("Number"));
        m.setHeaderData(2, Qt::Horizontal, QString());
        ASSERT_TRUE(GridReportFeed::addDataBoundGrid(report(), m));
    }
    EXPECT_EQ(gridHeaders(), (QStringList{"Number", "label", "Col 2"}));
    ASSERT_EQ(rows().size(), 600u);
    EXPECT_EQ(rows()[0], (QStringList{"1", "row 1", ""}));
    EXPECT_EQ(rows()[599], (QStringList{"600", "row 600", ""}));
}

TEST_F(DataBoundGridTest, AnEmptyModelAddsNothingAndAFailedQueryIsAnError)
{
    QSqlQueryModel empty;
    empty.setQuery(QStringLiteral("SELECT * FROM sales WHERE id < 0"), db_->database());
    EXPECT_FALSE(GridReportFeed::addDataBoundGrid(report(), empty));
    EXPECT_EQ(report().columnCount(), 0);

    QSqlQueryModel failed;
    failed.setQuery(QStringLiteral("SELECT * FROM missing_table"), db_->database());
    try {
        GridReportFeed::addDataBoundGrid(report(), failed);
        FAIL() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 440);
        EXPECT_TRUE(e.description().contains(QStringLiteral("no such table: missing_table")))
            << e.description().toStdString();
    }
}
