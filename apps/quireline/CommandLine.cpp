#include "CommandLine.h"

#include "DemoDocument.h"

#include "recording/UserMessages.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: quireline COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  demo [OUT]            record a small showcase document and print its structure;\n"
    "                        with OUT, also save it (.str)\n"
    "  dump FILE.str         print the records of a structured file\n"
    "  convert IN OUT        convert a document; IN: .str; OUT: .str\n"
    "  --version             print the library version\n"
    "  --help                print this help\n";

int printUsage(FILE* to, int code)
{
    std::fputs(kUsage, to);
    return code;
}


int fail(const QString& message)
{
    std::fprintf(stderr, "quireline: %s\n", qPrintable(message));
    return 1;
}

// Prints the structure listing of the current document.
int printDump(quireline::Preview& preview)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("cannot create a temporary folder: %1").arg(dir.errorString()));
    const QString dump = dir.filePath(QStringLiteral("dump.txt"));
    preview.DumpStucture(dump);
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(dump));
    const QByteArray text = file.readAll();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}

bool loadDocument(quireline::Preview& preview, const QString& input)
{
    if (QFileInfo(input).suffix().compare(QLatin1String("str"), Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr, "quireline: %s: unknown input kind (expected .str)\n", qPrintable(input));
        return false;
    }
    if (!preview.LoadStructured(input)) {
        std::fprintf(stderr, "quireline: cannot read %s\n", qPrintable(input));
        return false;
    }
    return true;
}

int dump(const QStringList& args)
{
    if (args.size() != 1)
        return printUsage(stderr, 2);
    quireline::Preview preview;
    if (!loadDocument(preview, args.at(0)))
        return 1;
    return printDump(preview);
}

// Ends the document into the file OUT, of the kind its extension names.
int endDocument(quireline::Preview& preview, const QString& output)
{
    const QString kind = QFileInfo(output).suffix().toLower();
    int32_t code = 0;
    if (kind == QLatin1String("str"))
        code = quireline::prOTStructured;
    else
        return fail(QStringLiteral("%1: unknown output kind (expected .str)").arg(output));
    bool failed = false;
    const auto previous = quireline::UserMessages::setHandler([&](const QString&, const QString& text) {
        std::fprintf(stderr, "quireline: %s\n", qPrintable(text));
        failed = true;
    });
    preview.setOutputFile(output);
    preview.EndDocument(code);
    quireline::UserMessages::setHandler(previous);
    return failed ? 1 : 0;
}

int convert(const QStringList& args)
{
    if (args.size() != 2)
        return printUsage(stderr, 2);
    quireline::Preview preview;
    if (!loadDocument(preview, args.at(0)))
        return 1;
    return endDocument(preview, args.at(1));
}

int demo(const QStringList& args)
{
    if (args.size() > 1)
        return printUsage(stderr, 2);
    quireline::Preview preview;
    DemoDocument::record(preview);
    if (const int code = printDump(preview))
        return code;
    std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    if (args.isEmpty())
        return 0;
    return endDocument(preview, args.at(0));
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
            return demo(arguments.mid(2));
        if (command == QLatin1String("dump"))
            return dump(arguments.mid(2));
        if (command == QLatin1String("convert"))
            return convert(arguments.mid(2));
    } catch (const quireline::AutomationError& error) {
        std::fprintf(stderr, "quireline: %s (error %d in %s)\n", qPrintable(error.description()), error.number(),
                     qPrintable(error.source()));
        return 1;
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(command));
    return printUsage(stderr, 2);
}
