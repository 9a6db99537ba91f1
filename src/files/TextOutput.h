#pragma once
#include <QIODevice>
#include <QString>
#include <cstdint>

namespace quireline {

class clsvPreview;

/// The plain text output: the plain text records of every page laid out on a grid of character
/// cells, 132 to a row, one row per line of the file (UTF-8, CR LF line ends).
///
/// A cell is as wide as "J" and as high as "W" in the engine's current font. A record's text
/// goes to the cell nearest its position, overwriting what earlier records put there; the rows
/// above it on its page are written blank. Pages follow one another without a separator.
class TextOutput {
public:
    static constexpr int kColumns = 132;
    /// The rows of a page that are written; a text further down (or up) is left out, as a text
    /// beyond the last column is, rather than filling the file with millions of blank lines.
    static constexpr int64_t kLastRow = 999999;
    static constexpr int64_t kFirstRow = -99999;

    /// Writes the document; false with the reason in *error when the device fails.
    static bool write(const clsvPreview& engine, QIODevice& out, QString* error);
    /// Writes a file safely (a temporary file beside it, renamed when complete).
    static bool writeFile(const clsvPreview& engine, const QString& path, QString* error);
};

} // namespace quireline
