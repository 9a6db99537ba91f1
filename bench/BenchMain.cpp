// Benchmarks run headless with the project's fonts, like the tests; the window's benchmarks
// are built with QUIRELINE_BENCH_WIDGETS and get a QApplication.
#ifdef QUIRELINE_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif
#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("FONTCONFIG_FILE", QUIRELINE_BENCH_FONTCONFIG, 1);
    int qtArgc = 1;
    BenchApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
