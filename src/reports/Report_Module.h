#pragma once
#include <cstdint>

namespace quireline {

class ComponentState;

/// Showing the thread's report: sort, group results, layout, the end of the document.
class Report_Module {
public:
    /// Sorts the rows, computes the group results, lays the report out on the current document,
    /// ends the document with `output` (paper bin prBNAuto) and empties the definition. Without
    /// columns or rows it only tells the user ("Missing columns definition", "Missing data").
    /// Errors are raised again from "Preview.PreviewReport" and leave the definition in place.
    static void PreviewReport(ComponentState& component, int32_t output);
};

} // namespace quireline
