#pragma once
#include "files/FileProblem.h"
#include "recording/DocumentEngine.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quireline {

/// The document's plain text records as one HTML 3.2 page: each text on a line of its own in
/// its font, colour and styles, indented with non-breaking spaces to its column. Other records
/// are left out, and pages follow one another with nothing between them.
///
/// The file is plain ASCII: every text (record texts and font names alike) is escaped, and
/// characters outside ASCII are numeric character references, so a text can neither add
/// markup to the page nor read differently in another browser.
class HtmlOutput {
public:
    /// Indents stop at this many columns: a text placed far outside any sheet would otherwise
    /// fill the file with millions of spaces.
    static constexpr int32_t kMaxColumns = 4096;

    /// Writes the file safely (an earlier file stays when anything fails); false with the
    /// problem in *problem. Columns are counted in widths of "J" in the engine's current font.
    static bool WriteHtmlFile(const DocumentEngine& engine, const QString& path, FileProblem* problem);
    /// The two lines of a plain text record (indent and text, each ended by CR LF), or nothing
    /// for any other record. columnWidth is the width of one column in twips.
    static QByteArray WriteHtmlRecord(const DrawingRecord& record, int32_t columnWidth);
    /// A text as HTML characters: "&", "<", ">" and the double quote as entities, everything
    /// outside printable ASCII as a numeric reference; a character that HTML cannot carry
    /// (NUL, C1 controls, half a surrogate pair) becomes U+FFFD.
    static QByteArray escaped(QStringView text);
};

} // namespace quireline
