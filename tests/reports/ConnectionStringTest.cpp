// The connection string a person types: what it accepts, how it refuses, and that a password
// never shows.
#include "reports/ReportSourcesTestSupport.h"

#include "reports/sources/ConnectionString.h"
#include "reports/sources/ScopedSqlConnection.h"
#include "reports/sources/SqlReportFeed.h"

#include <QDebug>
#include <QLoggingCategory>

using namespace quireline;

// Each case gives the text and the value expected in every field; a key absent from the text
// leaves its field empty and the port unset. The driver name is upper-cased, while other values
// keep their case. Blanks around keys and values are dropped but inner blanks stay ("my
// sales.db"). A quoted value keeps ";" and blanks, and "" inside quotes is one quote, so "a;b""c "
// gives a;b"c with its trailing blank. Empty entries and an empty Host are accepted.
TEST(ConnectionString, ReadsEntriesInAnyCaseWithQuotesAndBlanks)
{
    struct Case {
        QString text;
        QString driver, host;
        std::optional<int> port;
        QString database, user, password, options;
    };
    const Case cases[] = {
        {"Driver=QSQLITE;Database=sales.db", "QSQLITE", "", std::nullopt, "sales.db", "", "", ""},
        {"Driver=QPSQL;Host=localhost;Port=5432;Database=shop;User=me;Password=secret;Options=connect_timeout=5",
         "QPSQL", "localhost", 5432, "shop", "me", "secret", "connect_timeout=5"},
        {"driver=qpsql;HOST=db.example;pOrT=1", "QPSQL", "db.example", 1, "", "", "", ""},
        {"  Driver = QSQLITE ;  Database =  my sales.db  ; ", "QSQLITE", "", std::nullopt, "my sales.db", "", "", ""},
        {"Driver=QPSQL;Password=\"a;b\"\"c \";User=\"\"", "QPSQL", "", std::nullopt, "", "", "a;b\"c ", ""},
        {"Driver=QPSQL;Options=\"connect_timeout=5;sslmode=disable\"", "QPSQL", "", std::nullopt, "", "", "",
         "connect_timeout=5;sslmode=disable"},
        {"Driver=QPSQL;Host=;Port=65535;;", "QPSQL", "", 65535, "", "", "", ""},
        {"Driver=QSQLITE;Database=Ελληνικά/名前.db", "QSQLITE", "", std::nullopt, "Ελληνικά/名前.db", "", "", ""},
    };
    for (const Case& c : cases) {
        // Every failed expectation in this loop is tagged with the text under test.
        SCOPED_TRACE(c.text.toStdString());
        const ConnectionString parsed = ConnectionString::parse(c.text);
        EXPECT_EQ(parsed.driver, c.driver);
        EXPECT_EQ(parsed.host, c.host);
        EXPECT_EQ(parsed.port, c.port);
        EXPECT_EQ(parsed.database, c.database);
        EXPECT_EQ(parsed.user, c.user);
        EXPECT_EQ(parsed.password, c.password);
        EXPECT_EQ(parsed.options, c.options);
    }
}

// Positions are one-based character offsets. "Driver=QSQLITE;" is 15 characters, so "Hots" starts
// at 16. In " =x" the blank is 16 and the "=" is 17. In the duplicate case, "database=a;" fills 16
// to 26, so "DATABASE" is at 27.
TEST(ConnectionString, RefusesMalformedTextNamingTheKeyOrPosition)
{
    struct Case {
        QString text;
        QString description;
    };
    const QString known = QStringLiteral("(known keys: Driver, Host, Port, Database, User, Password, Options)");
    const Case cases[] = {
        {"", "Driver is missing (for example Driver=QSQLITE)"},
        {"Database=sales.db", "Driver is missing (for example Driver=QSQLITE)"},
        {"Driver=;Database=x", "Driver is missing (for example Driver=QSQLITE)"},
        {"Driver=QSQLITE;Hots=x", "unknown key \"Hots\" at position 16 " + known},
        {"Driver=QSQLITE;Database", "the entry at position 16 has no \"=\""},
        {"Driver=QSQLITE; =x", "the entry at position 17 has no key before \"=\""},
        {"Driver=QSQLITE;database=a;DATABASE=b", "Database is given twice (positions 16 and 27)"},
        {"Driver=QPSQL;User=\"me", "the quoted value of User that starts at position 19 has no closing quote"},
        {"Driver=QPSQL;User=\"me\"x;Host=h", "unexpected text at position 23 after the closing quote of User"},
        {"Driver=QPSQL;User=m\"e",
         "a double quote at position 20 inside the unquoted value of User (quote the whole value and write a "
         "quote inside it as \"\")"},
        {"Driver=QPSQL;Port=0", "Port \"0\" is not a number from 1 to 65535"},
        {"Driver=QPSQL;Port=65536", "Port \"65536\" is not a number from 1 to 65535"},
        {"Driver=QPSQL;Port=+5", "Port \"+5\" is not a number from 1 to 65535"},
        {"Driver=QPSQL;Port=five", "Port \"five\" is not a number from 1 to 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            ConnectionString::parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const AutomationError& e) {
            // Every refusal carries the same error number and source, and its description always
            // starts with "Connection string: ".
            EXPECT_EQ(e.number(), ConnectionString::kInvalidConnectionString);
            EXPECT_EQ(e.source(), QStringLiteral("ConnectionString"));
            EXPECT_EQ(e.description(), QStringLiteral("Connection string: ") + c.description);
        }
    }
}

// The driver is checked against the installed Qt SQL drivers while parsing, and the message lists
// them; QSQLITE must be there because the other tests open SQLite.
TEST(ConnectionString, RefusesADriverQtDoesNotHave)
{
    try {
        ConnectionString::parse(QStringLiteral("Driver=QNOSUCHDB;Database=x"));
        FAIL() << "accepted";
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.description().startsWith(
            QStringLiteral("Connection string: the driver \"QNOSUCHDB\" is not installed (installed: ")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("QSQLITE")));
    }
}

// The password shows in no error, description or debug print, even when it was typed wrongly
// (a ";" without quotes splits it into what looks like a further entry).
TEST(ConnectionString, NeverShowsThePassword)
{
    const QString secret = QStringLiteral("Tr0ub4dor");
    // Each text is refused at the spot where the message would otherwise quote a key, an entry or
    // a value that holds the password or a piece of it.
    const QString texts[] = {
        "Driver=QPSQL;Password=" + secret + ";" + secret + "=1",  // a piece of a password as a key
        "Driver=QPSQL;Password=ab;" + secret,                       // as an entry without "="
        "Driver=QPSQL;Password=\"" + secret,                        // unterminated
        "Driver=QPSQL;Password=\"" + secret + "\"" + secret,        // text after the quote
        "Driver=QPSQL;Password=" + secret + "\"",                   // a quote inside
        "Driver=QPSQL;Password=" + secret + ";Password=" + secret,  // twice
        "Driver=QNOSUCHDB;Password=" + secret,
    };
    for (const QString& text : texts) {
        try {
            ConnectionString::parse(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const AutomationError& e) {
            EXPECT_FALSE(e.description().contains(secret)) << e.description().toStdString();
            // The message is checked both as the description and as what(), since either may reach
            // a log.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
        }
    }
    const ConnectionString c = ConnectionString::parse("Driver=QPSQL;Host=h;Port=7;User=me;Password=" + secret);
    // describe() shows only "***" for the password, whatever its value, and the debug print wraps
    // the same text in "ConnectionString(...)".
    EXPECT_EQ(c.describe(), QStringLiteral("QPSQL host=h port=7 user=me password=***"));
    QString printed;
    QDebug(&printed) << c;
    EXPECT_EQ(printed.trimmed(), QStringLiteral("ConnectionString(QPSQL host=h port=7 user=me password=***)"));
    // withoutSecret replaces the secret inside a message with "***", for driver messages that may
    // repeat it.
    EXPECT_EQ(ScopedSqlConnection::withoutSecret("failed for " + secret + "!", secret), QStringLiteral("failed for ***!"));
}

// SQLite accepts any password and logs the connection it opens: the log has no password.
TEST(ConnectionString, OpeningLogsNoPasswordAndRemovesTheConnection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("log.db"));
    {
        // The file is created through a separate connection first, because opening for a report
        // never creates one. The block ends before removeDatabase so that no QSqlDatabase copy
        // still refers to the connection; otherwise Qt warns that it is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make-log-db"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make-log-db"));
    // This snapshot lets the test check that the scope removes its own connection when it is
    // destroyed.
    const QStringList before = QSqlDatabase::connectionNames();
    // Debug output of the category must be on for the opening to be logged; the rules are reset
    // afterwards so that later tests are not affected.
    QLoggingCategory::setFilterRules(QStringLiteral("quireline.reports.sql.debug=true"));
    MessageCatcher catcher;
    {
        const ScopedSqlConnection scope(
            ConnectionString::parse(QStringLiteral("Driver=QSQLITE;Database=\"%1\";Password=hunter2").arg(file)));
        EXPECT_TRUE(scope.database().isOpen());
        EXPECT_TRUE(scope.connectionName().startsWith(QStringLiteral("quireline-report-")));
        EXPECT_TRUE(QSqlDatabase::connectionNames().contains(scope.connectionName()));
    }
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    EXPECT_TRUE(catcher.all().contains(QStringLiteral("password=***"))) << catcher.all().toStdString();
    EXPECT_FALSE(catcher.all().contains(QStringLiteral("hunter2")));
    // Qt's "still in use" warning would mean the connection was removed while a handle to it still
    // existed.
    EXPECT_FALSE(catcher.all().contains(QStringLiteral("still in use")));
}

// A report never creates a database file: a name that points nowhere is an error.
TEST(ConnectionString, AMissingSqliteFileIsNotCreated)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typo.db"));
    const QStringList before = QSqlDatabase::connectionNames();
    try {
        // The path is quoted so that any blanks or ";" in the temporary directory's name do not
        // split the entry.
        ScopedSqlConnection scope(ConnectionString::parse(QStringLiteral("Driver=QSQLITE;Database=\"%1\"").arg(file)));
        FAIL() << "opened";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), ScopedSqlConnection::kDatabaseError);
        EXPECT_EQ(e.description(), QStringLiteral("the database file \"%1\" does not exist").arg(file));
    }
    // A failed open must neither create the file nor leave a registered connection behind.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}
