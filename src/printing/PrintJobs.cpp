/*
 * Sends PDF files to a print queue as IPP jobs through libcups and follows them afterwards. submit
 * checks the file, opens a connection, looks up the destination and its live status, and builds
 * the option list in JobResources. It then creates the job and streams the file in 64 KiB chunks
 * as the job's one document; submitRuns calls submit once per run. waitForJob and cancelJob each
 * open their own connection and address a job through a localhost job URI.
 */
#include "printing/PrintJobs.h"

#include "printing/CupsConnection.h"
#include "printing/QueueStatusQuery.h"

#include <cups/cups.h>

#include <QFile>
#include <QFileInfo>
#include <thread>

namespace quireline {

namespace {

constexpr qint64 kChunkSize = 64 * 1024;

// Frees what libcups handed out, whichever way submit() leaves.
struct JobResources {
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    cups_option_t* options = nullptr;
    int optionCount = 0;
    // Runs on every return from submit and frees the options, the destination info and the
    // destination.
    ~JobResources()
    {
        cupsFreeOptions(optionCount, options);
        cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
    // cupsAddOption returns the new count and may move the array, so both are stored back.
    void add(const char* name, const QString& value)
    {
        optionCount = cupsAddOption(name, value.toUtf8().constData(), optionCount, &options);
    }
};

// Maps the quality constants to IPP print-quality enum values. Any other value gives an empty
// text, which addJobOptions reads as dots per inch.
QString printQualityValue(int32_t quality)
{
    switch (quality) {
    case prPQDraft:
    case prPQLow: return QStringLiteral("3");  // IPP draft
    case prPQMedium: return QStringLiteral("4"); // IPP normal
    case prPQHigh: return QStringLiteral("5");   // IPP high
    default: return QString();
    }
}

void addJobOptions(JobResources& job, const PrintRun& run, const PrintJobOptions& options)
{
    if (!run.media.isEmpty())
        job.add("media", run.media);
    if (!run.inputSlot.isEmpty())
        job.add("InputSlot", run.inputSlot);
    // Zero or negative copies are sent as 1.
    job.add("copies", QString::number(std::max<int32_t>(1, options.copies)));
    // For example 600 is no quality constant, so it is sent as printer-resolution 600dpi; a value
    // that is neither a constant nor above zero sends neither option.
    if (const QString quality = printQualityValue(options.printQuality); !quality.isEmpty())
        job.add("print-quality", quality);
    else if (options.printQuality > 0)
        job.add("printer-resolution", QStringLiteral("%1dpi").arg(options.printQuality));
    if (options.colorMode == prCMMonochrome)
        job.add("print-color-mode", QStringLiteral("monochrome"));
    else if (options.colorMode == prCMColor)
        job.add("print-color-mode", QStringLiteral("color"));
    for (const JobOption& option : options.queueOptions)
        job.add(option.name.toUtf8().constData(), option.value);
}

QByteArray jobUri(int jobId)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
    return QByteArray(uri);
}

ipp_t* jobRequest(ipp_op_t operation, int jobId)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri(jobId).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// No job ids and the given reason, so ok() is false.
SubmitResult failure(const QString& error) { return SubmitResult{{}, error}; }

JobState jobState(int value)
{
    switch (value) {
    case IPP_JSTATE_PENDING: return JobState::Pending;
    case IPP_JSTATE_HELD: return JobState::Held;
    case IPP_JSTATE_PROCESSING: return JobState::Processing;
    case IPP_JSTATE_STOPPED: return JobState::Stopped;
    case IPP_JSTATE_CANCELED: return JobState::Canceled;
    case IPP_JSTATE_ABORTED: return JobState::Aborted;
    case IPP_JSTATE_COMPLETED: return JobState::Completed;
    default: return JobState::Unknown;
    }
}

// One look at the job; false with the server's reason when it could not be asked.
bool readJob(http_t* http, int jobId, JobOutcome& outcome)
{
    static const char* const kAttributes[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    ipp_t* request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, jobId);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    ipp_t* response = cupsDoRequest(http, request, "/");
    // Statuses above IPP_STATUS_OK_CONFLICTING are errors; ippDelete is called whether or not a
    // response came back.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        outcome.error = QStringLiteral("cannot follow job %1: %2").arg(jobId).arg(CupsConnection::lastServerError());
        ippDelete(response);
        return false;
    }
    // An attribute the server leaves out keeps the value from an earlier look. Only the reasons
    // are cleared each time, so repeated looks do not pile them up.
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        outcome.state = jobState(ippGetInteger(a, 0));
    outcome.reasons.clear();
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(a); ++i)
            outcome.reasons << QString::fromUtf8(ippGetString(a, i, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
        outcome.printerMessage = QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(response);
    return true;
}

} // namespace

SubmitResult PrintJobs::submit(const QString& queue, const PrintRun& run, const PrintJobOptions& options)
{
    QFile file(run.pdfFile);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot read %1: %2").arg(run.pdfFile, file.errorString()));
    // peek leaves the read position at the start, so the whole file is sent below.
    if (!file.peek(5).startsWith("%PDF-"))
        return failure(QStringLiteral("%1 is not a PDF file").arg(run.pdfFile));

    CupsConnection connection;
    if (!connection.isOpen())
        return failure(connection.error());
    http_t* http = connection.http();
    JobResources job;
    job.dest = cupsGetNamedDest(http, queue.toUtf8().constData(), nullptr);
    if (!job.dest)
        return failure(QStringLiteral("no printer named \"%1\": %2").arg(queue, CupsConnection::lastServerError()));
    // A status that cannot be read does not stop the job; only a queue known to be stopped is
    // refused.
    const std::optional<QueueStatus> status = QueueStatusQuery::read(http, queue, nullptr);
    if (status && status->state == QueueState::Stopped && !options.queueWhenStopped)
        return failure(QStringLiteral("printer \"%1\" is stopped%2")
                           .arg(queue, status->message.isEmpty() ? QString() : QStringLiteral(": ") + status->message));
    job.info = cupsCopyDestInfo(http, job.dest);
    if (!job.info)
        return failure(QStringLiteral("cannot print on \"%1\": %2").arg(queue, CupsConnection::lastServerError()));
    addJobOptions(job, run, options);

    const QString fileName = QFileInfo(run.pdfFile).fileName();
    // The title falls back to the file's name without its directory.
    const QByteArray title = (options.title.isEmpty() ? fileName : options.title).toUtf8();
    int jobId = 0;
    // A status that is no success, or no usable job id, means the job was not created, so there is
    // nothing to cancel.
    if (cupsCreateDestJob(http, job.dest, job.info, &jobId, title.constData(), job.optionCount, job.options)
            > IPP_STATUS_OK_CONFLICTING
        || jobId <= 0) {
        QString reason = CupsConnection::lastServerError();
        // When the status check found the queue not accepting jobs, its state message is added to
        // the server's reason.
        if (status && !status->acceptingJobs && !status->message.isEmpty())
            reason += QStringLiteral(" (%1)").arg(status->message);
        return failure(QStringLiteral("cannot print on \"%1\": %2").arg(queue, reason));
    }

    QString error;
    // The final 1 marks this document as the job's last.
    if (cupsStartDestDocument(http, job.dest, job.info, jobId, fileName.toUtf8().constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        error = CupsConnection::lastServerError();
    } else {
        QByteArray chunk;
        while (error.isEmpty() && !file.atEnd()) {
            chunk = file.read(kChunkSize);
            // An empty chunk with an error set is a read failure; any other chunk is written.
            if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
                error = QStringLiteral("cannot read %1: %2").arg(run.pdfFile, file.errorString());
            else if (cupsWriteRequestData(http, chunk.constData(), static_cast<size_t>(chunk.size()))
                     != HTTP_STATUS_CONTINUE)
                error = CupsConnection::lastServerError();
        }
        // The document is finished even after a failure, so that the connection is usable.
        if (cupsFinishDestDocument(http, job.dest, job.info) > IPP_STATUS_OK_CONFLICTING && error.isEmpty())
            error = CupsConnection::lastServerError();
    }
    if (!error.isEmpty()) {
        // A job whose data did not all arrive is cancelled. The cancel's own outcome is not
        // reported; the send error is.
        cancelJob(jobId);
        return failure(QStringLiteral("printing on \"%1\" failed: %2").arg(queue, error));
    }
    return SubmitResult{{jobId}, QString()};
}

SubmitResult PrintJobs::submitRuns(const QString& queue, const QList<PrintRun>& runs, const PrintJobOptions& options)
{
    SubmitResult result;
    if (runs.isEmpty()) {
        result.error = QStringLiteral("nothing to print");
        return result;
    }
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const SubmitResult one = submit(queue, runs[i], options);
        if (!one.ok()) {
            // A single run keeps the plain reason; with several runs it reads, for example, "part
            // 2 of 3: ...".
            result.error = runs.size() == 1 ? one.error
                                            : QStringLiteral("part %1 of %2: %3").arg(i + 1).arg(runs.size()).arg(one.error);
            break;
        }
        result.jobIds << one.jobIds;
    }
    return result;
}

JobOutcome PrintJobs::waitForJob(int jobId, std::chrono::milliseconds timeout)
{
    JobOutcome outcome;
    CupsConnection connection;
    if (!connection.isOpen()) {
        outcome.error = connection.error();
        return outcome;
    }
    // With a zero timeout the deadline has passed after the first look, so the job is read exactly
    // once.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A failed look returns with finished and timedOut both false, which is how callers tell
        // that the server could not be asked.
        if (!readJob(connection.http(), jobId, outcome))
            return outcome;
        outcome.finished = outcome.state == JobState::Canceled || outcome.state == JobState::Aborted
                        || outcome.state == JobState::Completed;
        if (outcome.finished || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollInterval);
    }
    // The printer's message is preferred; otherwise the state reasons are used, separated by
    // commas.
    const QString detail = !outcome.printerMessage.isEmpty() ? outcome.printerMessage : outcome.reasons.join(QStringLiteral(", "));
    if (!outcome.finished) {
        outcome.timedOut = true;
        outcome.error = QStringLiteral("job %1 is still %2 after %3 ms (%4)")
                            .arg(jobId)
                            .arg(jobStateText(outcome.state))
                            .arg(timeout.count())
                            .arg(detail);
    } else if (!outcome.completed()) {
        outcome.error = QStringLiteral("job %1 was %2: %3").arg(jobId).arg(jobStateText(outcome.state), detail);
    }
    return outcome;
}

QString PrintJobs::cancelJob(int jobId)
{
    CupsConnection connection;
    if (!connection.isOpen())
        return connection.error();
    // The response is freed at once, and success is judged from cupsLastError.
    ippDelete(cupsDoRequest(connection.http(), jobRequest(IPP_OP_CANCEL_JOB, jobId), "/jobs/"));
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return QStringLiteral("cannot cancel job %1: %2").arg(jobId).arg(CupsConnection::lastServerError());
    return QString();
}

QString jobStateText(JobState state)
{
    switch (state) {
    case JobState::Pending: return QStringLiteral("pending");
    case JobState::Held: return QStringLiteral("held");
    case JobState::Processing: return QStringLiteral("processing");
    case JobState::Stopped: return QStringLiteral("stopped");
    case JobState::Canceled: return QStringLiteral("canceled");
    case JobState::Aborted: return QStringLiteral("aborted");
    case JobState::Completed: return QStringLiteral("completed");
    case JobState::Unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace quireline
