// The report members that read a data source and show the report in one call: what they show,
// the errors they raise, and that a failure leaves the definition as the host had it.
#include "reports/ReportSourcesTestSupport.h"

#include "preview/DocumentOutput.h"
#include "reports/ReportBuilder.h"
#include "reports/sources/ItemModelGrid.h"
#include "reports/sources/ReportDataSources.h"

#include <quireline/Enums.h>
#include <quireline/Preview.h>

#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <map>

using namespace quireline;

namespace {

class ReportDataSourcesTest : public ReportTest {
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

    /// Hooks that show the report as Preview does for the query members (output 0) and note the
    /// busy pointer's changes.
    ReportDataSources::Hooks showing()
    {
        ReportDataSources::Hooks hooks;
        hooks.showReport = [] {
            ComponentState& c = ComponentState::current();
            ReportBuilder::PreviewReport(c.report(), c.engine(), [&c] {
                OutputRequest request;
                request.code = prOTDefault;
                request.paperBin = prBNAuto;
                DocumentOutput::end(c, request);
            });
        };
        hooks.busy = [this](bool busy) { busyChanges << busy; };
        return hooks;
    }
    /// Hooks that only note what the definition held when the report would be shown.
    ReportDataSources::Hooks noting()
    {
        ReportDataSources::Hooks hooks;
        hooks.showReport = [this] { shownRows << int(report().colRows.size()); };
        hooks.busy = [this](bool busy) { busyChanges << busy; };
        return hooks;
    }
    /// Host columns, rows and widths, for comparing before and after a call.
    static QStringList definition()
    {
        QStringList out;
        for (const ReportColumn& c : report().colColumns)
            out << QStringLiteral("%1/%2").arg(c.sHeader).arg(c.nWidth);
        for (const ReportRow& r : report().colRows)
            out << QStringLiteral("%1:").arg(r.nRow) + r.colData.join(u'|');
        return out;
    }

    std::unique_ptr<SampleDatabase> db_;
    QList<bool> busyChanges;
    QList<int> shownRows;
};

} // namespace

// Three fields and two rows give three left-aligned text columns headed by the field names, and
// two body lines, the null printed as an empty cell.
TEST_F(ReportDataSourcesTest, AQueryIsShownAsAReport)
{
    Preview host;  // a new document, as a host's object starts one
    ReportDataSources::ReportQuery(report(), db_->database(),
                                   QStringLiteral("SELECT id, name, note FROM sales WHERE id <= 2 ORDER BY id"), showing());
    EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(report().columnCount(), 0);  // shown, so emptied
    // The column names print bold on one line; every body line holds a row's cells, each as
    // wide as its column (header + 4 blanks, or the longest value + 2) and two blanks apart.
    std::map<int32_t, QStringList> boldLines;
    for (const SeenRecord& r : texts(0))
        if (r.bold)
            boldLines[r.y] << r.text;
    bool namesSeen = false;
    for (const auto& [y, line] : boldLines)
        namesSeen = namesSeen || line == QStringList{"id", "name", "note"};
    EXPECT_TRUE(namesSeen);
    const auto cell = [](const QString& v, int width) { return v.leftJustified(width + 2, u' '); };
    EXPECT_EQ(body(0), (QStringList{cell("1", 6) + cell("Ελληνικά \"quoted\"", 19) + cell("", 8),
                                    cell("2", 6) + cell("עברית it's", 19) + cell("x;y", 8)}));
}

TEST_F(ReportDataSourcesTest, AnEmptyResultShowsMissingColumnsDefinition)
{
    ReportDataSources::ReportADOQuery(report(), db_->connectionString(), QStringLiteral("SELECT * FROM sales WHERE id < 0"),
                                      showing());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: Missing columns definition")});
    EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
}

// The failure's number; first "Print Preview" with the member's module, then "Report_Query"
// with "Print Preview error " before that; the definition as it was; the busy pointer back.
TEST_F(ReportDataSourcesTest, QueryMemberErrorsAreRaisedInTwoSteps)
{
    struct Case {
        const char* name;
        std::function<void(const ReportDataSources::Hooks&)> call;
        int number;
        QString description;  ///< the start of the final description
    };
    const QString missing = QStringLiteral("SELECT * FROM missing_table");
    QSqlQuery inactive(db_->database());
    const Case cases[] = {
        {"ReportQuery",
         [&](const auto& hooks) { ReportDataSources::ReportQuery(report(), db_->database(), missing, hooks); }, 440,
         QStringLiteral("Print Preview error Print Preview error in bas_Report_Query no such table: missing_table")},
        {"ReportADOQuery",
         [&](const auto& hooks) { ReportDataSources::ReportADOQuery(report(), db_->connectionString(), missing, hooks); },
         440, QStringLiteral("Print Preview error Print Preview error in bas_ADO_Report_Query no such table: missing_table")},
        {"ReportADOQuery with a bad connection string",
         [&](const auto& hooks) { ReportDataSources::ReportADOQuery(report(), QStringLiteral("Database=x"), missing, hooks); },
         5,
         QStringLiteral("Print Preview error Print Preview error in bas_ADO_Report_Query Connection string: Driver is "
                        "missing")},
        {"ReportADORecordset",
         [&](const auto& hooks) { ReportDataSources::ReportADORecordset(report(), inactive, hooks); }, 5,
         QStringLiteral("Print Preview error Print Preview error in bas_ADO_Report_Recordset the query is not active")},
    };
    report().AddColumnDefinition(QStringLiteral("Host"), QString(), prString, true, prLeft);
    report().AddDataValues({QStringLiteral("kept")});
    const QStringList before = definition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        busyChanges.clear();
        try {
            c.call(noting());
            ADD_FAILURE() << "raised nothing";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), QStringLiteral("Report_Query"));
            EXPECT_TRUE(e.description().startsWith(c.description)) << e.description().toStdString();
        }
        EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
        EXPECT_EQ(definition(), before);
    }
    EXPECT_TRUE(shownRows.isEmpty());
}

// A failure while the report is laid out passes through both steps, and the rows the query
// added are gone again: the host's definition is as it was.
TEST_F(ReportDataSourcesTest, ALayoutFailurePassesThroughBothSteps)
{
    report().AddColumnDefinition(QStringLiteral("Group"), QString(), prString, true, prLeft);
    report().AddColumnDefinition(QStringLiteral("Year"), QStringLiteral("yyyy"), prNumeric, true, prLeft);
    report().AddCalculationDefinition(2, 1, prSum);  // a sum the column's format cannot show as a year
    report().AddSortColumn(1);
    report().AddDataValues({QStringLiteral("b"), QStringLiteral("1")});
    report().AddDataValues({QStringLiteral("a"), QStringLiteral("2")});
    QStringList before = definition();
    try {
        // The rows are sorted (the query's row among the host's) before the layout fails.
        ReportDataSources::ReportQuery(report(), db_->database(), QStringLiteral("SELECT 'a', 1e10"), showing());
        FAIL() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.source(), QStringLiteral("Report_Query"));
        EXPECT_EQ(e.description(), QStringLiteral("Print Preview error Print Preview error in bas_Report_Query Overflow"));
    }
    QStringList after = definition();
    before.sort();
    after.sort();
    EXPECT_EQ(after, before);
    EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
}

TEST_F(ReportDataSourcesTest, ARecordsetIsShownFromItsCurrentRow)
{
    QSqlQuery q(db_->database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, name FROM sales ORDER BY id")));
    ASSERT_TRUE(q.next() && q.next());
    ReportDataSources::ReportADORecordset(report(), q, noting());
    EXPECT_EQ(shownRows, QList<int>{2});
    EXPECT_FALSE(q.isValid());
}

// Grid members: an empty grid shows nothing; a failure is raised once from "Print Preview" with
// the member's name, and leaves the definition as it was.
TEST_F(ReportDataSourcesTest, GridMembersShowOrFailOnce)
{
    QStandardItemModel empty(0, 2);
    QStandardItemModel filled(2, 2);
    ItemModelGrid emptyGrid(empty);
    ReportDataSources::GridPreview(report(), emptyGrid, noting());
    ReportDataSources::MSFlexGridPreview(report(), emptyGrid, noting());
    QSqlQueryModel emptyQuery;
    emptyQuery.setQuery(QStringLiteral("SELECT * FROM sales WHERE id < 0"), db_->database());
    ReportDataSources::DBGridPreview(report(), emptyQuery, noting());
    EXPECT_TRUE(shownRows.isEmpty());

    ItemModelGrid grid(filled);
    ReportDataSources::GridPreview(report(), grid, noting());
    EXPECT_EQ(shownRows, QList<int>{2});
    report().ResetReport();

    QSqlQueryModel failed;
    failed.setQuery(QStringLiteral("SELECT * FROM missing_table"), db_->database());
    ReportDataSources::Hooks failing;
    failing.showReport = [] { throw AutomationError(6, QStringLiteral("ReportPreviewReport"), QStringLiteral("Print Preview error Overflow")); };
    struct Case {
        const char* member;
        std::function<void()> call;
        int number;
        QString description;
    };
    const Case cases[] = {
        {"GridPreview", [&] { ReportDataSources::GridPreview(report(), grid, failing); }, 6,
         QStringLiteral("Print Preview error in GridPreview Print Preview error Overflow")},
        {"MSFlexGridPreview", [&] { ReportDataSources::MSFlexGridPreview(report(), grid, failing); }, 6,
         QStringLiteral("Print Preview error in MSFlexGridPreview Print Preview error Overflow")},
        {"DBGridPreview", [&] { ReportDataSources::DBGridPreview(report(), failed, failing); }, 440,
         QStringLiteral("Print Preview error in DBGridPreview no such table: missing_table")},
    };
    report().AddColumnDefinition(QStringLiteral("Host"), QString(), prString, true, prLeft);
    report().AddDataValues({QStringLiteral("kept")});
    const QStringList before = definition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        try {
            c.call();
            ADD_FAILURE() << "raised nothing";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), QStringLiteral("Print Preview"));
            EXPECT_TRUE(e.description().startsWith(c.description)) << e.description().toStdString();
        }
        EXPECT_EQ(definition(), before);
    }
}
