/*
 * Keeps a list of jobs, each with a one-hour deadline, and polls the server about them every
 * second. The timer starts with the first job and stops when the list is empty. A job leaves the
 * list once it has finished, once its state cannot be read, or once its time is up.
 */
#include "printing/PrintJobWatcher.h"

#include "common/UserMessages.h"
#include "printing/PrintJobs.h"

namespace quireline {

namespace {
constexpr int kPollMilliseconds = 1000;
constexpr qint64 kFollowMilliseconds = 60 * 60 * 1000;
} // namespace

PrintJobWatcher& PrintJobWatcher::instance()
{
    // thread_local gives every thread its own watcher, whose timer runs on that thread's event
    // loop.
    static thread_local PrintJobWatcher watcher;
    return watcher;
}

PrintJobWatcher::PrintJobWatcher()
{
    timer_.setInterval(kPollMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

void PrintJobWatcher::watch(const QString& queue, const QList<int>& jobIds)
{
    for (const int id : jobIds)
        jobs_.append(Job{id, queue, QDeadlineTimer(kFollowMilliseconds)});
    if (!jobs_.isEmpty() && !timer_.isActive())
        timer_.start();
}

void PrintJobWatcher::poll()
{
    for (qsizetype i = 0; i < jobs_.size();) {
        // Copied, because removeAt below may drop the element.
        const Job job = jobs_[i];
        const JobOutcome outcome = PrintJobs::waitForJob(job.id, std::chrono::milliseconds(0));
        if (outcome.finished && !outcome.completed()) {
            UserMessages::show(QStringLiteral("Print Preview"),
                               QStringLiteral("The print job on %1 did not print: %2").arg(job.queue, outcome.error));
        }
        // A job the server no longer knows (or cannot be asked about) is not followed either.
        const bool unknown = !outcome.finished && !outcome.timedOut;
        if (outcome.finished || unknown || job.until.hasExpired())
            jobs_.removeAt(i);
        else
            ++i;
    }
    if (jobs_.isEmpty())
        timer_.stop();
}

} // namespace quireline
