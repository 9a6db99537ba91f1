#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace quireline {

class Document;

/// Finds a text in the texts of a document's records, record by record in the order they were
/// recorded. Every kind of record is searched through its text (page numbers, watermarks and
/// the file names of pictures too); only the first occurrence in a record counts.
class DocumentSearch {
public:
    struct Request {
        QString text;
        bool matchCase = false;
        bool wholeWord = false;  ///< the occurrence must stand between word boundaries
    };
    struct Hit {
        int32_t position = 0;  ///< store position of the record, from 1
        int32_t page = 0;
        int32_t count = 0;     ///< the record's running number, which the renderer marks
    };

    /// The first hit at store position `from` (from 1) or later on a page from `firstPage` on.
    static std::optional<Hit> find(const Document& document, const Request& request, int32_t from,
                                   int32_t firstPage);
    /// Whether the occurrence at `at` of `length` characters stands alone: each side is the
    /// start or end of the text, or a character that is neither a letter, a digit nor "_".
    static bool isWholeWord(const QString& text, qsizetype at, qsizetype length);
};

} // namespace quireline
