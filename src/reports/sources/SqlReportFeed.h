#pragma once
#include "reports/sources/ScopedSqlConnection.h"

#include <QString>
#include <cstdint>

class QSqlDatabase;
class QSqlQuery;

namespace quireline {

class ReportDefinition;

/// Fills a report definition from a database query: one column per field of the result, after
/// the columns already defined, headed by the field's name (no format, text, visible, left
/// aligned), and one row per record with each field's value as text (ReportCellText: a null is
/// an empty cell; numbers and dates in the locale's general form; exact decimals keep every
/// digit). A result without rows defines no column and adds no row. Queries run exactly as
/// given: nothing is added to their text. Rows go to the definition as lists of values
/// (ReportDefinition::AddDataValues, what AddDataRow does after splitting its text), so a NUL
/// character inside a value stays in its cell.
///
/// Failures raise AutomationError: kInvalidArgument (5) for a database that is not valid or not
/// open, a query that is not active, a malformed connection string; kDatabaseError (440) with the
/// database's own text for a query that fails, a statement that returns no result set, a
/// connection that cannot be opened and a read that fails part way (a lost connection). Rows
/// read before a failure stay in the definition: the caller decides whether to keep them.
class SqlReportFeed {
public:
    static constexpr int kInvalidArgument = 5;
    static constexpr int kDatabaseError = ScopedSqlConnection::kDatabaseError;

    /// Runs `query` on the open `database`, forward-only with exact decimals
    /// (QSql::HighPrecision), and reads every record. Returns the number of rows added.
    static int64_t addQuery(ReportDefinition& report, const QSqlDatabase& database, const QString& query);
    /// Opens the connection that `connectionString` describes (ConnectionString) under a name of
    /// its own, runs `query` as addQuery does, and closes and removes the connection again,
    /// also when something fails. Returns the number of rows added.
    static int64_t addConnectionQuery(ReportDefinition& report, const QString& connectionString, const QString& query);
    /// Reads the rest of the host's active query from its current row and leaves it after its
    /// last row. The current row of a query that was executed and not yet moved (positioned
    /// before its first row) is its first row, as a freshly opened recordset stands on its first
    /// record; a query the host has moved onto a row (next(), seek(), first()) is read from that
    /// row on, that row included; a query already past its last row gives nothing. Returns the
    /// number of rows added.
    static int64_t addRecords(ReportDefinition& report, QSqlQuery& query);
};

} // namespace quireline
