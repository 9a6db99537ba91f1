// Recording speed and memory: a million texts, a million commits, key lookups at ten million.
#include "ProcessMemory.h"
#include "preview/ComponentState.h"
#include "model/KeyedCollection.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>

using namespace quireline;
using namespace quireline::bench;

namespace {

// One million records per timed iteration in both recording benchmarks.
constexpr int kRecords = 1'000'000;

void BM_AddTextAtMillion(benchmark::State& state)
{
    Preview preview;
    const QString text = QStringLiteral("A line of report text, 40 characters ok");
    double bytesPerRecord = 0;
    for (auto _ : state) {
        // Emptying the document and trimming the heap happen outside the timing; malloc_trim(0)
        // gives freed heap back so the previous iteration's memory does not hide this one's
        // growth.
        state.PauseTiming();
        preview.KillDoc();
        malloc_trim(0);
        const size_t before = residentBytes();
        state.ResumeTiming();
        for (int i = 0; i < kRecords; ++i)
            preview.AddTextAt(text, 1440, 1440 + (i % 60) * 240);
        state.PauseTiming();
        // Bytes per record is the resident growth divided by the record count, measured with the
        // timing paused.
        bytesPerRecord = double(residentBytes() - before) / preview.Count();
        state.ResumeTiming();
    }
    state.counters["records"] = preview.Count();
    state.counters["bytes_per_record"] = bytesPerRecord;
    preview.KillDoc();
}
BENCHMARK(BM_AddTextAtMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CommitMillionLines(benchmark::State& state)
{
    Preview preview;
    DocumentEngine& engine = ComponentState::current().engine();
    double bytesPerRecord = 0;
    for (auto _ : state) {
        state.PauseTiming();
        preview.KillDoc();
        malloc_trim(0);
        const size_t before = residentBytes();
        state.ResumeTiming();
        for (int i = 0; i < kRecords; ++i) {
            // Commits records straight into the engine's document, without the Preview call; Y
            // repeats through 0 to 15999.
            engine.document().CommitRecord([i](DrawingRecord& r) {
                r.sSystem = QStringLiteral("LINE");
                r.nX1 = 1440;
                r.nY1 = float(i % 16000);
                r.nX2 = 10000;
                r.nY2 = float(i % 16000);
            });
        }
        state.PauseTiming();
        bytesPerRecord = double(residentBytes() - before) / engine.document().Count();
        state.ResumeTiming();
    }
    state.counters["bytes_per_record"] = bytesPerRecord;
    preview.KillDoc();
}
BENCHMARK(BM_CommitMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Lookup cost by key at growing sizes: it must not grow with the number of keys.
void BM_KeyLookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    VariantCollection c;
    QStringList keys;
    keys.reserve(4096);
    std::mt19937 random(42);
    for (int i = 0; i < n; ++i) {
        // Keys spread over 977 prefixes: i = 982 gives "5/982".
        const QString key = QStringLiteral("%1/%2").arg(i % 977).arg(i);
        c.Add(i, key);
        // Each key is sampled with chance about 1/(n/4096 + 1): n = 10,000 gives 1/3, n =
        // 10,000,000 gives 1/2442, so about 4096 keys at most sizes, capped at 4096; seed 42 picks
        // the same keys each run.
        if (random() % (n / 4096 + 1) == 0 && keys.size() < 4096)
            keys << key;
    }
    size_t i = 0;
    for (auto _ : state) {
        // Looks up the sampled keys in turn, wrapping round.
        benchmark::DoNotOptimize(c.find(keys[i++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
// Three sizes, 10,000 to 10,000,000 keys, to show that lookup time stays flat.
BENCHMARK(BM_KeyLookup)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kNanosecond);

} // namespace
