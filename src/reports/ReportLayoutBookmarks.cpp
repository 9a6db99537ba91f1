// ReportLayout: the outline entries of a report's groups.
#include "reports/ReportLayout.h"

#include "model/Document.h"
#include "recording/DocumentEngine.h"

#include <algorithm>

namespace quireline {

void ReportLayout::bookmarkGroups(size_t row, int32_t y)
{
    DocumentProperties& properties = engine_.document().properties;
    const std::vector<ReportRow>& rows = report_.colRows;
    if (!properties.bookmarkGroups || row >= rows.size())
        return;
    // Calculations that group by the same column make one level.
    std::vector<int32_t> columns;
    for (const ReportCalculation& calc : report_.colCalculations)
        if (std::find(columns.begin(), columns.end(), calc.nColumnSort) == columns.end())
            columns.push_back(calc.nColumnSort);
    bool outerStarted = row == 0;
    for (size_t level = 0; level < columns.size(); ++level) {
        const QString value = rows[row].value(columns[level]);
        // A new group outside restarts every group inside it.
        outerStarted = outerStarted || value != rows[row - 1].value(columns[level]);
        if (outerStarted)
            properties.bookmarks.push_back(
                OutlineEntry{value.trimmed(), int32_t(level) + 1, engine_.state().nPage, y});
    }
}

} // namespace quireline
