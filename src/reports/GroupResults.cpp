/*
 * Computes group totals, counts, averages, minima and maxima over a report's rows and keeps them
 * formatted. ComputeGroupResults resets the report's calculations and walks every row. For each
 * calculation it closes a group when its sort column's value changes, and again at the last row.
 * addResult finishes the running value, formats it and widens its column to fit. Results lie in
 * one list in the order they were closed, with an index list per calculation that result() reads.
 */
#include "reports/GroupResults.h"

#include "reports/ReportText.h"
#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"

#include <quireline/Enums.h>

namespace quireline {

const ReportCalculation* GroupResults::result(size_t calculation, size_t group) const
{
    // group is the group's place among one calculation's groups, in row order.
    if (calculation >= byCalculation_.size() || group >= byCalculation_[calculation].size())
        return nullptr;
    return &colGroupResults[byCalculation_[calculation][group]];
}

void GroupResults::addResult(ReportDefinition& report, size_t calculation, const ReportCalculation& running)
{
    ReportCalculation r = running;
    const int32_t type = r.nCalculationType;
    // An average divides the sum once, on closing; with nothing counted it keeps its starting
    // value.
    if (type == prAverage && r.nCount != 0)
        r.dCalculation /= r.nCount;
    ReportColumn* column = report.column(r.nColumn);
    if ((type == prMin || type == prMax) && r.nCount == 0) {
        r.sCalculation.clear();  // no number, no extreme: the cell stays empty
    } else {
        const QString format = column ? ReportText::Trim(column->sFormat) : QString();
        // A column without a format of its own shows two decimals.
        r.sCalculation = ValueFormat::Format(r.dCalculation, format.isEmpty() ? QStringLiteral("0.00") : format);
    }
    if (column)
        ReportDefinition::widen(*column, int64_t(r.sCalculation.size()) + report.columnSpace);
    byCalculation_[calculation].push_back(colGroupResults.size());
    colGroupResults.push_back(std::move(r));
}

GroupResults GroupResults::ComputeGroupResults(ReportDefinition& report)
{
    GroupResults results;
    std::vector<ReportCalculation>& calcs = report.colCalculations;
    results.byCalculation_.resize(calcs.size());
    // The report's own calculations are reset here and serve as the running state.
    for (ReportCalculation& c : calcs) {
        c.dCalculation = ReportDefinition::initialValue(c.nCalculationType);
        c.nCount = 0;
        c.sOldKey.clear();
    }
    if (calcs.empty())
        return results;

    std::vector<bool> numeric;
    for (const ReportCalculation& c : calcs) {
        const ReportColumn* column = report.column(c.nColumn);
        numeric.push_back(column && column->nColType == prNumeric);
    }
    const size_t rowCount = report.colRows.size();
    for (size_t r = 0; r < rowCount; ++r) {
        const ReportRow& row = report.colRows[r];
        for (size_t i = 0; i < calcs.size(); ++i) {
            ReportCalculation& c = calcs[i];
            const QString v = row.value(c.nColumnSort);
            // The first row opens the first group, whatever its value (an empty one included).
            if (r == 0)
                c.sOldKey = v;
            // A group is a run of consecutive rows with one key, so keys A, A, B, A give three
            // groups. The check comes before adding, so the row that changes the key counts in the
            // new group.
            if (v != c.sOldKey) {
                results.addResult(report, i, c);
                c.dCalculation = ReportDefinition::initialValue(c.nCalculationType);
                c.nCount = 0;
                c.sOldKey = v;
            }
            const QString value = row.value(c.nColumn);
            if (c.nCalculationType == prCount && !numeric[i]) {
                // A count of a column that does not hold numbers counts its values.
                if (!ReportText::Trim(value).isEmpty()) {
                    c.dCalculation += 1;
                    ++c.nCount;
                }
            } else if (const std::optional<double> x = ValueConversion::toNumber(value)) {
                switch (c.nCalculationType) {
                case prCount:
                    c.dCalculation += 1;
                    break;
                case prSum:
                case prAverage:
                    c.dCalculation += *x;
                    break;
                case prMin:
                    if (c.nCount == 0 || *x < c.dCalculation)
                        c.dCalculation = *x;
                    break;
                case prMax:
                    if (c.nCount == 0 || *x > c.dCalculation)
                        c.dCalculation = *x;
                    break;
                default:
                    break;
                }
                ++c.nCount;
            }
            // With no rows nothing is closed, and no calculation has a group.
            if (r + 1 == rowCount)
                results.addResult(report, i, c);
        }
    }
    return results;
}

} // namespace quireline
