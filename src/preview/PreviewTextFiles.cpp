// Preview members that load text files and text.
#include <quireline/Preview.h>

#include "files/LoadProgress.h"
#include "files/MarkedTextLoader.h"
#include "files/PclTextLoader.h"
#include "files/TextFileReader.h"
#include "files/TextLineLoader.h"
#include "preview/Preview_p.h"

#include <functional>
#include <new>

namespace quireline {

namespace {
// -1 is no limit; any other value below 1 becomes 1, in the caller's variable too.
void limitLines(int16_t& maxLinesPerPage)
{
    if (maxLinesPerPage != -1 && maxLinesPerPage <= 0)
        maxLinesPerPage = 1;
}

using LineSink = std::function<bool(const QString& line)>;

// Records the lines that `feed` hands to its sink, page after page. A source that fails, or
// memory that runs out (a store that takes no more records included), ends the load where it
// is; what was recorded stays.
void loadLines(PreviewPrivate& d, int16_t& maxLinesPerPage, TextLineLoader::FitBy fitBy,
               const std::function<void(const LineSink&)>& feed)
{
    limitLines(maxLinesPerPage);
    LoadProgress progress(d.engine().document());
    TextLineLoader loader(d.engine(), maxLinesPerPage, fitBy);
    loader.start();
    try {
        feed([&](const QString& line) {
            return progress.step() && loader.add(line);  // stopped by the user, what was loaded stays
        });
    } catch (const std::bad_alloc&) {
        loader.recover();
    }
    if (loader.pagesStarted() > 0)
        d.paperBin = 0;  // as NewPage(0) leaves it
}
} // namespace

void Preview::LoadTextFile(const QString& InputFile, int16_t& MaxLinesPerPage)
{
    if (d->visibleOrMinimized())
        return;
    loadLines(*d, MaxLinesPerPage, TextLineLoader::FitBy::HeightOfA, [&](const LineSink& sink) {
        TextFileReader reader(InputFile);
        if (!reader.open())
            return;
        QString line;
        while (reader.readLine(line) && sink(line)) {
        }
    });
}

void Preview::LoadTextFile(const QString& InputFile, int16_t&& MaxLinesPerPage)
{
    LoadTextFile(InputFile, MaxLinesPerPage);
}

void Preview::LoadString(const QString& Text, int16_t& MaxLinesPerPage)
{
    if (d->visibleOrMinimized())
        return;
    loadLines(*d, MaxLinesPerPage, TextLineLoader::FitBy::HeightOfLine,
              [&](const LineSink& sink) { TextLineLoader::forEachLine(Text, sink); });
}

void Preview::LoadString(const QString& Text, int16_t&& MaxLinesPerPage)
{
    LoadString(Text, MaxLinesPerPage);
}

void Preview::LoadTextFileCharNewPage(const QString& InputFile, const QString& CharNewPage)
{
    if (d->visibleOrMinimized())
        return;
    MarkedTextLoader::load(d->engine(), InputFile, CharNewPage);
}

void Preview::LoadTextFileSpecialHandler(const QString& InputFile)
{
    if (d->visibleOrMinimized())
        return;
    PclTextLoader::load(d->engine(), InputFile);
}

QString Preview::ReadWholeTextFile(const QString& FilePath) const
{
    return TextFileReader::readWhole(FilePath).value_or(QStringLiteral("file error"));
}

} // namespace quireline
