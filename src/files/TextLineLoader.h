#pragma once
#include "model/RecordSnapshot.h"

#include <QString>
#include <cstdint>

namespace quireline {

class DocumentEngine;

/// Records lines of text one under the other through ordinary text recording, starting a new
/// page after a number of lines or when the next line would pass the inside bottom.
///
/// Starting sets the page margins to 720 twips and the position to (720, 720) without
/// recomputing the inside rectangle, so the bottom limit stays the one of the margins in force
/// before: that is how the loaded text gets its own margins on the page.
class TextLineLoader {
public:
    /// Which height decides whether a line still fits on the page.
    enum class FitBy { HeightOfA, HeightOfLine };

    /// maxLinesPerPage -1 means no limit; other values below 1 must have been made 1.
    TextLineLoader(DocumentEngine& engine, int32_t maxLinesPerPage, FitBy fitBy);

    /// The inside rectangle from the current margins, then the loader's margins and position.
    void start();
    /// Records one line (a new page first when it is due); false when the store took nothing.
    bool add(const QString& line);
    /// Starts a new page now, at the top left margins (a form feed).
    void newPage();
    /// Pages started so far.
    int32_t pagesStarted() const { return pagesStarted_; }
    /// After a recording step failed half-way (memory ran out): the drawing state as it was at
    /// the start, at the position and page reached, so that recording can go on afterwards.
    void recover();

    /// Cuts a text into lines: CR LF counts as a line feed, a closing line feed adds no empty
    /// line, an empty text has none. Calls f(line) for each until f returns false.
    template <typename F>
    static void forEachLine(const QString& text, F&& f);

private:
    DocumentEngine& engine_;
    int32_t maxLines_;
    FitBy fitBy_;
    int32_t linesOnPage_ = 0;
    int32_t pagesStarted_ = 0;
    RecordSnapshot start_;
};

template <typename F>
void TextLineLoader::forEachLine(const QString& text, F&& f)
{
    const QStringView all(text);
    qsizetype start = 0;
    QString line;
    while (start < all.size()) {
        qsizetype lf = all.indexOf(u'\n', start);
        const qsizetype end = lf < 0 ? all.size() : lf;
        // A CR LF pair counts as its line feed; a carriage return on its own stays in the line.
        const qsizetype cut = (end > start && all[end - 1] == u'\r' && lf >= 0) ? end - 1 : end;
        line = all.mid(start, cut - start).toString();
        if (!f(line) || lf < 0)
            break;
        start = lf + 1;
    }
}

} // namespace quireline
