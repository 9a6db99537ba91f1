#pragma once
#include "files/FileProblem.h"

#include <QIODevice>
#include <QString>
#include <cstdint>

namespace quireline {

class DocumentEngine;

/// The plain text output: the plain text records of every page laid out on a grid of character
/// cells, 132 to a row, one row per line of the file (UTF-8, CR LF line ends).
///
/// A cell is as wide as "J" and as high as "W" in the engine's current font. A record's text
/// goes to the cell nearest its position, overwriting what earlier records put there; the rows
/// above it on its page are written blank. Pages follow one another without a separator. Rows
/// are built one at a time, so a page of millions of rows needs no more memory than its records.
class TextOutput {
public:
    static constexpr int kColumns = 132;
    /// The most blank rows written between two rows of text: a text millions of rows down a
    /// page does not fill the file with millions of empty lines.
    static constexpr int64_t kMaxBlankRows = 99999;

    /// Writes the document; false with the reason in *error when the device fails or memory
    /// runs out.
    static bool write(const DocumentEngine& engine, QIODevice& out, QString* error);
    /// Writes a file safely (a temporary file beside it, renamed when complete).
    static bool writeFile(const DocumentEngine& engine, const QString& path, FileProblem* problem);

private:
    static bool writeRows(const DocumentEngine& engine, QIODevice& out, QString* error);
};

} // namespace quireline
