// A 300-page RTF file through the public loader, and the whole conversion of that file to PDF
// by the quireline tool, next to a word processor's own conversion of the same file in the
// same run (soffice --headless --convert-to pdf; skipped where it is not installed).
#include "RtfBenchDocument.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quireline;

namespace {

// The document written to a file once for all the benchmarks here.
const QString& bigRtfFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("big.rtf"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bench::threeHundredPages());
        return file;
    }();
    return path;
}

void BM_LoadRTFFile300Pages(benchmark::State& state)
{
    const QString& file = bigRtfFile();
    Preview preview;
    int32_t pages = 0;
    for (auto _ : state) {
        if (!preview.LoadRTFFile(file)) {
            state.SkipWithError("the file was not loaded");
            break;
        }
        pages = preview.TotalPages();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LoadRTFFile300Pages)->Unit(benchmark::kMillisecond);

bool runProgram(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SkipWithError(qPrintable(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError())));
        return false;
    }
    return true;
}

void BM_ToolConvertRtfToPdf300Pages(benchmark::State& state)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("big.pdf"));
    for (auto _ : state) {
        QFile::remove(pdf);
        if (!runProgram(state, QStringLiteral(QUIRELINE_TOOL), {QStringLiteral("convert"), bigRtfFile(), pdf}))
            break;
    }
    state.counters["bytes"] = double(QFile(pdf).size());
}
BENCHMARK(BM_ToolConvertRtfToPdf300Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WordProcessorConvertRtfToPdf300Pages(benchmark::State& state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice is not installed (Debian: libreoffice-writer-nogui)");
        return;
    }
    QTemporaryDir out;
    QTemporaryDir profile;  // its own profile, so that a running office is not asked
    const auto convert = [&](const QString& file) {
        return runProgram(state, soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                           QStringLiteral("--outdir"), out.path(), file});
    };
    // The profile is made by a first, untimed run on a small file, as on a machine where the
    // office has run before.
    const QString small = out.filePath(QStringLiteral("small.rtf"));
    QFile smallFile(small);
    if (!smallFile.open(QIODevice::WriteOnly) || smallFile.write("{\\rtf1 warm up}") < 0 || !smallFile.flush()
        || !convert(small))
        return;
    for (auto _ : state) {
        if (!convert(bigRtfFile()))
            break;
    }
    state.counters["bytes"] = double(QFile(out.filePath(QStringLiteral("big.pdf"))).size());
}
BENCHMARK(BM_WordProcessorConvertRtfToPdf300Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
