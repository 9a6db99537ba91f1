#pragma once
#include <QSqlDatabase>
#include <QString>

namespace quireline {

class ConnectionString;

/// A database connection opened for one report and closed again: it lives under a connection
/// name of its own ("quireline-report-" and a number), which is removed when the object goes.
/// Queries on database() must be gone before this object is.
class ScopedSqlConnection {
public:
    /// The automation error number of a failure reported by the database.
    static constexpr int kDatabaseError = 440;

    /// Opens the connection. Raises AutomationError kDatabaseError from "ScopedSqlConnection"
    /// with the database's own error text when it cannot be opened, and for a QSQLITE database
    /// file that does not exist (it is not created). The password never appears in the error.
    explicit ScopedSqlConnection(const ConnectionString& connection);
    ~ScopedSqlConnection();
    ScopedSqlConnection(const ScopedSqlConnection&) = delete;
    ScopedSqlConnection& operator=(const ScopedSqlConnection&) = delete;

    const QSqlDatabase& database() const { return database_; }
    const QString& connectionName() const { return name_; }

    /// `text` with every occurrence of `secret` replaced by "***" (nothing for an empty secret):
    /// what a driver's error text becomes before it is shown.
    static QString withoutSecret(QString text, const QString& secret);

private:
    void release();

    QString name_;
    QSqlDatabase database_;
};

} // namespace quireline
