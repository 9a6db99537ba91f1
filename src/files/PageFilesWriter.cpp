#include "files/PageFilesWriter.h"

#include "common/ProgressReporter.h"
#include "files/FileSetWriter.h"
#include "fonts/FontCatalog.h"
#include "fonts/TextMetrics.h"
#include "rendering/PageRenderer.h"
#include "rendering/PictureCache.h"

#include <QImageWriter>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <new>
#include <thread>

namespace quireline {

PageFilesWriter::PageFilesWriter(const Document& document, DrawPage draw, FileName fileOf, QByteArray format)
    : document_(document), draw_(std::move(draw)), fileOf_(std::move(fileOf)), format_(std::move(format))
{
}

PageFilesWriter::~PageFilesWriter() = default;

int PageFilesWriter::defaultThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);  // the cores this process may use
}

void PageFilesWriter::failed(int32_t page, const FileProblem& why)
{
    if (!failure_ || page < failure_->first)
        failure_ = std::make_pair(page, why);
}

void PageFilesWriter::runJob(PageJob& job, QImage& own, PngPageEncoder& png)
{
    std::optional<FileProblem> why;
    QImage picture = job.drawn ? std::move(job.picture) : std::move(own);
    try {
        if (!job.drawn && !draw_(job.page, picture, &job.missingPictures)) {
            why = FileProblem{job.name, QStringLiteral("The page is too large to draw in memory"), 0};
        } else if (format_ == "png" && PngPageEncoder::handles(picture)) {
            QString error;
            if (!png.write(picture, job.file->device(), &error)) {
                job.file->fail(error);
                why = job.file->problem();
            } else if (!job.file->finish()) {
                why = job.file->problem();
            }
        } else {
            QImageWriter writer(&job.file->device(), format_);
            if (!writer.write(picture)) {
                job.file->fail(writer.errorString());
                why = job.file->problem();
            } else if (!job.file->finish()) {  // closed now: a long document does not hold a file open per page
                why = job.file->problem();
            }
        }
    } catch (const std::bad_alloc&) {  // on a worker thread it would end the process
        why = FileProblem{job.name, QStringLiteral("Memory ran out"), ENOMEM};
        picture = QImage();
    }
    std::lock_guard lock(mutex_);
    if (why) {
        failed(job.page, *why);
    } else {
        PageOutcome& outcome = outcomes_[size_t(job.page)];
        outcome.missingPictures = std::move(job.missingPictures);
        outcome.finished = true;
    }
    if (job.drawn)
        spare_.push_back(std::move(picture));
    else
        own = std::move(picture);
    changed_.notify_all();
}

void PageFilesWriter::workLoop()
{
    QImage own;
    PngPageEncoder png;
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [&] { return !queue_.empty() || closed_; });
            if (queue_.empty())
                break;
            PageJob job = std::move(queue_.front());
            queue_.pop_front();
            changed_.notify_all();  // room in the queue
            if (failure_ && job.page >= failure_->first)
                continue;  // the set fails at a lower page: this one is not needed
            lock.unlock();
            runJob(job, own, png);
            lock.lock();
        }
    }
    // The fonts and pictures this thread measured and read go while Qt's data of the thread
    // still exists.
    own = QImage();
    TextMetrics::instance().clear();
    PictureCache::instance().clear();
}

bool PageFilesWriter::write(FileProblem* problem, QStringList* written)
{
    if (written)
        written->clear();
    const int32_t lastPage = document_.lastPage;
    const int64_t pages = int64_t(lastPage) + 1;
    // A laid-out text document is used by its own thread only: its pages are drawn here.
    const bool drawHere = document_.flowedPages() != nullptr;
    int asked = threads_ > 0 ? threads_ : defaultThreads();
    if (pictureBytes_ > 0)  // every thread holds a picture: large ones take fewer threads
        asked = int(std::clamp<int64_t>(kPictureMemory / pictureBytes_, 1, asked));
    const int workers = asked > 1 && pages > 1 ? int(std::min<int64_t>(asked, pages)) : 0;
    const size_t queueLimit = size_t(std::max(workers, 1));

    outcomes_.assign(size_t(pages), PageOutcome{});
    queue_.clear();
    spare_.clear();
    failure_.reset();
    closed_ = false;

    FontCatalog::ensureRegistered();  // here, before any worker measures a text
    FileSetWriter files;
    ProgressReporter::Task progress(QStringLiteral("Please wait@34"), pages);
    // The workers end before this function does, whichever way it ends (a progress listener
    // may throw): a thread left running would end the process.
    struct Workers {
        PageFilesWriter& owner;
        std::vector<std::thread> threads;
        void stop()
        {
            {
                std::lock_guard lock(owner.mutex_);
                owner.closed_ = true;
                owner.queue_.clear();  // pages no longer wanted: the set is complete or has failed
            }
            owner.ready_.notify_all();
            for (std::thread& thread : threads)
                thread.join();
            threads.clear();
        }
        ~Workers() { stop(); }
    } threads{*this, {}};
    threads.threads.reserve(size_t(workers));
    for (int i = 0; i < workers; ++i)
        threads.threads.emplace_back([this] { workLoop(); });

    QImage own;  // this thread's picture and encoder when it draws and writes pages itself
    PngPageEncoder png;
    int32_t next = 0;         // the next page to open
    int64_t told = 0;         // pages finished and told, in page order
    std::unique_lock lock(mutex_);
    for (;;) {
        if (progress.cancelled()) {  // no page of the set is kept
            const int32_t page = int32_t(std::min<int64_t>(told, lastPage));
            failed(page, FileProblem{fileOf_(page), QStringLiteral("Cancelled"), 0});
        }
        const bool wanted = !failure_ || told < failure_->first;  // pages after a failure are not told
        if (told < pages && wanted && outcomes_[size_t(told)].finished) {
            const QStringList missing = std::exchange(outcomes_[size_t(told)].missingPictures, {});
            lock.unlock();
            for (const QString& path : missing)
                PageRenderer::reportMissingPicture(document_, path);
            progress.setPage(told + 1);
            lock.lock();
            ++told;
            continue;
        }
        // Pages below a failed one go on, so the lowest failure is the one reported.
        if (told == pages || (failure_ && told >= failure_->first))
            break;
        if (!failure_ && next <= lastPage && queue_.size() < queueLimit) {
            PageJob job;
            job.page = next++;
            if (drawHere && !spare_.empty()) {
                job.picture = std::move(spare_.back());
                spare_.pop_back();
            }
            lock.unlock();
            job.name = fileOf_(job.page);
            job.file = files.add(job.name);
            bool drawn = true;
            if (job.file && drawHere) {
                drawn = draw_(job.page, job.picture, &job.missingPictures);
                job.drawn = drawn;
            }
            if (job.file && drawn && workers == 0)
                runJob(job, own, png);
            lock.lock();
            if (!job.file)
                failed(job.page, files.problem());
            else if (!drawn)
                failed(job.page, FileProblem{job.name, QStringLiteral("The page is too large to draw in memory"), 0});
            else if (workers > 0) {
                queue_.push_back(std::move(job));
                ready_.notify_one();
            }
            continue;
        }
        changed_.wait(lock);
    }
    lock.unlock();
    threads.stop();

    if (failure_)
        files.fail(failure_->second);
    if (failure_ || told != pages || !files.commit()) {
        if (problem)
            *problem = files.problem();
        return false;
    }
    if (written)
        for (int32_t n = 0; n <= lastPage; ++n)
            *written << fileOf_(n);
    return true;
}

} // namespace quireline
