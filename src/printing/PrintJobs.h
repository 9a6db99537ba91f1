#pragma once
#include "printing/JobOption.h"

#include <quireline/Enums.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>

namespace quireline {

/// Settings shared by every job of one print request.
struct PrintJobOptions {
    QString title;          ///< the job's name in the queue; the file's name when empty
    int32_t copies = 1;     ///< below 1 prints one copy
    int32_t printQuality = prPQHigh; ///< PrintQualityType, or dots per inch
    int32_t colorMode = prCMColor;   ///< ColorModeType
    /// A stopped queue is refused unless this is set; the job then waits on the queue until
    /// someone starts it.
    bool queueWhenStopped = false;
    /// The queue's own options chosen for the job (Duplex, Resolution, sides ...), sent after
    /// the settings above: one of the same name replaces theirs.
    JobOptions queueOptions{};
};

/// One PDF file printed on one paper size from one paper source.
struct PrintRun {
    QString pdfFile;
    QString media;     ///< the queue's own name of the paper size; the queue's default when empty
    QString inputSlot; ///< the queue's own name of the paper source; the queue's default when empty
};

struct SubmitResult {
    QList<int> jobIds; ///< the jobs the server accepted, in order
    QString error;     ///< why a job was not accepted; empty when all were
    bool ok() const { return error.isEmpty(); }
};

enum class JobState { Pending, Held, Processing, Stopped, Canceled, Aborted, Completed, Unknown };

struct JobOutcome {
    JobState state = JobState::Unknown;
    bool finished = false;  ///< canceled, aborted or completed
    bool timedOut = false;  ///< the job had not finished when the time was up
    QString printerMessage; ///< what the printer said about the job (job-printer-state-message)
    QStringList reasons;    ///< job-state-reasons
    QString error;          ///< empty when the job completed; otherwise what became of it
    bool completed() const { return state == JobState::Completed; }
};

/// Prints finished PDF files on a print queue through the print server. The job carries the
/// paper size (media), the paper source (InputSlot), copies, print quality, colour mode and the
/// queue options chosen for it; it never carries an orientation: each page of the PDF already
/// has its own.
class PrintJobs {
public:
    static constexpr std::chrono::milliseconds kPollInterval{100};

    /// Sends one file as one job. The file is checked before anything is sent: a file that cannot
    /// be read or is not a PDF file makes no job. A queue that does not exist, is stopped (see
    /// PrintJobOptions::queueWhenStopped) or refuses jobs gives the server's reason. A job that
    /// fails while its data is sent is cancelled.
    static SubmitResult submit(const QString& queue, const PrintRun& run, const PrintJobOptions& options);
    /// Sends the runs in order, one job each (a page that needs another paper size or source
    /// than the one before it starts a new run). Stops at the first run that fails: the result
    /// then holds the jobs already accepted (they stay on the queue) and the reason.
    static SubmitResult submitRuns(const QString& queue, const QList<PrintRun>& runs, const PrintJobOptions& options);
    /// Waits until the job has finished or the time is up, asking the server every
    /// kPollInterval.
    static JobOutcome waitForJob(int jobId, std::chrono::milliseconds timeout);
    /// Cancels a job; an empty text on success, otherwise the server's reason.
    static QString cancelJob(int jobId);
};

QString jobStateText(JobState state);

} // namespace quireline
