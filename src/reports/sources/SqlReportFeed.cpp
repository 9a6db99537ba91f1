/*
 * Reads the rows of an SQL query into a report definition: one string column per result field,
 * named after the field, and one text row per record. addQuery runs text on an open connection,
 * addConnectionQuery runs it on a connection it opens and closes around the read, and addRecords
 * continues a query the caller already ran. All three end in readRecords, which returns the number
 * of rows added. Argument problems raise kInvalidArgument and database problems kDatabaseError.
 */
#include "reports/sources/SqlReportFeed.h"

#include "reports/ReportDefinition.h"
#include "reports/sources/ConnectionString.h"
#include "reports/sources/ReportCellText.h"
#include "reports/sources/ScopedSqlConnection.h"
#include "reports/sources/SqlErrorText.h"

#include <quireline/AutomationError.h>
#include <quireline/Enums.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace quireline {

namespace {

const QString kFeedSource = QStringLiteral("SqlReportFeed");

[[noreturn]] void failArgument(const QString& what)
{
    throw AutomationError(SqlReportFeed::kInvalidArgument, kFeedSource, what);
}

[[noreturn]] void failDatabase(const QString& what)
{
    throw AutomationError(SqlReportFeed::kDatabaseError, kFeedSource, what);
}

void requireOpen(const QSqlDatabase& database)
{
    if (!database.isValid())
        failArgument(QStringLiteral("the database connection is not valid (no driver)"));
    if (!database.isOpen())
        failArgument(QStringLiteral("the database connection is not open"));
}

// Raises the error of a read that failed: one the query did not hold before the read.
void checkRead(const QSqlQuery& query, const QSqlError& before)
{
    const QSqlError after = query.lastError();
    // Comparing with the error held before the read keeps an older failure of a caller's query
    // from being raised again as if this read caused it.
    if (after.type() != QSqlError::NoError && !(after == before))
        failDatabase(SqlErrorText::of(after));
}

int64_t readRecords(ReportDefinition& report, QSqlQuery& query)
{
    if (!query.isActive())
        failArgument(QStringLiteral("the query is not active (run it with exec() first)"));
    if (!query.isSelect())
        failDatabase(QStringLiteral("the statement returned no result set"));
    const QSqlError before = query.lastError();
    // When the query is not on a row: at BeforeFirstRow, next() moves to the first; any other
    // position, or a result with no rows, returns 0 without adding a column.
    if (!query.isValid()) {
        // Before the first row: read from the first; after the last: nothing is left.
        if (query.at() != QSql::BeforeFirstRow || !query.next()) {
            checkRead(query, before);
            return 0;
        }
    }
    const QSqlRecord fields = query.record();
    const int count = fields.count();
    std::vector<bool> numberColumn(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Double fields are written through ofNumberColumn, which turns the C-form text that a
        // HighPrecision read can deliver into the locale's number form.
        numberColumn[size_t(i)] = fields.field(i).metaType().id() == QMetaType::Double;
        report.AddColumnDefinition(fields.fieldName(i), QString(), prString, true, prLeft);
    }
    int64_t rows = 0;
    // A do-while, because the query already stands on the first row to read.
    do {
        // The values go as a list, not as one NUL-separated text: a NUL inside a value would
        // otherwise split it and move every later value into the wrong column.
        QStringList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QVariant value = query.value(i);
            row << (numberColumn[size_t(i)] ? ReportCellText::ofNumberColumn(value) : ReportCellText::of(value));
        }
        report.AddDataValues(std::move(row));
        ++rows;
    } while (query.next());
    checkRead(query, before);
    return rows;
}

int64_t runAndRead(ReportDefinition& report, const QSqlDatabase& database, const QString& text)
{
    QSqlQuery query(database);
    // Forward-only, since the rows are read once in order; HighPrecision keeps NUMERIC values
    // exact instead of rounding them to double.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(text))
        failDatabase(SqlErrorText::of(query.lastError()));
    return readRecords(report, query);
}

} // namespace

int64_t SqlReportFeed::addQuery(ReportDefinition& report, const QSqlDatabase& database, const QString& query)
{
    requireOpen(database);
    return runAndRead(report, database, query);
}

int64_t SqlReportFeed::addConnectionQuery(ReportDefinition& report, const QString& connectionString,
                                          const QString& query)
{
    const ConnectionString connection = ConnectionString::parse(connectionString);
    // The connection closes when scope goes, after runAndRead's query is destroyed, whether the
    // read returns or throws.
    const ScopedSqlConnection scope(connection);
    try {
        return runAndRead(report, scope.database(), query);
    } catch (const AutomationError& e) {
        // Errors from the read are raised again with the password masked, keeping their number and
        // source.
        throw AutomationError(e.number(), e.source(),
                              ScopedSqlConnection::withoutSecret(e.description(), connection.password));
    }
}

int64_t SqlReportFeed::addRecords(ReportDefinition& report, QSqlQuery& query)
{
    return readRecords(report, query);
}

} // namespace quireline
