// Queries and recordsets into the report definition, on SQLite and on a real PostgreSQL server.
#include "reports/ReportSourcesTestSupport.h"

#include "reports/sources/SqlReportFeed.h"

#include <quireline/Enums.h>

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

using namespace quireline;

namespace {

const QString kSelectAll = QStringLiteral("SELECT id, name, qty, price, ratio, sold, stamp, note FROM sales ORDER BY id");

QStringList queryHeaders()
{
    QStringList out;
    for (const ReportColumn& c : ComponentState::current().report().colColumns)
        out << c.sHeader;
    return out;
}

QStringList rowValues(size_t row)
{
    return ComponentState::current().report().colRows.at(row).colData;
}

class SqlReportFeedTest : public ReportTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (GetParam() == Backend::Postgres)
            QUIRELINE_REQUIRE_POSTGRES();
        db_ = std::make_unique<SampleDatabase>(GetParam());
    }
    void TearDown() override
    {
        db_.reset();
        ReportTest::TearDown();
    }
    bool postgres() const { return GetParam() == Backend::Postgres; }
    QSqlDatabase database() const { return db_->database(); }

    std::unique_ptr<SampleDatabase> db_;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace

// Every kind of value becomes the text the report expects: NULL an empty cell, integers with
// every digit, decimals in the general number form, dates in the locale's form where the
// database has a date type (SQLite keeps dates as the texts they were stored as), texts as they
// are whatever their script or quotes.
TEST_P(SqlReportFeedTest, ValuesBecomeCellTexts)
{
    EXPECT_EQ(SqlReportFeed::addQuery(report(), database(), kSelectAll), 3);
    EXPECT_EQ(queryHeaders(), (QStringList{"id", "name", "qty", "price", "ratio", "sold", "stamp", "note"}));
    for (const ReportColumn& c : report().colColumns) {
        EXPECT_EQ(c.sFormat, QString());
        EXPECT_EQ(c.nColType, prString);
        EXPECT_TRUE(c.bVisible);
        EXPECT_EQ(c.nAlign, prLeft);
    }
    const QString date1 = postgres() ? QStringLiteral("3/5/2024") : QStringLiteral("2024-03-05");
    const QString date3 = postgres() ? QStringLiteral("2/29/2000") : QStringLiteral("2000-02-29");
    const QString stamp1 = postgres() ? QStringLiteral("3/5/2024 2:30:15 PM") : QStringLiteral("2024-03-05 14:30:15");
    const QString stamp2 = postgres() ? QStringLiteral("12/31/1999 11:59:59 PM") : QStringLiteral("1999-12-31 23:59:59");
    ASSERT_EQ(report().colRows.size(), 3u);
    EXPECT_EQ(rowValues(0), (QStringList{"1", "Ελληνικά \"quoted\"", "3", "12.5", "0.25", date1, stamp1, ""}));
    EXPECT_EQ(rowValues(1),
              (QStringList{"2", "עברית it's", "-9007199254740993", "-1234567.05", "", "", stamp2, "x;y"}));
    EXPECT_EQ(rowValues(2), (QStringList{"3", "漢字かな", "9007199254740993", "0", "1.5E-07", date3, "", ""}));
    // Widths follow the values: "-9007199254740993" (17) + 2 blanks.
    EXPECT_EQ(report().column(3)->nWidth, 19);
}

TEST_P(SqlReportFeedTest, FieldNamesInAnyScriptBecomeHeaders)
{
    SqlReportFeed::addQuery(report(), database(),
                            QStringLiteral("SELECT id AS \"Αριθμός\", name AS \"名前\", note AS \"הערה\" FROM sales "
                                           "WHERE id = 1"));
    EXPECT_EQ(queryHeaders(), (QStringList{"Αριθμός", "名前", "הערה"}));
    EXPECT_EQ(rowValues(0), (QStringList{"1", "Ελληνικά \"quoted\"", ""}));
}

TEST_P(SqlReportFeedTest, AnEmptyResultDefinesNoColumn)
{
    report().AddColumnDefinition(QStringLiteral("Host"), QString(), prString, true, prLeft);
    EXPECT_EQ(SqlReportFeed::addQuery(report(), database(), QStringLiteral("SELECT * FROM sales WHERE id < 0")), 0);
    EXPECT_EQ(queryHeaders(), QStringList{"Host"});
    EXPECT_TRUE(report().colRows.empty());
}

// The fields come after the host's columns; the row values fill the columns from the first, so
// the host's first column (with its format) gets the first field.
TEST_P(SqlReportFeedTest, FieldsComeAfterTheHostsColumns)
{
    report().AddColumnDefinition(QStringLiteral("Amount"), QStringLiteral("0.00"), prNumeric, true, prRight);
    SqlReportFeed::addQuery(report(), database(), QStringLiteral("SELECT price, name FROM sales ORDER BY id"));
    EXPECT_EQ(queryHeaders(), (QStringList{"Amount", "price", "name"}));
    EXPECT_EQ(rowValues(0), (QStringList{"12.50", "Ελληνικά \"quoted\""}));
    EXPECT_EQ(rowValues(1), (QStringList{"-1234567.05", "עברית it's"}));
    EXPECT_EQ(rowValues(2), (QStringList{"0.00", "漢字かな"}));
}

TEST_P(SqlReportFeedTest, ConnectionStringQueriesOpenAndRemoveTheirConnection)
{
    const QStringList before = QSqlDatabase::connectionNames();
    MessageCatcher catcher;
    EXPECT_EQ(SqlReportFeed::addConnectionQuery(report(), db_->connectionString(), kSelectAll), 3);
    EXPECT_EQ(rowValues(2).at(1), QStringLiteral("漢字かな"));
    // A failing query and a failing open leave no connection behind either.
    EXPECT_THROW(SqlReportFeed::addConnectionQuery(report(), db_->connectionString(), QStringLiteral("SELECT * FROM nowhere")),
                 AutomationError);
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    EXPECT_FALSE(catcher.all().contains(QStringLiteral("still in use"))) << catcher.all().toStdString();
}

TEST_P(SqlReportFeedTest, FailuresCarryTheDatabasesOwnText)
{
    try {
        SqlReportFeed::addQuery(report(), database(), QStringLiteral("SELECT * FROM missing_table"));
        FAIL() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), SqlReportFeed::kDatabaseError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("missing_table"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(postgres() ? QStringLiteral("does not exist")
                                                        : QStringLiteral("no such table")))
            << e.description().toStdString();
    }
    // A statement that returns no result set is not a report.
    try {
        SqlReportFeed::addQuery(report(), database(), QStringLiteral("UPDATE sales SET qty = qty WHERE id = 1"));
        FAIL() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), SqlReportFeed::kDatabaseError);
        EXPECT_EQ(e.description(), QStringLiteral("the statement returned no result set"));
    }
    EXPECT_EQ(report().columnCount(), 0);
}

TEST_P(SqlReportFeedTest, ClosedDatabasesAndInactiveQueriesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    QSqlQuery notRun(database());
    const Case cases[] = {
        {"invalid database", [&] { SqlReportFeed::addQuery(report(), QSqlDatabase(), QStringLiteral("SELECT 1")); }},
        {"closed database",
         [&] {
             QSqlDatabase closed = QSqlDatabase::cloneDatabase(database(), QStringLiteral("closed-clone"));
             SqlReportFeed::addQuery(report(), closed, QStringLiteral("SELECT 1"));
         }},
        {"query not run", [&] { SqlReportFeed::addRecords(report(), notRun); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": raised nothing";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), SqlReportFeed::kInvalidArgument) << c.name;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("closed-clone"));
}

// A query that was executed and not moved is read from its first row; one the host moved onto a
// row is read from that row on; one past its last row gives nothing. The query ends past its
// last row.
TEST_P(SqlReportFeedTest, RecordsAreReadFromTheCurrentRow)
{
    struct Case {
        const char* name;
        bool forwardOnly;
        int moves;  ///< next() calls before the report reads; -1 for seek to the second row
        int64_t rows;
        QString firstName;
    };
    const Case cases[] = {
        {"fresh", false, 0, 3, QStringLiteral("Ελληνικά \"quoted\"")},
        {"fresh forward-only", true, 0, 3, QStringLiteral("Ελληνικά \"quoted\"")},
        {"on row 1", true, 1, 3, QStringLiteral("Ελληνικά \"quoted\"")},
        {"on row 2", true, 2, 2, QStringLiteral("עברית it's")},
        {"seek to row 2", false, -1, 2, QStringLiteral("עברית it's")},
        {"on row 3", false, 3, 1, QStringLiteral("漢字かな")},
        {"past the end", true, 4, 0, QString()},
    };
    for (const Case& c : cases) {
        report().ResetReport();
        QSqlQuery q(database());
        q.setForwardOnly(c.forwardOnly);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, name FROM sales ORDER BY id")));
        if (c.moves < 0) {
            ASSERT_TRUE(q.seek(1));
        }
        for (int i = 0; i < c.moves; ++i)
            q.next();
        EXPECT_EQ(SqlReportFeed::addRecords(report(), q), c.rows) << c.name;
        EXPECT_EQ(report().columnCount(), c.rows > 0 ? 2 : 0) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(rowValues(0).at(1), c.firstName) << c.name;
        }
        EXPECT_FALSE(q.isValid()) << c.name;
        EXPECT_TRUE(q.isActive()) << c.name;  // still the host's, open
    }
}

// SQLite texts may hold NUL characters: such a value stays one cell, and the values after it stay
// in their columns.
using SqliteFeedTest = ReportTest;

TEST_F(SqliteFeedTest, TextsWithNulStayInTheirCell)
{
    SampleDatabase db(Backend::Sqlite);
    SqlReportFeed::addQuery(report(), db.database(), QStringLiteral("SELECT 'a' || char(0) || 'b' AS t, 'next' AS n"));
    ASSERT_EQ(report().colRows.size(), 1u);
    EXPECT_EQ(rowValues(0), (QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("next")}));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqlReportFeedTest, ::testing::Values(Backend::Sqlite), backendName);
INSTANTIATE_TEST_SUITE_P(Postgres, SqlReportFeedTest, ::testing::Values(Backend::Postgres), backendName);

// ---- PostgreSQL only ------------------------------------------------------------------------

namespace {
class PostgresFeedTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        QUIRELINE_REQUIRE_POSTGRES();
        db_ = std::make_unique<SampleDatabase>(Backend::Postgres);
    }
    void TearDown() override
    {
        db_.reset();
        ReportTest::TearDown();
    }
    std::unique_ptr<SampleDatabase> db_;
};
} // namespace

// NUMERIC values keep every digit, written with the locale's separator.
TEST_F(PostgresFeedTest, ExactDecimalsKeepEveryDigit)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SqlReportFeed::addQuery(report(), db_->database(),
                            QStringLiteral("SELECT 123456789012345678.125::numeric, -0.000001::numeric(12,6), "
                                           "100::numeric(10,2), 'NaN'::numeric, 2.5::float8"));
    EXPECT_EQ(rowValues(0), (QStringList{"123456789012345678,125", "-0,000001", "100", "NaN", "2,5"}));
}

// The server ends the session while rows are still coming: the read fails with the server's
// reason instead of ending as a short report.
TEST_F(PostgresFeedTest, AConnectionLostDuringTheReadIsAnError)
{
    try {
        SqlReportFeed::addQuery(report(), db_->database(),
                                QStringLiteral("SELECT g, CASE WHEN g = 5000 THEN pg_terminate_backend(pg_backend_pid()) "
                                               "END FROM generate_series(1, 100000) AS g"));
        FAIL() << "raised nothing; rows read: " << report().colRows.size();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), SqlReportFeed::kDatabaseError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("terminating connection"))) << e.description().toStdString();
    }
    EXPECT_LT(report().colRows.size(), 100000u);
}

// The host's own recordset loses its connection to another session's pg_terminate_backend
// between the host's exec() and the report's read.
TEST_F(PostgresFeedTest, ARecordsetWhoseSessionWasTerminatedIsAnError)
{
    QSqlDatabase host = db_->database();
    QSqlQuery pid(host);
    ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const int backend = pid.value(0).toInt();
    pid.finish();
    QSqlQuery rows(host);
    rows.setForwardOnly(true);
    ASSERT_TRUE(rows.exec(QStringLiteral("SELECT g, repeat('x', 100) FROM generate_series(1, 1000000) AS g")));

    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(host, QStringLiteral("second-session"));
        ASSERT_TRUE(other.open());
        QSqlQuery kill(other);
        ASSERT_TRUE(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));
        for (int i = 0; i < 200; ++i) {  // until the session is gone
            QSqlQuery alive(other);
            ASSERT_TRUE(alive.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(backend)));
            if (alive.next() && alive.value(0).toInt() == 0)
                break;
            QThread::msleep(20);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("second-session"));
    try {
        SqlReportFeed::addRecords(report(), rows);
        FAIL() << "raised nothing; rows read: " << report().colRows.size();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), SqlReportFeed::kDatabaseError);
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_LT(report().colRows.size(), 1000000u);
}

// Over loopback TCP the test server asks for a password: the right one works, a wrong one fails
// with the server's reason, and the password is in no error text or log line.
TEST_F(PostgresFeedTest, PasswordsOpenConnectionsAndAreNeverShown)
{
    const PostgresServer& pg = *PostgresServer::get();
    QLoggingCategory::setFilterRules(QStringLiteral("quireline.reports.sql.debug=true"));
    MessageCatcher catcher;
    const QString base = QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=%2;User=%3;Password=")
                             .arg(pg.port)
                             .arg(pg.database, pg.passwordUser);
    EXPECT_EQ(SqlReportFeed::addConnectionQuery(report(), base + pg.password, QStringLiteral("SELECT current_user")), 1);
    EXPECT_EQ(rowValues(0), QStringList{pg.passwordUser});

    const QString wrong = QStringLiteral("\"not-") + pg.password + QStringLiteral(";x\"");
    try {
        SqlReportFeed::addConnectionQuery(report(), base + wrong, QStringLiteral("SELECT 1"));
        FAIL() << "raised nothing";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), SqlReportFeed::kDatabaseError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("password authentication failed")))
            << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(pg.password));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(pg.password));
    }
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(catcher.all().contains(QStringLiteral("password=***"))) << catcher.all().toStdString();
    EXPECT_FALSE(catcher.all().contains(pg.password)) << catcher.all().toStdString();
}
