#pragma once
#include <QString>
#include <functional>

class QSqlDatabase;
class QSqlQuery;
class QSqlQueryModel;

namespace quireline {

class ItemModelGrid;
class ReportDefinition;

/// The report members that fill the report from a query, a recordset or a grid and show it in
/// one call: ReportQuery, ReportADOQuery, ReportADORecordset, GridPreview, DBGridPreview and
/// MSFlexGridPreview. Preview calls them (after its own guard) with the thread's definition and
/// the hooks below; SqlReportFeed and GridReportFeed tell how columns and rows are read.
///
/// A member that fails leaves the definition as it was before the call (no half-read rows or
/// columns stay) and raises AutomationError with the failure's number:
/// - the query members in two steps: first from "Print Preview" with "Print Preview error in
///   bas_Report_Query " (ReportQuery), "... in bas_ADO_Report_Query " (ReportADOQuery) or
///   "... in bas_ADO_Report_Recordset " (ReportADORecordset) before the failure's description;
///   then from "Report_Query" with "Print Preview error " before that. The busy hook is told
///   false before the error reaches the caller. A failure while the report is shown passes
///   through both steps.
/// - the grid members once, from "Print Preview" with "Print Preview error in GridPreview ",
///   "... in DBGridPreview " or "... in MSFlexGridPreview " before the failure's description.
class ReportDataSources {
public:
    struct Hooks {
        /// Shows the report. Query members: copy the object's ShowBoxHeader and
        /// ShowColumnNameUnderLine, then the internal show with output 0; grid members:
        /// Report_PreviewReport. Not called for an empty grid.
        std::function<void()> showReport;
        /// Query members only: true before the query is read, false when the member ends or
        /// fails (the busy pointer).
        std::function<void(bool busy)> busy;
    };

    /// Rows of `query` run on the open database `db`.
    static void ReportQuery(ReportDefinition& report, const QSqlDatabase& db, const QString& query, const Hooks& hooks);
    /// Rows of `query` run on a connection opened from `connectionString` and closed again.
    static void ReportADOQuery(ReportDefinition& report, const QString& connectionString, const QString& query,
                               const Hooks& hooks);
    /// The rest of the host's active query from its current row (SqlReportFeed::addRecords); the
    /// query stays the host's and ends after its last row.
    static void ReportADORecordset(ReportDefinition& report, QSqlQuery& record, const Hooks& hooks);
    /// The cells of a grid with fixed rows; an empty grid returns without showing anything.
    static void GridPreview(ReportDefinition& report, ItemModelGrid& grid, const Hooks& hooks);
    /// The rows of a query model, every one fetched; an empty one returns without showing anything.
    static void DBGridPreview(ReportDefinition& report, QSqlQueryModel& grid, const Hooks& hooks);
    /// The cells of a flexible grid, row 0 both headers and data; an empty grid returns without
    /// showing anything.
    static void MSFlexGridPreview(ReportDefinition& report, ItemModelGrid& grid, const Hooks& hooks);
};

} // namespace quireline
