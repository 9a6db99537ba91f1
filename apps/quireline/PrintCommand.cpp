#include "PrintCommand.h"

#include "DocumentFiles.h"

#include "preview/ComponentState.h"
#include "printing/PrintJobs.h"

#include <quireline/Preview.h>

#include <cstdio>
#include <optional>

using namespace quireline;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "quireline: %s\n", qPrintable(message));
    return 1;
}

// Takes "NAME VALUE" out of the arguments; false when NAME is the last argument.
bool takeValue(QStringList& args, const QString& name, std::optional<QString>* value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    const bool ok = at + 1 < args.size();
    if (ok)
        *value = args.at(at + 1);
    args.remove(at, ok ? 2 : 1);
    return ok;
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

int PrintCommand::run(QStringList args)
{
    std::optional<QString> printer, pages, copies, bin;
    for (const auto& [name, value] : {std::pair{QStringLiteral("--printer"), &printer},
                                      std::pair{QStringLiteral("--pages"), &pages},
                                      std::pair{QStringLiteral("--copies"), &copies},
                                      std::pair{QStringLiteral("--bin"), &bin}}) {
        if (!takeValue(args, name, value))
            return fail(QStringLiteral("%1 needs a value").arg(name));
    }
    if (args.size() != 1)
        return fail(QStringLiteral("print needs one file (print FILE [--printer Q] [--pages R] [--copies N] [--bin B])"));

    Preview preview;
    ComponentState& component = ComponentState::current();
    component.refreshPrinter(printer.value_or(QString()));
    const PrinterQueue* queue = component.printer().printQueue();
    if (!queue)
        return fail(printer ? QStringLiteral("no printer named \"%1\"").arg(*printer)
                            : QStringLiteral("there is no printer to print on"));
    if (!DocumentFiles::load(preview, args.at(0)))
        return 1;

    PrintSettings settings = component.printSettings();
    settings.title = args.at(0);
    if (copies) {
        bool ok = false;
        const int n = copies->toInt(&ok);
        if (!ok || n < 1 || n > 9999)
            return fail(QStringLiteral("--copies needs a number from 1 to 9999"));
        settings.jobCopies = n;
    }
    if (bin) {
        const auto code = binOf(*bin, *queue);
        if (!code)
            return fail(QStringLiteral("%1 has no paper bin \"%2\"").arg(queue->name, *bin));
        settings.jobPaperBin = *code;
    }
    const PrintOutcome outcome = component.printDocument(pages.value_or(QString()), settings);
    if (!outcome.ok())
        return 3;  // the reason is on standard error already
    for (const int id : outcome.jobIds) {
        const JobOutcome job = PrintJobs::waitForJob(id, kWait);
        if (job.timedOut) {
            std::printf("job %d is waiting on %s\n", id, qPrintable(queue->name));
            continue;
        }
        if (!job.completed()) {
            fail(QStringLiteral("%1: %2").arg(queue->name, job.error));
            return 3;
        }
        std::printf("printed %d page(s) on %s (job %d)\n", outcome.sheets, qPrintable(queue->name), id);
    }
    return 0;
}
