#include "reports/sources/ReportDefinitionSnapshot.h"

#include "reports/ReportDefinition.h"

namespace quireline {

ReportDefinitionSnapshot::ReportDefinitionSnapshot(const ReportDefinition& report) : rows_(report.colRows.size())
{
    widths_.reserve(report.colColumns.size());
    for (const ReportColumn& column : report.colColumns)
        widths_.push_back(column.nWidth);
}

void ReportDefinitionSnapshot::restore(ReportDefinition& report) const
{
    // By number, not by place: showing the report may have sorted the rows before it failed.
    std::erase_if(report.colRows, [this](const ReportRow& row) { return row.nRow > int64_t(rows_); });
    if (report.colColumns.size() > widths_.size())
        report.colColumns.erase(report.colColumns.begin() + std::ptrdiff_t(widths_.size()), report.colColumns.end());
    for (std::size_t i = 0; i < report.colColumns.size(); ++i)
        report.colColumns[i].nWidth = widths_[i];
}

} // namespace quireline
