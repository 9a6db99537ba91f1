#include "PrintCommand.h"

#include "ExitCode.h"
#include "ToolFailure.h"

#include "preview/ComponentState.h"
#include "printing/JobOptionCheck.h"
#include "printing/PrintJobs.h"

#include <quireline/Preview.h>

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

constexpr auto kWait = std::chrono::seconds(120);

} // namespace

void PrintCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOptions({kPrinter, kPages, kCopies, kBin, kSides, kOption});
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
    const QString printer = parser.value(kPrinter);
    ComponentState& component = ComponentState::current();
    component.refreshPrinter(printer);
    const PrinterQueue* queue = component.printer().printQueue();
    if (!queue)
        return fail(kExitOutputError, parser.isSet(kPrinter) ? QStringLiteral("no printer named \"%1\"").arg(printer)
                                                             : QStringLiteral("there is no printer to print on"));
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
    for (const int id : outcome.jobIds) {
        const JobOutcome job = PrintJobs::waitForJob(id, kWait);
        if (job.timedOut) {
            std::printf("job %d is waiting on %s\n", id, qPrintable(queue->name));
            continue;
        }
        if (!job.completed())
            return fail(kExitOutputError, QStringLiteral("%1: %2").arg(queue->name, job.error));
        std::printf("printed %d page(s) on %s (job %d)\n", outcome.sheets, qPrintable(queue->name), id);
    }
    return kExitSuccess;
}
