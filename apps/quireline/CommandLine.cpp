#include "CommandLine.h"

#include "DemoDocument.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: quireline COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  demo        record a small showcase document and print its structure\n"
    "  --version   print the library version\n"
    "  --help      print this help\n";

int printUsage(FILE* to, int code)
{
    std::fputs(kUsage, to);
    return code;
}

int demo()
{
    quireline::Preview preview;
    DemoDocument::record(preview);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "quireline: cannot create a temporary folder: %s\n", qPrintable(dir.errorString()));
        return 1;
    }
    const QString dump = dir.filePath(QStringLiteral("demo-dump.txt"));
    preview.DumpStucture(dump);
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quireline: cannot read %s\n", qPrintable(dump));
        return 1;
    }
    const QByteArray text = file.readAll();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    return 0;
}

} // namespace

int CommandLine::run(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return printUsage(stderr, 2);
    const QString command = arguments.at(1);
    try {
        if (command == QLatin1String("--version") || command == QLatin1String("version")) {
            quireline::Preview preview;
            std::printf("quireline %s\n", qPrintable(preview.Version()));
            return 0;
        }
        if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
            return printUsage(stdout, 0);
        if (command == QLatin1String("demo"))
            return demo();
    } catch (const quireline::AutomationError& error) {
        std::fprintf(stderr, "quireline: %s (error %d in %s)\n", qPrintable(error.description()), error.number(),
                     qPrintable(error.source()));
        return 1;
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(command));
    return printUsage(stderr, 2);
}
