/*
 * Runs the print command. It finds the printer queue and checks --bin, --sides and -o against what
 * that queue offers. Only then does it load the document through the caller's function, print it
 * with a copy of the component's print settings and wait for every job the print made. Checks that
 * fail before loading end as usage or output errors without touching the input. A job still
 * waiting at the deadline is reported after all jobs and makes the exit code kExitPrintPending,
 * while a job that fails ends the command at once.
 */
#include "PrintCommand.h"

#include "ExitCode.h"
#include "ToolFailure.h"

#include "preview/ComponentState.h"
#include "printing/CupsConnection.h"
#include "printing/JobOptionCheck.h"
#include "printing/PrintJobs.h"

#include <quireline/Preview.h>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace quireline;

namespace {

// Settings that come from the document or from options of the command itself.
struct OwnSetting {
    const char* name;
    const char* instead;
};
// Names are matched without regard to case, so -o PageSize=A4 and -o pagesize=A4 are both refused
// with the hint in instead.
const OwnSetting kOwnSettings[] = {
    {"media", "the paper size is the document's"},
    {"PageSize", "the paper size is the document's"},
    {"PageRegion", "the paper size is the document's"},
    {"InputSlot", "use --bin"},
    {"media-source", "use --bin"},
    {"ManualFeed", "use --bin"},
    {"copies", "use --copies"},
    {"page-ranges", "use --pages"},
};

// A later setting of the same name replaces an earlier one.
void setOption(JobOptions& options, const JobOption& option)
{
    // The first position of a name is kept: --sides one-sided followed by -o
    // sides=two-sided-long-edge leaves a single sides entry holding two-sided-long-edge.
    for (JobOption& o : options)
        if (o.name == option.name) {
            o.value = option.value;
            return;
        }
    options << option;
}

// --sides, then each -o in order, as the queue takes them; an empty text, or what is wrong.
QString queueOptions(const ToolArguments& args, const PrinterQueue& queue, JobOptions& options)
{
    // A malformed -o found while the arguments were read is told here, after the queue lookup, in
    // the same way as a setting the queue does not offer.
    if (!args.settingsProblem.isEmpty())
        return args.settingsProblem;
    for (const auto& [name, value] : args.settings) {
        for (const OwnSetting& own : kOwnSettings)
            if (name.compare(QLatin1String(own.name), Qt::CaseInsensitive) == 0)
                return QStringLiteral("-o %1: %2").arg(name, QLatin1String(own.instead));
        const JobOptionCheck::Result checked = JobOptionCheck::check(queue, name, value);
        if (!checked.ok())
            return checked.error;
        // A setting can pass the check and still yield no option, and then nothing is added for
        // it.
        if (checked.option)
            setOption(options, *checked.option);
    }
    return QString();
}

// A paper bin by number or by the queue's name for it ("Lower", "Tray2").
std::optional<int32_t> binOf(const QString& text, const PrinterQueue& queue)
{
    bool ok = false;
    const int32_t number = text.toInt(&ok);
    // Any number is taken as the bin code without looking it up in the queue. Only text is
    // matched, against either name of each source, and the first source that matches wins.
    if (ok)
        return number;
    for (const PaperSource& source : queue.paper.sources)
        if (source.queueName.compare(text, Qt::CaseInsensitive) == 0 || source.name.compare(text, Qt::CaseInsensitive) == 0)
            return source.code;
    return std::nullopt;
}

QString secondsText(std::chrono::milliseconds time)
{
    // Six significant digits: 120000 ms gives "120" and 1500 ms gives "1.5".
    return QString::number(double(time.count()) / 1000.0, 'g', 6);
}

} // namespace

void PrintCommand::applyServerOptions(const ToolArguments& args)
{
    if (args.timeout)
        CupsConnection::setAnswerTimeout(*args.timeout);
}

int PrintCommand::run(const ToolArguments& args, const std::function<int()>& load)
{
    const std::chrono::milliseconds wait = args.wait;
    const QString printer = args.printer;
    ComponentState& component = ComponentState::current();
    component.refreshPrinter(printer);
    const PrinterQueue* queue = component.printer().printQueue();
    if (!queue) {
        // The reason of the lookup says whether the queue is missing or the server kept silent.
        const QString why = component.printer().lookupError();
        // The lookup's own reason is used unless it says no printer of that name exists while the
        // user named none. Without --printer and with no queue to use, "there is no printer to
        // print on" takes its place.
        if (!why.isEmpty() && (args.printerNamed || !why.startsWith(QLatin1String("no printer named"))))
            return fail(kExitOutputError, why);
        return fail(kExitOutputError, args.printerNamed ? QStringLiteral("no printer named \"%1\"").arg(printer)
                                                             : QStringLiteral("there is no printer to print on"));
    }
    std::optional<int32_t> bin;
    if (args.bin) {
        // A bin that matches nothing stops the command before the document is loaded.
        bin = binOf(*args.bin, *queue);
        if (!bin)
            return usageError(QStringLiteral("print"), QStringLiteral("%1 has no paper bin \"%2\"").arg(queue->name, *args.bin));
    }
    JobOptions options;
    if (const QString wrong = queueOptions(args, *queue, options); !wrong.isEmpty())
        return usageError(QStringLiteral("print"), wrong);
    // Loading comes after every check, so a bad option never costs a load; a non-zero code from
    // load is returned unchanged.
    if (const int code = load())
        return code;

    // The changes below go into this local value only: copies, bin and options apply to this
    // print.
    PrintSettings settings = component.printSettings();
    // The job title is the first input's name, or empty when there is none.
    settings.title = args.files.value(0);
    if (args.copies)
        settings.jobCopies = *args.copies;
    if (bin)
        settings.jobPaperBin = *bin;
    settings.jobOptions = options;
    const PrintOutcome outcome = component.printDocument(args.pages, settings);
    if (!outcome.ok())
        return kExitOutputError;  // the reason is on standard error already
    // Every job is waited for within the one --wait; a job still waiting is not printed.
    const auto until = std::chrono::steady_clock::now() + wait;
    QStringList pending;
    for (const int id : outcome.jobIds) {
        const auto left = std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                       until - std::chrono::steady_clock::now()));
        const JobOutcome job = PrintJobs::waitForJob(id, left);
        if (job.timedOut) {
            // The printer's message is preferred; without one, the job's reasons are joined with
            // commas.
            const QString detail = !job.printerMessage.isEmpty() ? job.printerMessage : job.reasons.join(QStringLiteral(", "));
            pending << QStringLiteral("job %1 on %2 is still %3 after %4 s%5; it stays on the queue")
                           .arg(id)
                           .arg(queue->name, jobStateText(job.state), secondsText(wait),
                                detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
            continue;
        }
        // A failed job returns at once, so later jobs are not waited for and the pending lines
        // gathered so far are not printed.
        if (!job.completed())
            return fail(kExitOutputError, QStringLiteral("%1: %2").arg(queue->name, job.error));
        std::printf("printed %d page(s) on %s (job %d)\n", outcome.sheets, qPrintable(queue->name), id);
    }
    // Pending jobs are told only after every printed line, each under kExitPrintPending.
    for (const QString& job : pending)
        fail(kExitPrintPending, job);
    return pending.isEmpty() ? kExitSuccess : kExitPrintPending;
}
