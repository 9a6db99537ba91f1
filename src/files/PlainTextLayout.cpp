#include "files/PlainTextLayout.h"

#include "files/LoadProgress.h"
#include "files/TextFileReader.h"
#include "files/TextLineLoader.h"
#include "recording/DocumentEngine.h"

#include <algorithm>
#include <new>

namespace quireline {

QString PlainTextLayout::expandTabs(const QString& line)
{
    if (!line.contains(u'\t'))
        return line;
    QString out;
    out.reserve(line.size() + kTabStop);
    for (const QChar c : line) {
        if (c == u'\t')
            out += QString(kTabStop - out.size() % kTabStop, u' ');
        else
            out += c;
    }
    return out;
}

QStringList PlainTextLayout::fold(const QString& line, int64_t width,
                                  const std::function<int64_t(const QString&)>& measure)
{
    const int64_t whole = line.isEmpty() ? 0 : measure(line);
    if (whole <= width)
        return {line};
    QStringList pieces;
    // The first guess from the whole line's average; then each piece starts from the length of
    // the one before, so a fixed-pitch line takes two measurements a piece.
    qsizetype guess = qsizetype(double(line.size()) * double(std::max<int64_t>(width, 1)) / double(whole));
    qsizetype start = 0;
    while (start < line.size()) {
        const qsizetype rest = line.size() - start;
        const auto fits = [&](qsizetype n) { return measure(line.mid(start, n)) <= width; };
        // Find low < high with low fitting (or being the one character that must go anyway)
        // and high not fitting (or lying past the end).
        qsizetype low = std::clamp<qsizetype>(guess, 1, rest);
        qsizetype high = low + 1;
        if (fits(low)) {
            for (qsizetype step = 1; high <= rest && fits(high); step *= 2) {
                low = high;
                high = low + step;
            }
            high = std::min(high, rest + 1);
        } else {
            high = low;
            low = 1;
            for (qsizetype step = 1; high - step > 1; step *= 2) {
                if (fits(high - step)) {
                    low = high - step;
                    break;
                }
                high -= step;
            }
        }
        while (high - low > 1) {
            const qsizetype middle = low + (high - low) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle;
        }
        qsizetype n = low;
        if (line.at(start + n - 1).isHighSurrogate())
            n += n == 1 ? 1 : -1;  // the pair stays whole
        n = std::min(n, rest);
        pieces << line.mid(start, n);
        start += n;
        guess = n;
    }
    return pieces;
}

bool PlainTextLayout::load(DocumentEngine& engine, const QString& path, const Options& options, FileProblem* problem)
{
    TextFileReader reader(path);
    if (!reader.open()) {
        if (problem)
            *problem = FileProblem{path, reader.errorString(), 0};
        return false;
    }
    LoadProgress progress(engine.document());
    const int32_t maxLines = options.maxLinesPerPage == -1 ? -1 : std::max(options.maxLinesPerPage, 1);
    TextLineLoader loader(engine, maxLines, TextLineLoader::FitBy::HeightOfA);
    loader.start();
    const int64_t width = int64_t(engine.geometry().insideRight) - engine.state().nCurrentX;
    const auto measure = [&engine](const QString& text) { return int64_t(engine.textWidth(text)); };

    bool pageHasLines = false;
    bool pageBreakDue = false;
    const auto record = [&](const QString& text) {
        if (pageBreakDue && pageHasLines) {
            loader.newPage();
            pageHasLines = false;
        }
        pageBreakDue = false;
        for (const QString& piece : fold(expandTabs(text), width, measure)) {
            if (!progress.step())
                return false;  // stopped by the user: what was loaded stays
            if (!loader.add(piece))
                return false;  // the store takes no more records
            pageHasLines = true;
        }
        return true;
    };
    QString line;
    try {
        while (reader.readLine(line)) {
            if (options.marker) {
                if (!options.marker->isEmpty() && line.startsWith(*options.marker)) {
                    line.remove(0, options.marker->size());
                    pageBreakDue = true;
                }
                if (!record(line))
                    break;
                continue;
            }
            const QStringList parts = line.split(u'\f');
            bool stored = true;
            for (qsizetype i = 0; i < parts.size() && stored; ++i) {
                if (i > 0)
                    pageBreakDue = true;
                // Around form feeds only text makes a line: "\fNext" is the line "Next".
                if (parts.size() > 1 && parts[i].isEmpty())
                    continue;
                stored = record(parts[i]);
            }
            if (!stored)
                break;
        }
    } catch (const std::bad_alloc&) {
        loader.recover();  // memory ran out: what was laid out stays
    }
    if (reader.failed()) {
        if (problem)
            *problem = FileProblem{path, reader.errorString(), 0};
        return false;
    }
    return true;
}

} // namespace quireline
