#pragma once
#include "files/FileProblem.h"
#include "files/PngPageEncoder.h"
#include "model/Document.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace quireline {

class SafeFileWriter;

/// Draws every page of a document into a picture and writes each picture into its own file,
/// the files replacing their old ones all together or not at all (see FileSetWriter).
///
/// Pages are drawn and compressed on worker threads, one per core and at most eight, each
/// reusing its picture from page to page: a few pictures are in memory whatever the length of
/// the document. The calling thread opens the files in page order and, as the pages are
/// finished in that order, tells the user of the pictures that could not be read and reports
/// progress; a cancel asked through the progress channel stops the work and leaves no file.
/// Messages and progress go to the calling thread's channels. The pages of a laid-out text
/// (FlowedPages), whose text document only its own thread may use, are drawn on the calling
/// thread and only compressed on the workers.
///
/// The document must not change while its pages are written.
class PageFilesWriter {
public:
    /// Draws page `page` (from 0) into `picture`, which is reused when it has the page's size;
    /// a picture of the page's records that cannot be read goes to *missingPictures. False when
    /// the page is too large to draw in memory. Called on several threads at once.
    using DrawPage = std::function<bool(int32_t page, QImage& picture, QStringList* missingPictures)>;
    /// The file of page `page`.
    using FileName = std::function<QString(int32_t page)>;

    /// Pages 0 to document.lastPage, written as `format` ("png", "bmp").
    PageFilesWriter(const Document& document, DrawPage draw, FileName fileOf, QByteArray format);
    ~PageFilesWriter();
    PageFilesWriter(const PageFilesWriter&) = delete;
    PageFilesWriter& operator=(const PageFilesWriter&) = delete;

    /// The threads used when none are asked for: one per core, at most eight.
    static int defaultThreads();
    /// The threads to draw and compress on (0: defaultThreads()); 1 does all of it on the
    /// calling thread.
    void setThreads(int threads) { threads_ = threads; }
    /// The bytes of a page's picture: fewer threads draw when their pictures together would
    /// take more than kPictureMemory.
    void setPictureBytes(int64_t bytes) { pictureBytes_ = bytes; }
    static constexpr int64_t kPictureMemory = int64_t(1) << 30;

    /// Writes the files. False with the problem of the lowest page that failed (or of the page
    /// reached when the work was cancelled), and then no file has changed; *written lists the
    /// files written.
    bool write(FileProblem* problem, QStringList* written);

private:
    struct PageJob {
        int32_t page = 0;
        QString name;
        SafeFileWriter* file = nullptr;
        QImage picture;  // the page, when drawn before the job was queued
        bool drawn = false;
        QStringList missingPictures;
    };
    struct PageOutcome {
        bool finished = false;
        QStringList missingPictures;
    };

    void workLoop();
    /// Draws the job's page unless it is drawn already, then writes it; `own` is the picture
    /// of the thread, reused from page to page.
    void runJob(PageJob& job, QImage& own, PngPageEncoder& png);
    /// Keeps the problem of the lowest page; under the mutex.
    void failed(int32_t page, const FileProblem& why);

    const Document& document_;
    DrawPage draw_;
    FileName fileOf_;
    QByteArray format_;
    int threads_ = 0;
    int64_t pictureBytes_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;  // a page finished or a job was taken (the caller waits)
    std::condition_variable ready_;    // a job was queued or the work ended (the workers wait)
    std::deque<PageJob> queue_;
    std::vector<PageOutcome> outcomes_;
    std::vector<QImage> spare_;  // pictures the calling thread drew, back from their files
    std::optional<std::pair<int32_t, FileProblem>> failure_;
    bool closed_ = false;
};

} // namespace quireline
