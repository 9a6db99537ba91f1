// Barcode encoding speed in process: EAN-13 numbers one after another, as a report of labels
// encodes them.
#include "barcodes/BarcodeEncoder.h"

#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

void BM_Ean13Encode(benchmark::State& state)
{
    // The same numbers as the peer program in bench/peers encodes.
    constexpr int kNumbers = 4096;
    std::vector<QString> numbers;
    numbers.reserve(kNumbers);
    for (long i = 0; i < kNumbers; ++i)
        numbers.push_back(QStringLiteral("%1").arg(400000000000L + (i * 7919) % 100000000000L, 12, 10, QChar(u'0')));
    BarcodeEncoder encoder;
    size_t next = 0;
    qsizetype modules = 0;
    for (auto _ : state) {
        const QString pattern = encoder.BarEncode(numbers[next], prEAN13, true);
        modules += pattern.size();
        next = (next + 1) % kNumbers;
    }
    benchmark::DoNotOptimize(modules);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ean13Encode);

} // namespace
