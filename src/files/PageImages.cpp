#include "files/PageImages.h"

#include "files/FileSetWriter.h"
#include "common/BusyCursor.h"
#include "common/ProgressReporter.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quireline {

namespace {
// Draws a page into `picture`, which is reused when it has the page's size; false when the page
// cannot be drawn (too large for memory).
using DrawPage = std::function<bool(int32_t page, QImage& picture)>;

// A drawn page on its way to its file.
struct PageJob {
    int32_t page;
    SafeFileWriter* file;
    QImage picture;
};

// Draws every page and writes it to its file, all files replacing their old ones together.
// Pages are drawn one after another on this thread into a few pictures that go round, and are
// compressed into their files on as many threads as there are cores: compressing is the slow
// part, and drawing stays on the thread that owns the fonts and reports problems.
bool writePages(int32_t lastPage, const DrawPage& draw, const std::function<QString(int32_t)>& fileOf,
                const QByteArray& format, FileProblem* problem, QStringList* written)
{
    FileSetWriter files;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int writers = int(std::min<int64_t>(std::min(cores, 8), int64_t(lastPage) + 1));
    const size_t pictures = size_t(writers) + 1;  // one being drawn while each writer compresses one

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PageJob> waiting;
    std::vector<QImage> spare;
    size_t made = 0;
    bool allDrawn = false;
    std::optional<std::pair<int32_t, FileProblem>> firstFailure;  // of the lowest page
    std::vector<char> writtenPages(size_t(lastPage) + 1, 0);
    const auto failed = [&](int32_t page, const FileProblem& why) {  // under the mutex
        if (!firstFailure || page < firstFailure->first)
            firstFailure = std::make_pair(page, why);
    };

    const auto writeLoop = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !waiting.empty() || allDrawn; });
            if (waiting.empty())
                return;
            PageJob job = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            std::optional<FileProblem> why;
            QImageWriter writer(&job.file->device(), format);
            if (!writer.write(job.picture)) {
                job.file->fail(writer.errorString());
                why = job.file->problem();
            } else if (!job.file->finish()) {  // closed now: a long document does not hold a file open per page
                why = job.file->problem();
            }
            lock.lock();
            if (why)
                failed(job.page, *why);
            else
                writtenPages[size_t(job.page)] = 1;
            spare.push_back(std::move(job.picture));
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(writers));
    for (int i = 0; i < writers; ++i)
        threads.emplace_back(writeLoop);

    ProgressReporter::Task progress(QStringLiteral("Please wait@34"), int64_t(lastPage) + 1);
    bool stopped = false;
    for (int32_t n = 0; n <= lastPage && !stopped; ++n) {
        progress.setPage(int64_t(n) + 1);
        if (progress.cancelled()) {  // no page of the set is kept
            std::lock_guard lock(mutex);
            failed(n, FileProblem{fileOf(n), QStringLiteral("Cancelled"), 0});
            break;
        }
        QImage picture;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !spare.empty() || made < pictures || firstFailure; });
            if (firstFailure)
                break;
            if (!spare.empty()) {
                picture = std::move(spare.back());
                spare.pop_back();
            } else {
                ++made;
            }
        }
        const QString name = fileOf(n);
        SafeFileWriter* file = files.add(name);
        if (!file)
            break;  // the set keeps the problem
        const bool drawn = draw(n, picture);
        std::lock_guard lock(mutex);
        if (!drawn) {
            failed(n, FileProblem{name, QStringLiteral("The page is too large to draw in memory"), 0});
            stopped = true;
        } else {
            waiting.push_back(PageJob{n, file, std::move(picture)});
        }
        changed.notify_all();
    }
    {
        std::lock_guard lock(mutex);
        allDrawn = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();

    if (firstFailure)
        files.fail(firstFailure->second);
    const bool everyPage = std::all_of(writtenPages.begin(), writtenPages.end(), [](char w) { return w != 0; });
    if (!everyPage || !files.commit()) {
        if (problem)
            *problem = files.problem();
        return false;
    }
    if (written) {
        written->clear();
        for (int32_t n = 0; n <= lastPage; ++n)
            *written << fileOf(n);
    }
    return true;
}

// Draws a page as it is on paper (no marks, no printable area) into `picture`, reused when it
// has the page's size; false when the page is too large to draw in memory.
bool drawCleanPage(const DocumentEngine& engine, int32_t page, double twipsPerPixel, QImage& picture)
{
    const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), page);
    PageImageSurface surface(size.width(), size.height(), twipsPerPixel, twipsPerPixel, std::move(picture));
    if (!surface.valid())
        return false;
    const RenderOptions options;
    PageRenderer::drawPage(engine.document(), page, surface, options, size.width());
    picture = surface.takeImage();
    return true;
}
} // namespace

QString PageImages::bitmapFileName(const QString& outputFile, int32_t page)
{
    QString base = outputFile;
    if (base.right(4).compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0)
        base.chop(4);
    return base + QString::number(page) + QStringLiteral(".bmp");
}

bool PageImages::WriteBitmapFiles(const DocumentEngine& engine, const QString& outputFile, const RenderOptions& options,
                                  FileProblem* problem, QStringList* written)
{
    BusyCursor busy;
    if (written)
        written->clear();
    if (!engine.document().hasPages())
        return true;
    const double tpp = PageRenderer::screenTwipsPerPixel();
    const PageGeometry& g = engine.geometry();
    const auto draw = [&](int32_t n, QImage& picture) {
        PageImageSurface surface(g.pageWidth, g.pageHeight, tpp, tpp, std::move(picture));
        if (!surface.valid())
            return false;
        PageRenderer::drawPage(engine.document(), n, surface, options, g.pageWidth);
        picture = surface.takeImage();
        return true;
    };
    return writePages(engine.document().lastPage, draw, [&](int32_t n) { return bitmapFileName(outputFile, n); },
                      "bmp", problem, written);
}

bool PageImages::writePng(const DocumentEngine& engine, const QString& path, double dpi, FileProblem* problem,
                          QStringList* written)
{
    if (written)
        written->clear();
    if (!(dpi >= 1 && dpi <= 2400)) {
        if (problem)
            *problem = FileProblem{path, QStringLiteral("The resolution must lie between 1 and 2400 dpi"), 0};
        return false;
    }
    const QString given = QFileInfo(path).suffix();
    const QString stem = given.isEmpty() ? path : path.chopped(given.size() + 1);
    const QString suffix = given.isEmpty() ? QStringLiteral("png") : given;
    const int32_t lastPage = engine.document().lastPage;
    const auto draw = [&](int32_t n, QImage& picture) { return drawCleanPage(engine, n, 1440.0 / dpi, picture); };
    const auto fileOf = [&](int32_t n) {
        return lastPage == 0 ? path : QStringLiteral("%1-%2.%3").arg(stem).arg(n + 1).arg(suffix);
    };
    return writePages(lastPage, draw, fileOf, "png", problem, written);
}

QImage PageImages::pageImage(const DocumentEngine& engine, int32_t page, double dpi)
{
    if (!(dpi >= 1 && dpi <= 2400) || page < 0 || page > engine.document().lastPage)
        return QImage();
    QImage picture;
    if (!drawCleanPage(engine, page, 1440.0 / dpi, picture))
        return QImage();
    return picture;
}

} // namespace quireline
