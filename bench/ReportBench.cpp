// Report speed and memory: 100,000 rows of 8 columns, sorted on two columns, with a sum per
// group of the first, from the first row added to the last page laid out.
#include "ProcessMemory.h"

#include <quireline/Preview.h>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QDate>
#include <QLocale>
#include <QVariantList>
#include <random>
#include <vector>

using namespace quireline;
using namespace quireline::bench;

namespace {

// Row count used both to size the vector and as the loop bound, so the reserve covers every
// push_back.
constexpr int kRows = 100'000;

std::vector<QVariantList> salesRows()
{
    // A fixed seed makes every run build the same rows, so times and page counts can be compared
    // between runs.
    std::mt19937 random(42);
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    const QDate first(2020, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        // Regions run 0 to 19 and are padded to two digits, e.g. 7 becomes "Region 07", so text
        // order of the region matches its numeric order.
        const int region = int(random() % 20);
        const int qty = 1 + int(random() % 50);
        // random() % 100000 gives 0 to 99999, so price runs from 0.00 to 999.99 in steps of one
        // cent.
        const double price = double(random() % 100000) / 100.0;
        rows.push_back({QStringLiteral("Region %1").arg(region, 2, 10, QLatin1Char('0')),
                        first.addDays(int(random() % 1500)),
                        QStringLiteral("Customer %1").arg(random() % 5000),
                        QStringLiteral("Product %1").arg(random() % 300),
                        qty,
                        price,
                        qty * price,
                        i % 7 == 0 ? QStringLiteral("priority") : QStringLiteral("-")});
    }
    return rows;
}

void BM_Report100kRows(benchmark::State& state)
{
    // Set as the default locale so that number and date handling that uses a default-constructed
    // QLocale is the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::vector<QVariantList> rows = salesRows();
    Preview preview;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        preview.KillDoc();
        // Returns freed heap to the system after KillDoc, so the resident size taken next starts
        // low rather than including the previous report's freed memory.
        malloc_trim(0);
        const size_t before = residentBytes();
        // Reset after the baseline is read so the peak below covers only this iteration's report.
        resetPeak();
        state.ResumeTiming();

        preview.ReportAddColumn(QStringLiteral("Region"));
        preview.ReportAddColumn(QStringLiteral("Date"), QStringLiteral("YYYY/MM/DD"), prDate);
        preview.ReportAddColumn(QStringLiteral("Customer"));
        preview.ReportAddColumn(QStringLiteral("Product"));
        preview.ReportAddColumn(QStringLiteral("Qty"), QString(), prNumeric, true, prRight);
        preview.ReportAddColumn(QStringLiteral("Price"), QStringLiteral("0.00"), prNumeric, true, prRight);
        preview.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("#,##0.00"), prNumeric, true, prRight);
        preview.ReportAddColumn(QStringLiteral("Note"));
        for (const QVariantList& row : rows)
            preview.ReportAddData(row);
        preview.ReportAddSort(1);
        preview.ReportAddSort(2);
        preview.ReportAddCalculation(7, 1, prSum);
        preview.EndReport(prOTScreen);

        state.PauseTiming();
        // Memory above the baseline; each iteration overwrites it, so the counter reports the last
        // run.
        peak = double(peakBytes() - before);
        state.ResumeTiming();
    }
    // Read before the closing KillDoc, from the document the last iteration laid out.
    state.counters["records"] = preview.Count();
    state.counters["pages"] = preview.TotalPages();
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    preview.KillDoc();
}
BENCHMARK(BM_Report100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
