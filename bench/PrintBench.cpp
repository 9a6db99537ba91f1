// Printing a 1,000-page text document on a print queue: the time from the call until the print
// server has accepted the job, against writing our PDF of it and handing that to `lp`. Runs only
// when QUIRELINE_BENCH_PRINTER names a queue (scripts/test-printers.sh start makes Quireline_PDF).
#include "ProcessMemory.h"

#include "files/PdfOutput.h"
#include "preview/ComponentState.h"
#include "printing/DocumentPrinter.h"

#include <quireline/Preview.h>

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

// Page count for the recorded text and the expected value of the "pages" counter.
constexpr int kPages = 1000;

QString benchPrinter()
{
    return qEnvironmentVariable("QUIRELINE_BENCH_PRINTER");
}

// A text of 1,000 pages: 60 lines each, a form feed between pages.
void recordThousandPages(Preview& preview)
{
    // 1,000 pages of 60 lines make 60,000 lines, each naming its page and line counted from 1.
    QString text;
    for (int page = 0; page < kPages; ++page) {
        for (int line = 0; line < 60; ++line)
            text += QStringLiteral("Page %1 line %2: the quick brown fox jumps over the lazy dog 0123456789\n")
                        .arg(page + 1)
                        .arg(line + 1);
    }
    preview.setFontName(QStringLiteral("Courier New"));
    preview.setFontSize(10);
    int16_t lines = 60;
    preview.LoadString(text, lines);
}

// Marks the benchmark skipped and returns true, so the caller returns at once.
bool skipWithoutPrinter(benchmark::State& state)
{
    if (benchPrinter().isEmpty()) {
        state.SkipWithError("set QUIRELINE_BENCH_PRINTER to a print queue");
        return true;
    }
    return false;
}

void BM_PrintThousandPages(benchmark::State& state)
{
    if (skipWithoutPrinter(state))
        return;
    Preview preview;
    recordThousandPages(preview);
    // The pages recorded through preview are read back from the engine of
    // ComponentState::current().
    ComponentState& c = ComponentState::current();
    c.refreshPrinter(benchPrinter());
    const PrinterQueue* queue = c.printer().printQueue();
    // refreshPrinter selects the queue by name; a null queue means no queue of that name.
    if (!queue) {
        state.SkipWithError("no such print queue");
        return;
    }
    // The peak is reset and the resident size taken just before the loop, so peak_growth_MiB
    // counts only what printing adds.
    bench::resetPeak();
    const size_t before = bench::residentBytes();
    for (auto _ : state) {
        // A new DocumentPrinter each iteration, so each timed iteration covers building it and
        // sending all pages.
        DocumentPrinter printer(c.engine().document(), c.engine().geometry(), *queue, c.printSettings());
        const PrintOutcome outcome = printer.PrintAllPages();
        if (!outcome.ok()) {
            state.SkipWithError(qPrintable(outcome.error));
            return;
        }
    }
    // lastPage counts from 0, so adding 1 gives the page count, 1000 here.
    state.counters["pages"] = c.engine().document().lastPage + 1;
    state.counters["peak_growth_MiB"] = double(bench::peakBytes() - before) / (1 << 20);
}

void BM_PdfOutputThenLp(benchmark::State& state)
{
    if (skipWithoutPrinter(state))
        return;
    Preview preview;
    recordThousandPages(preview);
    // The temporary folder and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("thousand.pdf"));
    for (auto _ : state) {
        FileProblem problem;
        // The PDF is written anew each iteration, so the time covers writing it as well as handing
        // it to lp.
        if (!PdfOutput::write(ComponentState::current().engine(), pdf, &problem)) {
            state.SkipWithError(qPrintable(problem.text()));
            return;
        }
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), benchPrinter(), pdf});
        // Waits up to 120,000 ms (two minutes); a timeout or a non-zero exit skips the benchmark.
        if (!lp.waitForFinished(120000) || lp.exitCode() != 0) {
            state.SkipWithError("lp failed");
            return;
        }
    }
}

} // namespace

// Fixed at three iterations, each printing the full thousand pages.
BENCHMARK(BM_PrintThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfOutputThenLp)->Unit(benchmark::kMillisecond)->Iterations(3);
