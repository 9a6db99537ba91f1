#pragma once
#include <functional>

namespace quireline {

class DocumentEngine;
class ReportDefinition;

/// Turns a report definition into pages: sort, group results, layout on the current document.
class ReportBuilder {
public:
    /// Sorts the rows, computes the group results, lays the report out on the engine's
    /// document, calls `endDocument` and empties the definition. Without columns or rows it
    /// only tells the user ("Missing columns definition", "Missing data"). Errors (of the
    /// layout or of `endDocument`) are raised again from "Preview.PreviewReport" and leave the
    /// definition in place.
    static void PreviewReport(ReportDefinition& report, DocumentEngine& engine, const std::function<void()>& endDocument);
};

} // namespace quireline
