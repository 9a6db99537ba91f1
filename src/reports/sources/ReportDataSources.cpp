#include "reports/sources/ReportDataSources.h"

#include "reports/ReportDefinition.h"
#include "reports/sources/GridReportFeed.h"
#include "reports/sources/ReportDefinitionSnapshot.h"
#include "reports/sources/SqlReportFeed.h"

#include <quireline/AutomationError.h>

#include <new>
#include <stdexcept>

namespace quireline {

namespace {

const QString kPrintPreview = QStringLiteral("Print Preview");

/// Runs `read` and then shows the report when `read` says there is something to show. Any
/// failure restores the definition and is raised again from "Print Preview" with `prefix`.
template <typename Read>
void readAndShow(ReportDefinition& report, const QString& prefix, const ReportDataSources::Hooks& hooks, Read read)
{
    const ReportDefinitionSnapshot snapshot(report);
    try {
        try {
            if (read() && hooks.showReport)
                hooks.showReport();
        } catch (const std::bad_alloc&) {
            throw AutomationError(7, kPrintPreview);
        } catch (const std::length_error&) {
            throw AutomationError(7, kPrintPreview);
        }
    } catch (const AutomationError& e) {
        snapshot.restore(report);
        throw AutomationError(e.number(), kPrintPreview, prefix + e.description());
    } catch (...) {
        snapshot.restore(report);  // not ours to translate, but the definition is put back
        throw;
    }
}

/// The busy pointer for the length of a query member, set back also when the member fails.
class BusyScope {
public:
    explicit BusyScope(const ReportDataSources::Hooks& hooks) : hooks_(hooks)
    {
        if (hooks_.busy)
            hooks_.busy(true);
    }
    ~BusyScope()
    {
        try {
            if (hooks_.busy)
                hooks_.busy(false);
        } catch (...) {  // a pointer left busy is no reason to lose the member's own error
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const ReportDataSources::Hooks& hooks_;
};

template <typename Read>
void queryMember(ReportDefinition& report, const QString& module, const ReportDataSources::Hooks& hooks, Read read)
{
    const BusyScope busy(hooks);
    try {
        readAndShow(report, QStringLiteral("Print Preview error in ") + module + u' ', hooks, [&] {
            read();
            return true;  // an empty result still shows: "Missing columns definition"
        });
    } catch (const AutomationError& e) {
        throw AutomationError(e.number(), QStringLiteral("Report_Query"), QStringLiteral("Print Preview error ") + e.description());
    }
}

template <typename Read>
void gridMember(ReportDefinition& report, const QString& member, const ReportDataSources::Hooks& hooks, Read read)
{
    readAndShow(report, QStringLiteral("Print Preview error in ") + member + u' ', hooks, read);
}

} // namespace

void ReportDataSources::ReportQuery(ReportDefinition& report, const QSqlDatabase& db, const QString& query,
                                    const Hooks& hooks)
{
    queryMember(report, QStringLiteral("bas_Report_Query"), hooks,
                [&] { SqlReportFeed::addQuery(report, db, query); });
}

void ReportDataSources::ReportADOQuery(ReportDefinition& report, const QString& connectionString, const QString& query,
                                       const Hooks& hooks)
{
    queryMember(report, QStringLiteral("bas_ADO_Report_Query"), hooks,
                [&] { SqlReportFeed::addConnectionQuery(report, connectionString, query); });
}

void ReportDataSources::ReportADORecordset(ReportDefinition& report, QSqlQuery& record, const Hooks& hooks)
{
    queryMember(report, QStringLiteral("bas_ADO_Report_Recordset"), hooks,
                [&] { SqlReportFeed::addRecords(report, record); });
}

void ReportDataSources::GridPreview(ReportDefinition& report, ItemModelGrid& grid, const Hooks& hooks)
{
    gridMember(report, QStringLiteral("GridPreview"), hooks, [&] { return GridReportFeed::addGrid(report, grid); });
}

void ReportDataSources::DBGridPreview(ReportDefinition& report, QSqlQueryModel& grid, const Hooks& hooks)
{
    gridMember(report, QStringLiteral("DBGridPreview"), hooks,
               [&] { return GridReportFeed::addDataBoundGrid(report, grid); });
}

void ReportDataSources::MSFlexGridPreview(ReportDefinition& report, ItemModelGrid& grid, const Hooks& hooks)
{
    gridMember(report, QStringLiteral("MSFlexGridPreview"), hooks,
               [&] { return GridReportFeed::addFlexGrid(report, grid); });
}

} // namespace quireline
