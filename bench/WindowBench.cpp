// The preview window: showing another page, changing the zoom, and opening the window on a
// long document, each up to the page painted on the (offscreen) screen.
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"
#include "window/PageView.h"
#include "window/PreviewWindow.h"

#include "ReportPage.h"

#include <quireline/Preview.h>

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace quireline;

namespace {

void recordDocument(Preview& p, int pages, int recordsPerPage)
{
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            p.NewPage();
        recordPage(p, recordsPerPage);
    }
}

// A window on the thread's document, shown without blocking; deleting it keeps the document.
std::unique_ptr<PreviewWindow> openWindow()
{
    ComponentState& c = ComponentState::current();
    c.window.modal = false;
    PreviewWindow::Hooks hooks;
    hooks.drawPage = [&c](int32_t page, double tpp, const QRect& part) { return c.drawPagePicture(page, tpp, part); };
    auto window = std::make_unique<PreviewWindow>(c.window, c.engine(), hooks);
    window->pageView()->setPrefetch(false);  // every page drawn when it is shown
    window->open();
    window->pageView()->viewport()->repaint();
    return window;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Next page (the first again after the last), drawn and painted; nothing drawn before.
void BM_ShowAnotherPage(benchmark::State& state)
{
    Preview preview;
    recordDocument(preview, 8, int(state.range(0)));
    auto window = openWindow();
    settle();
    PageView* view = window->pageView();
    for (auto _ : state) {
        state.PauseTiming();
        view->pictures().clear();
        state.ResumeTiming();
        if (!view->showNextPage())
            view->showFirstPage();
        view->viewport()->repaint();
    }
    state.counters["records/page"] = double(state.range(0));
}
BENCHMARK(BM_ShowAnotherPage)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The next page when the window drew it ahead while idle.
void BM_ShowPreparedPage(benchmark::State& state)
{
    Preview preview;
    recordDocument(preview, 8, 2000);
    auto window = openWindow();
    PageView* view = window->pageView();
    view->setPrefetch(true);
    for (auto _ : state) {
        state.PauseTiming();
        settle();  // idle: the next page is drawn ahead
        state.ResumeTiming();
        if (!view->showNextPage())
            view->showFirstPage();
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_ShowPreparedPage)->Unit(benchmark::kMillisecond);

// Another zoom chosen in the list, drawn and painted; no zoom drawn before.
void BM_ZoomChange(benchmark::State& state)
{
    Preview preview;
    recordDocument(preview, 1, int(state.range(0)));
    auto window = openWindow();
    settle();
    PageView* view = window->pageView();
    const QString zooms[] = {QStringLiteral("75"), QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("50")};
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->pictures().clear();
        state.ResumeTiming();
        window->applyZoomChoice(zooms[next++ % 4]);
        view->viewport()->repaint();
    }
    state.counters["records/page"] = double(state.range(0));
}
BENCHMARK(BM_ZoomChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// One zoom step in or out when the window drew it ahead while idle.
void BM_ZoomStepPrepared(benchmark::State& state)
{
    Preview preview;
    recordDocument(preview, 1, 2000);
    auto window = openWindow();
    window->pageView()->setPrefetch(true);
    bool in = true;
    for (auto _ : state) {
        state.PauseTiming();
        settle();  // idle: the steps in and out are drawn ahead
        state.ResumeTiming();
        if (in)
            window->zoomIn();
        else
            window->zoomOut();
        in = !in;
        window->pageView()->viewport()->repaint();
    }
}
BENCHMARK(BM_ZoomStepPrepared)->Unit(benchmark::kMillisecond);

// Opening the window on a document of range(0) pages of 20 records, up to its first page painted.
void BM_OpenWindow(benchmark::State& state)
{
    Preview preview;
    recordDocument(preview, int(state.range(0)), 20);
    for (auto _ : state) {
        auto window = openWindow();
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["records"] = preview.Count();
}
BENCHMARK(BM_OpenWindow)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
