// Drawing pages: a busy page, and one page in the middle of a long document.
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include "ReportPage.h"

#include <quireline/Preview.h>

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

} // namespace
