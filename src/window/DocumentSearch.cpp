/*
 * Looks for a request's text by scanning a document's record store linearly. It tests only the
 * first occurrence in each record's text, optionally requiring word boundaries around it.
 */
#include "window/DocumentSearch.h"

#include "model/Document.h"

#include <algorithm>

namespace quireline {

namespace {
// Combining marks count as word characters, so an accent attached to a letter does not end a word.
bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}
} // namespace

bool DocumentSearch::isWholeWord(const QString& text, qsizetype at, qsizetype length)
{
    const bool startsAlone = at == 0 || !wordCharacter(text.at(at - 1));
    const qsizetype end = at + length;
    const bool endsAlone = end >= text.size() || !wordCharacter(text.at(end));
    return startsAlone && endsAlone;
}

std::optional<DocumentSearch::Hit> DocumentSearch::find(const Document& document, const Request& request,
                                                       int32_t from, int32_t firstPage)
{
    // A document without a store has nothing recorded, so the search finds nothing.
    const Document::RecordStore* store = document.existingStore();
    if (!store)
        return std::nullopt;
    const Qt::CaseSensitivity cs = request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const Document::RecordStore& records = *store;
    // Positions start at 1 and Count() is the last valid one. A `from` of 0 or below is treated as
    // 1.
    for (int32_t position = std::max(from, 1); position <= records.Count(); ++position) {
        const DrawingRecord& record = records.at(position);
        // Records on earlier pages are still walked but never match.
        if (record.nPage < firstPage)
            continue;
        const qsizetype at = record.sText.indexOf(request.text, 0, cs);
        if (at < 0)
            continue;
        if (request.wholeWord && !isWholeWord(record.sText, at, request.text.size()))
            continue;  // only the first occurrence of a record is looked at
        return Hit{position, record.nPage, record.nCount};
    }
    return std::nullopt;
}

} // namespace quireline
