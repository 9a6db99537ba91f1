#include "CommandLine.h"

#include "DemoDocument.h"

#include "files/PageImages.h"
#include "files/PdfOutput.h"
#include "files/StructuredFile.h"
#include "recording/ComponentState.h"
#include "recording/clsvPreview.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace quireline;

namespace {

const char* const kUsage =
    "Usage: quireline COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  demo [--dump] [OUT...]       record the showcase document and write it to each OUT\n"
    "                               (demo.pdf when none is given); --dump lists its records\n"
    "  dump FILE.str                list the records of a structured file\n"
    "  convert IN OUT [--dpi N]     convert a document\n"
    "  --version                    print the library version\n"
    "  --help                       print this help\n"
    "\n"
    "Inputs: .str (structured file).\n"
    "Outputs: .str, .pdf, .png (one file per page, at --dpi, 96 by default; a document of several\n"
    "pages gives NAME-1.png, NAME-2.png, ...), .bmp (one file per page at screen resolution:\n"
    "NAME0.bmp, NAME1.bmp, ...).\n";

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

clsvPreview& engine()
{
    return ComponentState::current().engine();
}

// Lists the records of the current document.
int printDump(Preview& preview)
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

bool loadDocument(Preview& preview, const QString& input)
{
    if (QFileInfo(input).suffix().compare(QLatin1String("str"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("%1: unknown input kind (expected .str)").arg(input));
        return false;
    }
    if (!preview.LoadStructured(input)) {
        fail(QStringLiteral("cannot read %1").arg(input));
        return false;
    }
    return true;
}

// Writes the current document to a file of the kind its extension names; the document stays.
int writeDocument(const QString& output, double dpi)
{
    const QString kind = QFileInfo(output).suffix().toLower();
    QString error;
    if (kind == QLatin1String("str")) {
        if (!StructuredFile::writeFile(engine().existingStore(), output, &error, &ComponentState::current().memoryPictures))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        std::printf("wrote %s\n", qPrintable(output));
    } else if (kind == QLatin1String("pdf")) {
        if (!PdfOutput::write(engine(), output, &error))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        std::printf("wrote %s\n", qPrintable(output));
    } else if (kind == QLatin1String("png")) {
        const QStringList files = PageImages::writePng(engine(), output, dpi, &error);
        for (const QString& file : files)
            std::printf("wrote %s\n", qPrintable(file));
        if (!error.isEmpty())
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
    } else if (kind == QLatin1String("bmp")) {
        PageImages::WriteBitmapFiles(engine(), output, true);
        for (int32_t n = 0; n <= engine().lastPage; ++n) {
            const QString file = PageImages::bitmapFileName(output, n);
            if (!QFileInfo::exists(file))
                return fail(QStringLiteral("cannot write %1").arg(file));
            std::printf("wrote %s\n", qPrintable(file));
        }
    } else {
        return fail(QStringLiteral("%1: unknown output kind (expected .str, .pdf, .png or .bmp)").arg(output));
    }
    return 0;
}

// Takes "--dpi N" out of the arguments; false when N is not a number.
bool takeDpi(QStringList& args, double* dpi)
{
    const qsizetype at = args.indexOf(QStringLiteral("--dpi"));
    if (at < 0)
        return true;
    bool ok = false;
    *dpi = args.value(at + 1).toDouble(&ok);
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    return ok;
}

int dump(const QStringList& args)
{
    if (args.size() != 1)
        return printUsage(stderr, 2);
    Preview preview;
    if (!loadDocument(preview, args.at(0)))
        return 1;
    return printDump(preview);
}

int convert(QStringList args)
{
    double dpi = 96;
    if (!takeDpi(args, &dpi))
        return fail(QStringLiteral("--dpi needs a number"));
    if (args.size() != 2)
        return printUsage(stderr, 2);
    Preview preview;
    if (!loadDocument(preview, args.at(0)))
        return 1;
    return writeDocument(args.at(1), dpi);
}

int demo(QStringList args)
{
    double dpi = 96;
    if (!takeDpi(args, &dpi))
        return fail(QStringLiteral("--dpi needs a number"));
    const bool listRecords = args.removeAll(QStringLiteral("--dump")) > 0;
    if (args.isEmpty())
        args << QStringLiteral("demo.pdf");
    Preview preview;
    DemoDocument::record(preview);
    if (listRecords && printDump(preview) != 0)
        return 1;
    std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    for (const QString& output : args)
        if (const int code = writeDocument(output, dpi))
            return code;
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
            Preview preview;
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
    } catch (const AutomationError& error) {
        return fail(QStringLiteral("%1 (error %2 in %3)").arg(error.description()).arg(error.number()).arg(error.source()));
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(command));
    return printUsage(stderr, 2);
}
