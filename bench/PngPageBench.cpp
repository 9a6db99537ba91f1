// Compressing one page of text drawn at 300 dpi into a PNG file: the page files' own encoder
// against Qt's PNG writer, with the size of the file beside the time.
#include "files/PageImages.h"
#include "files/PngPageEncoder.h"
#include "preview/ComponentState.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QImageWriter>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

QImage textPage()
{
    Preview preview;
    preview.setFontSize(10);
    for (int line = 0; line < 60; ++line)
        preview.AddTextAt(QStringLiteral("%1 The quick brown fox jumps over the lazy dog, a line of a listing").arg(line),
                          1080, 1080 + line * 220);
    return PageImages::pageImage(ComponentState::current().engine(), 0, 300);
}

void BM_PngPageOwnEncoder(benchmark::State& state)
{
    const QImage page = textPage();
    PngPageEncoder encoder;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray png = encoder.encode(page);
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["file_KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_PngPageOwnEncoder)->Unit(benchmark::kMillisecond);

void BM_PngPageQtWriter(benchmark::State& state)
{
    const QImage page = textPage();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(page))
            state.SkipWithError("Qt's writer failed");
        bytes = buffer.data().size();
    }
    state.counters["file_KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_PngPageQtWriter)->Unit(benchmark::kMillisecond);

} // namespace
