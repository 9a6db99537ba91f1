#pragma once
#include "files/FileProblem.h"
#include "recording/DocumentEngine.h"

#include <QString>
#include <memory>

namespace quireline {

class SystemFontList;

/// The document's plain text records as an RTF file, written through the RTF writer.
///
/// The texts of one row (same page, same Y) make one RTF line; a new row or a new page starts
/// a new line, and the file has no page breaks. Horizontal positions are approximated with
/// runs of "Courier New" spaces, one per 120 twips (the width of one such space at 10 points).
/// Each text keeps its font (when the system has it), size, styles and colour. Records of other
/// kinds write no text, though a new Y of theirs still starts a new line.
class RtfOutput {
public:
    /// Twips per column: the width of a "Courier New" space at 10 points.
    static constexpr int32_t kColumnTwips = 120;
    /// Gaps stop at this column: a text placed far outside any sheet would otherwise fill the
    /// file with millions of spaces.
    static constexpr int32_t kMaxColumns = 4096;

    /// Writes the file safely (an earlier file stays when anything fails), with the fonts
    /// installed on the system; false with the problem in *problem. The drawing state is left
    /// as it was.
    static bool WriteRtfFile(const DocumentEngine& engine, const QString& path, FileProblem* problem);
    /// The same with a writer that knows only these system fonts.
    static bool WriteRtfFile(const DocumentEngine& engine, const QString& path,
                             std::shared_ptr<SystemFontList> systemFonts, FileProblem* problem);
};

} // namespace quireline
