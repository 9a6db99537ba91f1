// Drawing pages: a busy page, and one page in the middle of a long document.
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <quireline/Preview.h>

#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

// A page of n records: text lines, rules and boxes, as a report page has them.
void recordPage(Preview& p, int n)
{
    for (int i = 0; i < n; ++i) {
        const int32_t y = 1440 + (i % 60) * 240;
        switch (i % 4) {
        case 0:
        case 1:
            p.AddTextAt(QStringLiteral("Item %1 of the report, with its amount 1,234.50").arg(i), 1440, y);
            break;
        case 2:
            p.DrawLine(1440, y + 200, 10400, y + 200);
            break;
        case 3:
            p.DrawLine(9000, y, 10400, y + 200, 0xE0E0E0, 2);
            break;
        }
    }
}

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
