#pragma once
#include "files/FileProblem.h"
#include "recording/DocumentEngine.h"

#include <QString>

namespace quireline {

/// The document as a PDF file: every page at its own sheet size and orientation, drawn as the
/// preview draws it, with real text (selectable and searchable) in embedded fonts.
class PdfOutput {
public:
    /// Writes the file safely; false with the problem in *problem when it cannot be written.
    static bool write(const DocumentEngine& engine, const QString& path, FileProblem* problem);
};

} // namespace quireline
