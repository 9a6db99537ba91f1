/*
 * Checks that a report has columns and rows, then runs it through sorting, group results and
 * layout on the engine's document before handing the finished document to endDocument. Each stage
 * depends on the one before: the sort keys order the rows, the groups are runs of rows in that
 * final order, and the layout prints those groups. The definition is emptied only after every
 * stage has succeeded.
 */
#include "reports/ReportBuilder.h"

#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"
#include "reports/GroupResults.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportLayout.h"
#include "reports/ReportSorting.h"

#include <quireline/AutomationError.h>
#include <quireline/Enums.h>

#include <new>

namespace quireline {

namespace {
const QString kReportMessageTitle = QStringLiteral("Print Preview");
const QString kReportSource = QStringLiteral("Preview.PreviewReport");
} // namespace

void ReportBuilder::PreviewReport(ReportDefinition& report, DocumentEngine& engine,
                                  const std::function<void()>& endDocument)
{
    if (report.colColumns.empty()) {
        UserMessages::show(kReportMessageTitle, QStringLiteral("Missing columns definition"));
        return;
    }
    if (report.colRows.empty()) {
        UserMessages::show(kReportMessageTitle, QStringLiteral("Missing data"));
        return;
    }
    try {
        // The keys must exist before the rows are ordered; the direction is column 1's flag.
        ReportSorting::BuildSortKeys(report);
        ReportSorting::OrderRows(report.colRows, report.ascending());
        const GroupResults results = GroupResults::ComputeGroupResults(report);
        ReportLayout layout(report, results, engine);
        layout.SetReportPageStyle();
        // Sections are set before the first header, which prints only section 1's column names and
        // the section count.
        layout.ComputeColumnSections();
        layout.PrintPageHeader(1);
        // The body starts kBodyGap below the header; the sum is taken in 64 bits before
        // saturated().
        engine.state().nCurrentY = saturated(int64_t(engine.state().nCurrentY) + ReportLayout::kBodyGap);
        layout.PrintReportBody();
        endDocument();
    } catch (const AutomationError& e) {
        // Keeps the number and description but reports the error from this source; ResetReport is
        // skipped.
        throw AutomationError(e.number(), kReportSource, e.description());
    } catch (const std::bad_alloc&) {
        throw AutomationError(7, kReportSource);
    }
    report.ResetReport();
}

} // namespace quireline
