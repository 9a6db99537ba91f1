// The report members of Preview over a database and over grids: the report is laid out on the
// document and shown, the window's guard holds them back.
#include "reports/ReportSourcesTestSupport.h"

#include <quireline/Preview.h>

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>

using namespace quireline;

namespace {

class PreviewDataSourcesTest : public ReportTest {
protected:
    // The texts the report printed, in recording order, one line each (a row is one text).
    static QString texts()
    {
        // Only records with an empty kind are kept, joined by newlines, so a header written as
        // separate texts shows as "\nid\nname\n".
        QStringList out;
        for (const SeenRecord& r : records())
            if (r.kind.isEmpty())
                out << r.text;
        return out.join(u'\n');
    }
};

TEST_F(PreviewDataSourcesTest, QueryMembersLayTheReportOut)
{
    SampleDatabase db(Backend::Sqlite);
    const QString query = QStringLiteral("SELECT id, name FROM sales ORDER BY id");
    // All three members run the same query, so one check fits them all. Each row is a single text
    // with the name set after blanks, as in "3       漢字かな".
    const auto check = [&](const char* member) {
        const QString seen = texts();
        EXPECT_TRUE(seen.contains(QStringLiteral("\nid\nname\n"))) << member << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("3       漢字かな"))) << member << seen.toStdString();
        // After showing, the definition is emptied, so the next Preview starts from no columns.
        EXPECT_TRUE(report().colColumns.empty()) << member;  // shown, and the definition emptied
    };
    {
        Preview p;
        p.ReportQuery(db.database(), query);
        check("ReportQuery");
    }
    {
        Preview p;
        // This member gets a connection string rather than a database, so it opens its own
        // connection.
        p.Report_ADOQuery(db.connectionString(), query);
        check("ReportADOQuery");
    }
    {
        Preview p;
        QSqlQuery host(db.database());
        ASSERT_TRUE(host.exec(query));
        p.ReportADORecordset(host);
        check("ReportADORecordset");
    }
}

TEST_F(PreviewDataSourcesTest, QueryErrorsComeFromReportQueryWithTheDatabasesReason)
{
    SampleDatabase db(Backend::Sqlite);
    Preview p;
    try {
        p.ReportQuery(db.database(), QStringLiteral("SELECT nothing FROM nowhere"));
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Report_Query"));
        // The description has the member's prefix twice, followed by SQLite's own reason.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Print Preview error Print Preview error in bas_Report_Query ")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("syntax error"))) << e.description().toStdString();
    }
    // The failure leaves the preview's Count at 0.
    EXPECT_EQ(p.Count(), 0);
}

TEST_F(PreviewDataSourcesTest, GridMembersReadTheirHeaderRows)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Price")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("tea")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("2.50")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("cake")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("3.10")));
    {
        Preview p;
        p.GridPreview(model);
        const QString seen = texts();
        EXPECT_TRUE(seen.contains(QStringLiteral("\nItem\nPrice\n"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("cake"))) << seen.toStdString();
        // GridPreview takes the names from the model's header labels, so "tea" is printed only
        // once, as data.
        EXPECT_EQ(seen.count(QStringLiteral("tea")), 1);
    }
    {
        // The flexible grid takes its first row for the names and prints it as data too.
        Preview p;
        p.MSFlexGridPreview(model);
        const QString seen = texts();
        EXPECT_EQ(seen.count(QStringLiteral("tea")), 2) << seen.toStdString();
        // The names here are "tea" and "2.50" from row 0, not the header labels, and that row is
        // printed again as data.
        EXPECT_TRUE(seen.contains(QStringLiteral("\ntea\n2.50\n"))) << seen.toStdString();
    }
    {
        SampleDatabase db(Backend::Sqlite);
        QSqlQueryModel query;
        query.setQuery(QStringLiteral("SELECT id, name FROM sales ORDER BY id"), db.database());
        Preview p;
        p.DBGridPreview(query);
        EXPECT_TRUE(texts().contains(QStringLiteral("\nid\nname\n")));
    }
}

TEST_F(PreviewDataSourcesTest, NothingHappensWhileTheWindowIsShown)
{
    SampleDatabase db(Backend::Sqlite);
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("cell")));
    Preview p;
    // With the window marked visible, every report member returns without laying anything out or
    // changing the definition.
    component().window.visible = true;
    p.ReportQuery(db.database(), QStringLiteral("SELECT id FROM sales"));
    p.GridPreview(model);
    p.MSFlexGridPreview(model);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_TRUE(report().colColumns.empty());
}

} // namespace
