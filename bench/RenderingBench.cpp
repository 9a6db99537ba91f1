// Drawing pages: a busy page, one page in the middle of a long document, and a document
// written as page images.
#include "files/PageImages.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include "ReportPage.h"

#include <quireline/Preview.h>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

void drawOnePage(benchmark::State& state, int32_t page)
{
    DocumentEngine& engine = ComponentState::current().engine();
    const PageGeometry& g = engine.geometry();
    const RenderOptions options;
    for (auto _ : state) {
        PageImageSurface surface(g.pageWidth, g.pageHeight, 15, 15);
        PageRenderer::drawPage(engine.document(), page, surface, options, g.pageWidth);
        benchmark::DoNotOptimize(surface);
    }
}

void BM_DrawPageOf2000Records(benchmark::State& state)
{
    Preview preview;
    recordPage(preview, 2000);
    drawOnePage(state, 0);
    state.counters["records"] = preview.Count();
}
BENCHMARK(BM_DrawPageOf2000Records)->Unit(benchmark::kMillisecond);

// The middle page of a document of range(0) pages of 200 records each.
void BM_DrawMiddlePage(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    Preview preview;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            preview.NewPage();
        recordPage(preview, 200);
    }
    drawOnePage(state, pages / 2);
    state.counters["records"] = preview.Count();
}
BENCHMARK(BM_DrawMiddlePage)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// Twenty report pages of 200 records written as PNG files at range(0) dpi, drawn and compressed
// on range(1) threads (0: as many as the machine gives; 1: all on the calling thread).
void BM_WritePngPages(benchmark::State& state)
{
    constexpr int kPages = 20;
    Preview preview;
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            preview.NewPage();
        recordPage(preview, 200);
    }
    QTemporaryDir dir;
    DocumentEngine& engine = ComponentState::current().engine();
    for (auto _ : state) {
        FileProblem problem;
        if (!PageImages::writePng(engine, dir.filePath(QStringLiteral("page.png")), double(state.range(0)), &problem,
                                  nullptr, int(state.range(1))))
            state.SkipWithError(qPrintable(problem.text()));
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WritePngPages)
    ->Args({96, 1})
    ->Args({96, 0})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
