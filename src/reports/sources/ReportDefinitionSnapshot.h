#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quireline {

class ReportDefinition;

/// What a data source may change in a report definition, taken before it reads, so that a
/// source that fails leaves the definition as the host had it: no half-read rows or columns
/// are left for the next report.
class ReportDefinitionSnapshot {
public:
    explicit ReportDefinitionSnapshot(const ReportDefinition& report);
    /// Drops the columns and rows added since, and gives the earlier columns their widths back.
    void restore(ReportDefinition& report) const;

private:
    std::size_t rows_ = 0;         ///< rows numbered above this were added since
    std::vector<int32_t> widths_;  ///< one per column defined then
};

} // namespace quireline
