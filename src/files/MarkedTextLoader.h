#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

class DocumentEngine;

/// Makes a text file the document, laying its lines out itself in "Courier New", one line step
/// apart from the inside top. A line that begins with the page marker starts a page (the marker
/// is cut from it); with a marker or without, a page also ends when the next line would pass the
/// inside bottom. A page holds at least one line, at most 9999, and a line at most 132 characters.
class MarkedTextLoader {
public:
    static constexpr int32_t kMaxLinesPerPage = 9999;

    /// False when the file cannot be opened (the document is then empty), a read fails or the
    /// user stops the load (the lines read before stay).
    static bool load(DocumentEngine& engine, const QString& path, const QString& marker);
};

} // namespace quireline
