// Loading a 100 MB text file, and writing the text output of what was loaded.
#include "files/TextOutput.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace quireline;

namespace {

constexpr qint64 kFileBytes = 100'000'000;

// Lines such as a report printed to a file holds: words and figures, 10 to 110 characters.
QString writeTextFile(const QTemporaryDir& dir, qint64* lines)
{
    const QString path = dir.filePath(QStringLiteral("bench.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    static const char* const words[] = {"invoice", "total", "customer", "12.50", "2024-03-01", "delivered",
                                        "Müller", "quantity", "€", "net", "42", "account", "reference"};
    std::mt19937 random(1);
    QByteArray chunk;
    qint64 written = 0;
    *lines = 0;
    while (written < kFileBytes) {
        const int length = 10 + int(random() % 100);
        QByteArray line;
        while (line.size() < length) {
            line += words[random() % std::size(words)];
            line += ' ';
        }
        line.chop(1);
        line += '\n';
        chunk += line;
        written += line.size();
        ++*lines;
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    return path;
}

void BM_LoadTextFile100MB(benchmark::State& state)
{
    QTemporaryDir dir;
    qint64 lines = 0;
    const QString path = writeTextFile(dir, &lines);
    const qint64 bytes = QFile(path).size();
    Preview preview;
    for (auto _ : state) {
        state.PauseTiming();
        preview.KillDoc();
        preview.setFontName(QStringLiteral("Courier New"));
        preview.setFontSize(10);
        state.ResumeTiming();
        preview.LoadTextFile(path);
        if (preview.Count() != lines)
            state.SkipWithError("not every line was recorded");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["lines"] = double(lines);
    state.counters["pages"] = preview.TotalPages();
    preview.KillDoc();
}
BENCHMARK(BM_LoadTextFile100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextOutputOf100MB(benchmark::State& state)
{
    QTemporaryDir dir;
    qint64 lines = 0;
    const QString path = writeTextFile(dir, &lines);
    Preview preview;
    preview.setFontName(QStringLiteral("Courier New"));
    preview.setFontSize(10);
    preview.LoadTextFile(path);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    DocumentEngine& engine = ComponentState::current().engine();
    for (auto _ : state) {
        FileProblem problem;
        if (!TextOutput::writeFile(engine, out, &problem))
            state.SkipWithError(qPrintable(problem.text()));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    preview.KillDoc();
}
BENCHMARK(BM_TextOutputOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
