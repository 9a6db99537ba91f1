#include "files/MarkedTextLoader.h"

#include "files/LoadProgress.h"
#include "files/TextFileReader.h"
#include "model/RecordSnapshot.h"
#include "recording/DocumentEngine.h"

#include <new>

namespace quireline {

bool MarkedTextLoader::load(DocumentEngine& engine, const QString& path, const QString& marker)
{
    engine.document().pageMarker = marker;
    RecordSnapshot snapshot = RecordSnapshot::take(engine.state());
    const int64_t lineHeight = engine.textHeight(QStringLiteral("A"));
    const int64_t step = lineHeight + 5;
    engine.KillDoc();
    snapshot.restoreInto(engine.state());
    engine.document().lastPage = 0;

    LoadProgress progress(engine.document());
    // Only the marker and the characters kept are needed of each line; the rest is skipped.
    const qsizetype neededBytes = 4 * (marker.size() + RecordSnapshot::kTextLength) + 8;
    TextFileReader reader(path, neededBytes, TextFileReader::LongLines::Cut);
    if (!reader.open())
        return false;

    const PageGeometry& g = engine.geometry();
    int64_t y = g.insideTop;
    int32_t page = 0;
    int32_t counter = 0;
    int32_t linesOnPage = 0;
    QString line;
    try {
        while (reader.readLine(line)) {
            // A page is full when the next line would pass the inside bottom, marker or not:
            // a line below it would be drawn off the page.
            const bool full = linesOnPage >= kMaxLinesPerPage || (linesOnPage > 0 && y + lineHeight > g.insideBottom);
            bool newPage = false;
            if (!marker.isEmpty()) {
                const bool marked = line.startsWith(marker);
                if (marked || full) {
                    newPage = true;
                    counter = 1;
                }
                if (marked)
                    line.remove(0, marker.size());
            } else if (full) {
                newPage = true;
                counter = 0;
            }
            if (newPage) {
                engine.document().lastPage = saturated(int64_t(engine.document().lastPage) + 1);
                page = engine.document().lastPage;
                y = g.insideTop;
                linesOnPage = 0;
            }
            line.remove(u'\r');
            line.remove(u'\n');

            DrawingRecord record;
            snapshot.restoreInto(record);
            record.sText = leftWhole(line, RecordSnapshot::kTextLength);
            record.sFontName = QStringLiteral("Courier New");
            record.sSystem.clear();
            record.nCurrentX = g.insideLeft;
            record.nCurrentY = saturated(y);
            record.nPage = page;
            record.nCount = counter;
            const int32_t before = engine.document().Count();
            engine.document().appendRecord(std::move(record));
            if (engine.document().Count() <= before)
                return false;  // the store takes no more records: what was loaded stays

            counter = saturated(int64_t(counter) + 1);
            ++linesOnPage;
            y += step;
            if (!progress.step())
                return false;  // the user stopped the load: what was loaded stays
        }
    } catch (const std::bad_alloc&) {
        return false;  // memory ran out: what was loaded stays
    }
    return !reader.failed();
}

} // namespace quireline
