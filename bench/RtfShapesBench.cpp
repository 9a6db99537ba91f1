// Reading and paginating RTF documents of the shapes that grow with their size: a table of many
// rows, a row of many cells, a line of many tabs, one long word. Each at three sizes, so that
// the times show how the work grows (scripts/rtf-large-shapes.py writes the same shapes as
// files for the tool).
#include "files/rtfreader/RtfReader.h"
#include "rendering/TextDocumentPages.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

constexpr double kInsideWidth = 12240 - 2 * 1440;
constexpr double kInsideHeight = 15840 - 2 * 1440;

const QByteArray kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n";

QByteArray rows(int n)
{
    QByteArray rtf = kHead;
    for (int i = 1; i <= n; ++i)
        rtf += "\\trowd\\trgaph108\\cellx3000\\cellx9360\\pard\\intbl row " + QByteArray::number(i) + "\\cell value " +
               QByteArray::number(i) + "\\cell\\row\n";
    return rtf + "\\pard after the table\\par}";
}

QByteArray cells(int n)
{
    QByteArray rtf = kHead + "\\trowd\\trgaph108\\cellx4000\\cellx9000\\pard\\intbl ";
    for (int i = 1; i <= n; ++i)
        rtf += "c" + QByteArray::number(i) + "\\cell ";
    return rtf + "\\row\\pard after the row\\par}";
}

QByteArray tabs(int n)
{
    QByteArray rtf = kHead + "\\pard ";
    for (int i = 1; i <= n; ++i)
        rtf += "t" + QByteArray::number(i) + "\\tab ";
    return rtf + "end\\par}";
}

QByteArray word(int n)
{
    QByteArray rtf = kHead + "\\pard ";
    for (int i = 0; i < n; ++i)
        rtf += char('a' + i % 26);
    return rtf + "\\par}";
}

void readAndPaginate(benchmark::State& state, QByteArray (*shape)(int))
{
    const QByteArray rtf = shape(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        RtfDocument document;
        RtfReadError error;
        if (!RtfReader::readBytes(rtf, document, &error)) {
            state.SkipWithError(qPrintable(error.text));
            break;
        }
        TextDocumentPages layout(*document.text, kInsideWidth);
        pages = layout.paginate(kInsideHeight);
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(state.range(0));
}

void BM_RtfTableRows(benchmark::State& state) { readAndPaginate(state, rows); }
void BM_RtfRowCells(benchmark::State& state) { readAndPaginate(state, cells); }
void BM_RtfLineTabs(benchmark::State& state) { readAndPaginate(state, tabs); }
void BM_RtfLongWord(benchmark::State& state) { readAndPaginate(state, word); }

BENCHMARK(BM_RtfTableRows)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfRowCells)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfLineTabs)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfLongWord)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
