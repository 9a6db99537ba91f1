// Saving and loading a structured file of a million records. Rates are per wall-clock second
// (loading decodes on a second thread); the CPU column is the whole process.
#include "files/StructuredFile.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

constexpr int kRecords = 1'000'000;

// KillDoc first, so the document always holds exactly kRecords records.
void fillDocument(Preview& preview)
{
    preview.KillDoc();
    const QString text = QStringLiteral("A line of report text, 40 characters ok");
    // Odd records are text and even ones lines, half each.
    for (int i = 0; i < kRecords; ++i) {
        if (i % 2)
            preview.AddTextAt(text, 1440, 1440 + (i % 60) * 240);
        else
            preview.DrawLine(1440, i % 16000, 10000, i % 16000, 0, 1);
        // Records 0 to 59 fill the first page; after every 60th record a page is started.
        if (i % 60 == 59)
            preview.NewPage();
    }
}

void BM_SaveStructuredMillion(benchmark::State& state)
{
    Preview preview;
    fillDocument(preview);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.str"));
    // Taken once outside the loop; each iteration writes the same store to the same path.
    DocumentEngine& engine = ComponentState::current().engine();
    for (auto _ : state) {
        FileProblem problem;
        if (!StructuredFile::writeFile(engine.document().existingStore(), path, &problem))
            state.SkipWithError(qPrintable(problem.text()));
    }
    // The rate uses the nominal size, records times record size, not the file's size on disk.
    state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * StructuredFile::kRecordSize);
    preview.KillDoc();
}
BENCHMARK(BM_SaveStructuredMillion)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

void BM_LoadStructuredMillion(benchmark::State& state)
{
    Preview preview;
    fillDocument(preview);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.str"));
    // Written once and untimed; a write error is not looked at here.
    StructuredFile::writeFile(ComponentState::current().engine().document().existingStore(), path, nullptr);
    for (auto _ : state) {
        // Clearing the previous load is untimed, so only loading is measured.
        state.PauseTiming();
        preview.KillDoc();
        state.ResumeTiming();
        // The load counts as failed unless every record comes back.
        if (!preview.LoadStructured(path) || preview.Count() != kRecords)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * StructuredFile::kRecordSize);
    // Frees the million records before the next benchmark.
    preview.KillDoc();
}
BENCHMARK(BM_LoadStructuredMillion)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
