// Preview members that load text files and text.
#include <quireline/Preview.h>

#include "files/FileErrors.h"
#include "files/LoadProgress.h"
#include "files/MarkedTextLoader.h"
#include "files/PclTextLoader.h"
#include "files/TextFileReader.h"
#include "files/TextLineLoader.h"
#include "preview/LoadFailures.h"
#include "preview/Preview_p.h"

#include <QFile>
#include <functional>
#include <new>

namespace quireline {

namespace {

void tellCannotRead(const QString& path, const QString& reason)
{
    LoadFailures::tellHost(QStringLiteral("Cannot read %1: %2").arg(path, reason), FileErrors::readErrorNumber(path));
}

// After a loader gave up: why, as far as can be told from outside it.
void tellLoadFailed(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tellCannotRead(path, file.errorString());
        return;
    }
    LoadFailures::tellHost(QStringLiteral("Not all of %1 could be loaded: a read failed or memory ran out").arg(path),
                           LoadFailures::kOutOfMemory);
}

// -1 is no limit; any other value below 1 becomes 1, in the caller's variable too.
void limitLines(int16_t& maxLinesPerPage)
{
    if (maxLinesPerPage != -1 && maxLinesPerPage <= 0)
        maxLinesPerPage = 1;
}

using LineSink = std::function<bool(const QString& line)>;

// Records the lines that `feed` hands to its sink, page after page. A source that fails, or
// memory that runs out (a store that takes no more records included), ends the load where it
// is; what was recorded stays. False when the load ended early.
bool loadLines(PreviewPrivate& d, int16_t& maxLinesPerPage, TextLineLoader::FitBy fitBy,
               const std::function<bool(const LineSink&)>& feed)
{
    limitLines(maxLinesPerPage);
    LoadProgress progress(d.engine().document());
    TextLineLoader loader(d.engine(), maxLinesPerPage, fitBy);
    loader.start();
    bool stored = true;
    bool complete = false;
    try {
        complete = feed([&](const QString& line) {
            if (!progress.step())
                return false;  // stopped by the user, what was loaded stays
            stored = loader.add(line);
            return stored;
        });
    } catch (const std::bad_alloc&) {
        loader.recover();
        stored = false;
    }
    if (loader.pagesStarted() > 0)
        d.paperBin = 0;  // as NewPage(0) leaves it
    if (!stored)
        LoadFailures::tellHost(QStringLiteral("The document holds no more lines: memory ran out"),
                               LoadFailures::kOutOfMemory);
    return complete && stored;
}
} // namespace

bool Preview::LoadTextFile(const QString& InputFile, int16_t& MaxLinesPerPage)
{
    if (d->visibleOrMinimized())
        return false;
    return loadLines(*d, MaxLinesPerPage, TextLineLoader::FitBy::HeightOfA, [&](const LineSink& sink) {
        TextFileReader reader(InputFile);
        if (!reader.open()) {
            tellCannotRead(InputFile, reader.errorString());
            return false;
        }
        QString line;
        while (reader.readLine(line)) {
            if (!sink(line))
                return false;
        }
        if (reader.failed()) {
            tellCannotRead(InputFile, reader.errorString());
            return false;
        }
        return true;
    });
}

bool Preview::LoadTextFile(const QString& InputFile, int16_t&& MaxLinesPerPage)
{
    return LoadTextFile(InputFile, MaxLinesPerPage);
}

bool Preview::LoadString(const QString& Text, int16_t& MaxLinesPerPage)
{
    if (d->visibleOrMinimized())
        return false;
    return loadLines(*d, MaxLinesPerPage, TextLineLoader::FitBy::HeightOfLine, [&](const LineSink& sink) {
        bool all = true;
        TextLineLoader::forEachLine(Text, [&](const QString& line) { return all = sink(line); });
        return all;
    });
}

bool Preview::LoadString(const QString& Text, int16_t&& MaxLinesPerPage)
{
    return LoadString(Text, MaxLinesPerPage);
}

bool Preview::LoadTextFileCharNewPage(const QString& InputFile, const QString& CharNewPage)
{
    if (d->visibleOrMinimized())
        return false;
    if (MarkedTextLoader::load(d->engine(), InputFile, CharNewPage))
        return true;
    tellLoadFailed(InputFile);
    return false;
}

bool Preview::LoadTextFileSpecialHandler(const QString& InputFile)
{
    if (d->visibleOrMinimized())
        return false;
    if (PclTextLoader::load(d->engine(), InputFile))
        return true;
    tellLoadFailed(InputFile);
    return false;
}

QString Preview::ReadWholeTextFile(const QString& FilePath) const
{
    return TextFileReader::readWhole(FilePath).value_or(QStringLiteral("file error"));
}

} // namespace quireline
