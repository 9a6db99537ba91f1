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

const QCommandLineOption kPrinter(QStringLiteral("printer"), QStringLiteral("Print on queue Q (default: the default printer)."),
                                  QStringLiteral("Q"));
const QCommandLineOption kPages(QStringLiteral("pages"), QStringLiteral("Pages to print, as \"1,3,5-12\" (default: all)."),
                                QStringLiteral("R"));
const QCommandLineOption kCopies(QStringLiteral("copies"), QStringLiteral("Copies, 1 to 9999."), QStringLiteral("N"));
const QCommandLineOption kBin(QStringLiteral("bin"),
                              QStringLiteral("Paper bin: a bin number or the printer's name for it (\"Tray2\")."),
                              QStringLiteral("B"));

const QCommandLineOption kSides(QStringLiteral("sides"),
                                QStringLiteral("One side of the paper or both: one-sided, two-sided-long-edge or "
                                               "two-sided-short-edge."),
                                QStringLiteral("S"));
const QCommandLineOption kOption({QStringLiteral("o"), QStringLiteral("option")},
                                 QStringLiteral("A setting of the printer for this print (repeatable, as lp -o takes "
                                                "it): NAME is one of the printer's options and VALUE one of its "
                                                "choices, as 'quireline printers' lists them (Duplex=DuplexNoTumble, "
                                                "Resolution=1200dpi); it wins over --sides. The user's saved "
                                                "printer settings stay as they are."),
                                 QStringLiteral("NAME=VALUE"));

const QCommandLineOption kTimeout(QStringLiteral("timeout"),
                                  QStringLiteral("Seconds to wait for the print server to answer before giving up "
                                                 "(default 30, or QUIRELINE_PRINT_TIMEOUT)."),
                                  QStringLiteral("SECONDS"));
const QCommandLineOption kWait(QStringLiteral("wait"),
                               QStringLiteral("Seconds to wait for the printer to print the job (default 120); a job "
                                              "still waiting then ends the command with exit code 4."),
                               QStringLiteral("SECONDS"));

// A number of seconds from 0 (or from more than 0) up to a day; nullopt when it is none.
std::optional<std::chrono::milliseconds> secondsOption(const QString& text, bool zeroAllowed)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || (value == 0 && !zeroAllowed) || value > 86400)
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(value * 1000));
}

// Settings that come from the document or from options of the command itself.
struct OwnSetting {
    const char* name;
    const char* instead;
};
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
    for (JobOption& o : options)
        if (o.name == option.name) {
            o.value = option.value;
            return;
        }
    options << option;
}

// --sides, then each -o in order, as the queue takes them; an empty text, or what is wrong.
QString queueOptions(const QCommandLineParser& parser, const PrinterQueue& queue, JobOptions& options)
{
    QList<std::pair<QString, QString>> asked;
    if (parser.isSet(kSides))
        asked.append({QStringLiteral("sides"), parser.value(kSides)});
    for (const QString& setting : parser.values(kOption)) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals <= 0)
            return QStringLiteral("-o needs NAME=VALUE, not \"%1\"").arg(setting);
        asked.append({setting.left(equals), setting.mid(equals + 1)});
    }
    for (const auto& [name, value] : asked) {
        for (const OwnSetting& own : kOwnSettings)
            if (name.compare(QLatin1String(own.name), Qt::CaseInsensitive) == 0)
                return QStringLiteral("-o %1: %2").arg(name, QLatin1String(own.instead));
        const JobOptionCheck::Result checked = JobOptionCheck::check(queue, name, value);
        if (!checked.ok())
            return checked.error;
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
    if (ok)
        return number;
    for (const PaperSource& source : queue.paper.sources)
        if (source.queueName.compare(text, Qt::CaseInsensitive) == 0 || source.name.compare(text, Qt::CaseInsensitive) == 0)
            return source.code;
    return std::nullopt;
}

constexpr auto kDefaultWait = std::chrono::seconds(120);

QString secondsText(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0, 'g', 6);
}

} // namespace

void PrintCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOptions({kPrinter, kPages, kCopies, kBin, kSides, kOption, kWait});
    addServerOptions(parser);
}

void PrintCommand::addServerOptions(QCommandLineParser& parser)
{
    parser.addOption(kTimeout);
}

QString PrintCommand::checkOptions(const QCommandLineParser& parser)
{
    if (parser.isSet(kWait) && !secondsOption(parser.value(kWait), true))
        return QStringLiteral("--wait needs a number of seconds from 0 to 86400");
    return applyServerOptions(parser);
}

QString PrintCommand::applyServerOptions(const QCommandLineParser& parser)
{
    if (!parser.isSet(kTimeout))
        return QString();
    const auto timeout = secondsOption(parser.value(kTimeout), false);
    if (!timeout || timeout->count() == 0)
        return QStringLiteral("--timeout needs a number of seconds above 0, up to 86400");
    CupsConnection::setAnswerTimeout(*timeout);
    return QString();
}

int PrintCommand::run(const QCommandLineParser& parser, const std::function<int()>& load)
{
    std::optional<int> copies;
    if (parser.isSet(kCopies)) {
        bool ok = false;
        copies = parser.value(kCopies).toInt(&ok);
        if (!ok || *copies < 1 || *copies > 9999)
            return usageError(QStringLiteral("print"), QStringLiteral("--copies needs a number from 1 to 9999"));
    }
    const std::chrono::milliseconds wait = secondsOption(parser.value(kWait), true).value_or(kDefaultWait);
    const QString printer = parser.value(kPrinter);
    ComponentState& component = ComponentState::current();
    component.refreshPrinter(printer);
    const PrinterQueue* queue = component.printer().printQueue();
    if (!queue) {
        // The reason of the lookup says whether the queue is missing or the server kept silent.
        const QString why = component.printer().lookupError();
        if (!why.isEmpty() && (parser.isSet(kPrinter) || !why.startsWith(QLatin1String("no printer named"))))
            return fail(kExitOutputError, why);
        return fail(kExitOutputError, parser.isSet(kPrinter) ? QStringLiteral("no printer named \"%1\"").arg(printer)
                                                             : QStringLiteral("there is no printer to print on"));
    }
    std::optional<int32_t> bin;
    if (parser.isSet(kBin)) {
        bin = binOf(parser.value(kBin), *queue);
        if (!bin)
            return usageError(QStringLiteral("print"),
                              QStringLiteral("%1 has no paper bin \"%2\"").arg(queue->name, parser.value(kBin)));
    }
    JobOptions options;
    if (const QString wrong = queueOptions(parser, *queue, options); !wrong.isEmpty())
        return usageError(QStringLiteral("print"), wrong);
    if (const int code = load())
        return code;

    PrintSettings settings = component.printSettings();
    settings.title = parser.positionalArguments().value(0);
    if (copies)
        settings.jobCopies = *copies;
    if (bin)
        settings.jobPaperBin = *bin;
    settings.jobOptions = options;
    const PrintOutcome outcome = component.printDocument(parser.value(kPages), settings);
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
            const QString detail = !job.printerMessage.isEmpty() ? job.printerMessage : job.reasons.join(QStringLiteral(", "));
            pending << QStringLiteral("job %1 on %2 is still %3 after %4 s%5; it stays on the queue")
                           .arg(id)
                           .arg(queue->name, jobStateText(job.state), secondsText(wait),
                                detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
            continue;
        }
        if (!job.completed())
            return fail(kExitOutputError, QStringLiteral("%1: %2").arg(queue->name, job.error));
        std::printf("printed %d page(s) on %s (job %d)\n", outcome.sheets, qPrintable(queue->name), id);
    }
    for (const QString& job : pending)
        fail(kExitPrintPending, job);
    return pending.isEmpty() ? kExitSuccess : kExitPrintPending;
}
