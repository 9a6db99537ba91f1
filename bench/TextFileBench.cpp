// Loading a 100 MB text file, and writing the text output of what was loaded; a listing of
// 100,000 and 1,000,000 lines converted to PDF by the quireline tool.
#include "files/TextOutput.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

using namespace quireline;

namespace {

// Target size of the generated file; the writer stops after the first line that reaches or passes
// it, so the file ends up to one line longer than this.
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
    // A fixed seed, so every run and both benchmarks that call this get the same file and the same
    // line count.
    std::mt19937 random(1);
    QByteArray chunk;
    qint64 written = 0;
    *lines = 0;
    while (written < kFileBytes) {
        // Target length of 10 to 109 bytes; words are added until the line reaches it, so a line
        // can pass it by up to one word.
        const int length = 10 + int(random() % 100);
        QByteArray line;
        while (line.size() < length) {
            line += words[random() % std::size(words)];
            line += ' ';
        }
        // Drops the space after the last word; with target 10, "invoice " (8) plus "total " gives
        // 14, chopped to 13, plus the newline makes 14 bytes.
        line.chop(1);
        line += '\n';
        chunk += line;
        written += line.size();
        ++*lines;
        // Lines are buffered until the buffer passes 1 MiB, so the file gets few large writes;
        // whatever is left is written after the loop.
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
    // The size is read from the file as written, for the bytes-processed figure.
    const qint64 bytes = QFile(path).size();
    Preview preview;
    for (auto _ : state) {
        // Discarding the last load and setting the font are left out of the timing, so only
        // LoadTextFile is measured and each load starts from the same state.
        state.PauseTiming();
        preview.KillDoc();
        preview.setFontName(QStringLiteral("Courier New"));
        preview.setFontSize(10);
        state.ResumeTiming();
        preview.LoadTextFile(path);
        // One record per line is expected; a mismatch marks the run as failed with this message.
        if (preview.Count() != lines)
            state.SkipWithError("not every line was recorded");
    }
    // Bytes per load times the loads done, so the report shows the load throughput.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["lines"] = double(lines);
    // Pages of the last load, read before KillDoc discards it.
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
    // The file is loaded once, outside the loop; only writing the text output is timed.
    preview.LoadTextFile(path);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // TextOutput takes the records from the engine of the current component state, not from the
    // Preview object.
    DocumentEngine& engine = ComponentState::current().engine();
    for (auto _ : state) {
        // A fresh FileProblem each iteration, so a failure message is this write's own.
        FileProblem problem;
        if (!TextOutput::writeFile(engine, out, &problem))
            state.SkipWithError(qPrintable(problem.text()));
    }
    // Throughput is counted against the input file's size, not the size of out.txt.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    preview.KillDoc();
}
BENCHMARK(BM_TextOutputOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The listing of bench/peers/run-peers.sh: numbered lines of 20 to 78 columns, a form feed
// before every thousandth.
QString writeListing(const QTemporaryDir& dir, int64_t lines)
{
    const QString path = dir.filePath(QStringLiteral("listing.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    static const QByteArray words = "the quick brown fox jumps over a lazy dog while seven invoices wait for payment";
    QByteArray chunk;
    for (int64_t i = 1; i <= lines; ++i) {
        if (i % 1000 == 0)
            chunk += '\f';
        // Seven-digit zero-padded number, two spaces, then a slice of the phrase starting at
        // (i*7)%20 with length 10+(i*13)%59; for i = 1 the start is 7 and the length 23; mid stops
        // at the phrase's end.
        chunk += QByteArray::number(i).rightJustified(7, '0') + "  " + words.mid((i * 7) % 20, 10 + (i * 13) % 59) + '\n';
        // Buffered in chunks of about 1 MiB, as in writeTextFile.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    return path;
}

// Totals only children that have ended and been waited for, and keeps growing over all of them, so
// callers take a difference.
double childProcessorSeconds(rusage* usage)
{
    getrusage(RUSAGE_CHILDREN, usage);
    // Seconds and microseconds are summed separately; a microsecond sum over a million is still
    // right after the division.
    return double(usage->ru_utime.tv_sec + usage->ru_stime.tv_sec) +
           double(usage->ru_utime.tv_usec + usage->ru_stime.tv_usec) / 1e6;
}

// The whole conversion as a user runs it, `quireline convert listing.txt out.pdf`: wall time
// per iteration, and the tool's processor time, pages and peak memory as counters.
void BM_ToolConvertListingToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    // range(0) is the line count from Arg: 100,000 or 1,000,000.
    const QString listing = writeListing(dir, state.range(0));
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    rusage usage{};
    double processor = 0;
    for (auto _ : state) {
        // The total before this run's tool; after it has been waited for, the difference is its
        // own processor time.
        const double before = childProcessorSeconds(&usage);
        QProcess tool;
        tool.start(QStringLiteral(QUIRELINE_TOOL), {QStringLiteral("convert"), listing, pdf});
        // Ten-minute limit; a timeout, a crash or a nonzero exit ends the benchmark with the
        // tool's standard error as the message.
        if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            state.SkipWithError(qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
            return;
        }
        processor += childProcessorSeconds(&usage) - before;
    }
    QFile out(pdf);
    // The PDF of the last iteration; an unreadable file gives zero pages and bytes.
    const QByteArray written = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    // kAvgIterations divides the summed seconds by the iteration count, giving processor seconds
    // per conversion.
    state.counters["processor_s"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
    // Pages are counted as occurrences of that byte pattern in the PDF.
    state.counters["pages"] = double(written.count("/Type/Page/"));
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB.
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024;  // the largest child so far
    state.counters["bytes"] = double(written.size());
}
// UseRealTime measures wall time, because the work runs in the child process and the benchmark's
// own processor time would miss it.
BENCHMARK(BM_ToolConvertListingToPdf)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
