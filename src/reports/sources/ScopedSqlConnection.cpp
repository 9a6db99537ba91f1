/*
 * Opens a uniquely named Qt SQL connection from a parsed connection string and removes it again
 * when the object is destroyed or when opening fails. A missing SQLite file is refused before any
 * connection is registered, so the driver never creates an empty file. Error texts pass through
 * withoutSecret so that the password is masked.
 */
#include "reports/sources/ScopedSqlConnection.h"

#include "reports/sources/ConnectionString.h"
#include "reports/sources/SqlErrorText.h"

#include <quireline/AutomationError.h>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <atomic>

namespace quireline {

Q_LOGGING_CATEGORY(lcReportSql, "quireline.reports.sql", QtWarningMsg)

namespace {

QString uniqueName()
{
    static std::atomic<quint64> counter{0};
    // Pre-increment makes the first name end in 1; the atomic keeps names distinct across threads.
    return QStringLiteral("quireline-report-%1").arg(++counter);
}

// An SQLite "database" that names a file rather than memory or a URI the driver reads itself.
bool namesMissingSqliteFile(const ConnectionString& c)
{
    if (c.driver != QLatin1String("QSQLITE") || c.database.isEmpty() || c.database == QLatin1String(":memory:"))
        return false;
    if (c.options.contains(QLatin1String("QSQLITE_OPEN_URI")))
        return false;
    // Only an existing regular file passes; a directory or a missing path counts as missing.
    return !QFileInfo(c.database).isFile();
}

} // namespace

ScopedSqlConnection::ScopedSqlConnection(const ConnectionString& c) : name_(uniqueName())
{
    const QString source = QStringLiteral("ScopedSqlConnection");
    if (namesMissingSqliteFile(c))
        throw AutomationError(kDatabaseError, source,
                              QStringLiteral("the database file \"%1\" does not exist").arg(c.database));
    database_ = QSqlDatabase::addDatabase(c.driver, name_);
    database_.setHostName(c.host);
    if (c.port)
        database_.setPort(*c.port);
    database_.setDatabaseName(c.database);
    database_.setUserName(c.user);
    database_.setPassword(c.password);
    database_.setConnectOptions(c.options);
    qCDebug(lcReportSql) << "opening" << name_ << c;
    if (!database_.open()) {
        const QString reason = withoutSecret(SqlErrorText::of(database_.lastError()), c.password);
        qCDebug(lcReportSql) << "could not open" << name_ << c << reason;
        // The destructor does not run for a constructor that throws, so the registered name is
        // removed here.
        release();
        throw AutomationError(kDatabaseError, source, reason);
    }
}

ScopedSqlConnection::~ScopedSqlConnection()
{
    qCDebug(lcReportSql) << "closing" << name_;
    release();
}

void ScopedSqlConnection::release()
{
    database_.close();
    database_ = QSqlDatabase();  // the last handle goes before the name is removed
    QSqlDatabase::removeDatabase(name_);
}

QString ScopedSqlConnection::withoutSecret(QString text, const QString& secret)
{
    // An empty secret leaves the text unchanged.
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

} // namespace quireline
