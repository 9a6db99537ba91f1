#pragma once
#include "reports/ReportDefinition.h"

#include <vector>

namespace quireline {

/// The results of a report's calculations, one per calculation and group of rows.
///
/// A group is a run of consecutive rows with the same value in the calculation's grouping
/// column. Each group keeps its own result, even when an earlier group had the same value.
class GroupResults {
public:
    /// Runs every calculation over the rows in their order and widens each calculated column to
    /// hold its results. Values that read as numbers are taken into the calculations, except
    /// for a count of a column that is not numeric, which counts the rows with a value. A
    /// minimum or maximum starts from the group's first number; a group without numbers gets
    /// an empty result for them. Raises the formatting error of a result that its column's
    /// format cannot show.
    static GroupResults ComputeGroupResults(ReportDefinition& report);

    bool empty() const { return colGroupResults.empty(); }
    /// Result `group` (0-based, in row order) of calculation `calculation` (definition order),
    /// or nullptr.
    const ReportCalculation* result(size_t calculation, size_t group) const;

    /// Every result, in the order the groups ended.
    std::vector<ReportCalculation> colGroupResults;

private:
    void addResult(ReportDefinition& report, size_t calculation, const ReportCalculation& running);
    std::vector<std::vector<size_t>> byCalculation_;
};

} // namespace quireline
