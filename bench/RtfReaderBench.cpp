// Reading a 300-page RTF document, cutting it into pages and drawing a page.
#include "RtfBenchDocument.h"
#include "files/rtfreader/RtfReader.h"
#include "rendering/TextDocumentPages.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

// Letter paper with one-inch margins.
constexpr double kInsideWidth = 12240 - 2 * 1440;
// 11 inches less two one-inch margins: 15840 - 2880 = 12960 twips.
constexpr double kInsideHeight = 15840 - 2 * 1440;

// Setup helper for the untimed part of a benchmark; its result is not checked for a read error.
RtfDocument readDocument()
{
    RtfDocument document;
    RtfReader::readBytes(bench::threeHundredPages(), document);
    return document;
}

void BM_ReadRtf300Pages(benchmark::State& state)
{
    const QByteArray& rtf = bench::threeHundredPages();
    qsizetype characters = 0;
    for (auto _ : state) {
        RtfDocument document;
        RtfReadError error;
        if (!RtfReader::readBytes(rtf, document, &error)) {
            state.SkipWithError(qPrintable(error.text));
            break;
        }
        // Kept from the last iteration; the document is rebuilt each time.
        characters = document.text->characterCount();
    }
    // Makes the reported rate bytes of RTF source read per second.
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ReadRtf300Pages)->Unit(benchmark::kMillisecond);

void BM_PaginateRtf300Pages(benchmark::State& state)
{
    RtfDocument document = readDocument();
    int pages = 0;
    for (auto _ : state) {
        // Constructed inside the loop, so its setup is timed with the pagination.
        TextDocumentPages layout(*document.text, kInsideWidth);
        pages = layout.paginate(kInsideHeight);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaginateRtf300Pages)->Unit(benchmark::kMillisecond);

void BM_LoadAndPaginateRtf300Pages(benchmark::State& state)
{
    const QByteArray& rtf = bench::threeHundredPages();
    int pages = 0;
    for (auto _ : state) {
        RtfDocument document;
        RtfReader::readBytes(rtf, document);
        TextDocumentPages layout(*document.text, kInsideWidth);
        pages = layout.paginate(kInsideHeight);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LoadAndPaginateRtf300Pages)->Unit(benchmark::kMillisecond);

// A page in the middle, as the preview window draws it: at 96 dots per inch.
void BM_DrawRtfPage(benchmark::State& state)
{
    RtfDocument document = readDocument();
    TextDocumentPages layout(*document.text, kInsideWidth);
    const int pages = layout.paginate(kInsideHeight);
    // 8.5 x 11 inches at 96 dots per inch.
    QImage image(816, 1056, QImage::Format_RGB32);
    for (auto _ : state) {
        // Cleared each iteration so each draw starts on a blank page; the painter ends when the
        // loop body ends, before the next fill.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps twips to pixels: 1440 twips become 96 pixels.
        painter.scale(96.0 / 1440, 96.0 / 1440);
        // The page origin sits one inch in from the corner, at the margin.
        layout.drawPage(painter, pages / 2, QPointF(1440, 1440));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DrawRtfPage)->Unit(benchmark::kMillisecond);

} // namespace
