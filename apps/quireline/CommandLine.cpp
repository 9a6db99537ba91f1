#include "CommandLine.h"

#include "DemoDocument.h"
#include "DemoReport.h"
#include "DocumentFiles.h"
#include "PrintCommand.h"

#include "files/StructureDump.h"
#include "preview/ComponentState.h"
#include "printing/PrinterListing.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <optional>

using namespace quireline;

namespace {

const char* const kUsage =
    "Usage: quireline COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  demo [--dump] [--report] [OUT...]\n"
    "                               record the showcase document and write it to each OUT\n"
    "                               (demo.pdf when none is given); --dump lists its records;\n"
    "                               --report records a grouped report with subtotals instead\n"
    "  dump FILE.str                list the records of a structured file\n"
    "  convert IN OUT [--dpi N] [--lines N | --marker TEXT | --pcl]\n"
    "                               convert a document\n"
    "  print FILE [--printer Q] [--pages R] [--copies N] [--bin B]\n"
    "                               print a structured or text file (R as \"1,3,5-12\"; B a bin\n"
    "                               number or the printer's name for it)\n"
    "  preview IN [--lines N | --marker TEXT | --pcl] [--zoom Z] [--language L]\n"
    "                               show a document in the preview window until it is closed;\n"
    "                               Z is a percentage or page-width, whole-page, two-pages;\n"
    "                               L a language number (10500 is Hebrew)\n"
    "  printers                     list the printers with their paper sizes, paper sources and\n"
    "                               printable areas (in twips); * marks the defaults\n"
    "  --version                    print the library version\n"
    "  --help                       print this help\n"
    "\n"
    "Inputs: .str (structured file), .txt (text in UTF-8, UTF-16 with a byte-order mark or\n"
    "  Windows-1252, set in Courier New 10 pt inside margins of half an inch; long lines fold,\n"
    "  tabs stop every 8 columns): a page ends when full, at a form feed, or after --lines N lines;\n"
    "  with --marker TEXT a page starts at each line that begins with TEXT instead of at form feeds\n"
    "  (--marker '' for full pages only); with --pcl form feeds start pages and PCL escape\n"
    "  sequences switch bold, italic, underline.\n"
    ".rtf inputs are laid out inside margins of half an inch, written as .pdf, .png, .bmp or .txt.\n"
    "Outputs: .str, .txt (the text on a grid of 132 columns, UTF-8), .pdf, .htm or .html (the texts\n"
    "as a web page), .rtf (the texts, row by row), .png (one file per page, at --dpi, 96 by default;\n"
    "a document of several pages gives NAME-1.png, NAME-2.png, ...), .bmp (one file per page at\n"
    "screen resolution: NAME0.bmp, NAME1.bmp, ...).\n";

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

// Lists the records of the current document on standard output, as it goes: a reader that
// stops early (`| head`) leaves nothing behind.
int printDump()
{
    std::fflush(stdout);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
    StructureDump::write(ComponentState::current().engine().document().existingStore(), out);
    if (!out.flush())
        return fail(QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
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

// Takes "NAME VALUE" out of the arguments; false when NAME is the last argument.
bool takeValue(QStringList& args, const QString& name, std::optional<QString>* value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    const bool ok = at + 1 < args.size();
    if (ok)
        *value = args.at(at + 1);
    args.remove(at, ok ? 2 : 1);
    return ok;
}

// Takes the options of text input out of the arguments; an empty text when they are valid.
QString takeTextOptions(QStringList& args, TextInputOptions* text)
{
    std::optional<QString> lines;
    if (!takeValue(args, QStringLiteral("--lines"), &lines))
        return QStringLiteral("--lines needs a number");
    if (!takeValue(args, QStringLiteral("--marker"), &text->marker))
        return QStringLiteral("--marker needs a text");
    text->pcl = args.removeAll(QStringLiteral("--pcl")) > 0;
    if (lines) {
        bool ok = false;
        const int value = lines->toInt(&ok);
        if (!ok || value < -1 || value > INT16_MAX)
            return QStringLiteral("--lines needs a number from -1 to %1").arg(INT16_MAX);
        text->maxLinesPerPage = int16_t(value);
    }
    if (int(lines.has_value()) + int(text->marker.has_value()) + int(text->pcl) > 1)
        return QStringLiteral("--lines, --marker and --pcl cannot be combined");
    return QString();
}

int dump(const QStringList& args)
{
    if (args.size() != 1)
        return printUsage(stderr, 2);
    Preview preview;
    if (!DocumentFiles::load(preview, args.at(0)))
        return 1;
    return printDump();
}

int convert(QStringList args)
{
    double dpi = 96;
    if (!takeDpi(args, &dpi))
        return fail(QStringLiteral("--dpi needs a number"));
    TextInputOptions text;
    if (const QString problem = takeTextOptions(args, &text); !problem.isEmpty())
        return fail(problem);
    if (args.size() != 2)
        return printUsage(stderr, 2);
    if (DocumentFiles::sameFile(args.at(0), args.at(1)))
        return fail(QStringLiteral("%1 is the input itself: give the output another name").arg(args.at(1)));
    Preview preview;
    if (!DocumentFiles::load(preview, args.at(0), text))
        return 1;
    return DocumentFiles::write(args.at(1), dpi);
}

// "--zoom" as the Zoom option: a percentage, or a fitted view.
std::optional<int32_t> zoomOption(const QString& text)
{
    if (text == QLatin1String("page-width"))
        return prZMPageWidth;
    if (text == QLatin1String("whole-page"))
        return prZMWholePage;
    if (text == QLatin1String("two-pages"))
        return prZMTwoPages;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 10 || value > 200)
        return std::nullopt;
    return value;
}

int preview(QStringList args)
{
    TextInputOptions text;
    if (const QString problem = takeTextOptions(args, &text); !problem.isEmpty())
        return fail(problem);
    std::optional<QString> zoom;
    std::optional<QString> language;
    if (!takeValue(args, QStringLiteral("--zoom"), &zoom) || !takeValue(args, QStringLiteral("--language"), &language))
        return fail(QStringLiteral("--zoom and --language need a value"));
    if (args.size() != 1)
        return printUsage(stderr, 2);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return fail(QStringLiteral("preview needs a display (DISPLAY or WAYLAND_DISPLAY)"));
    Preview preview;
    if (language) {
        bool ok = false;
        const int value = language->toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("--language needs a language number"));
        preview.SetLanguage(value);
    }
    if (zoom) {
        const std::optional<int32_t> value = zoomOption(*zoom);
        if (!value)
            return fail(QStringLiteral("--zoom needs 10 to 200, page-width, whole-page or two-pages"));
        preview.setZoom(*value);
    }
    if (!DocumentFiles::load(preview, args.at(0), text))
        return 1;
    if (!DocumentFiles::hasPages())
        return fail(QStringLiteral("%1 holds nothing to show").arg(args.at(0)));
    preview.setModal(true);
    preview.setCaption(QFileInfo(args.at(0)).fileName());
    preview.EndDocument(prOTScreen);  // returns when the window is closed
    return 0;
}

int demo(QStringList args)
{
    double dpi = 96;
    if (!takeDpi(args, &dpi))
        return fail(QStringLiteral("--dpi needs a number"));
    const bool listRecords = args.removeAll(QStringLiteral("--dump")) > 0;
    const bool report = args.removeAll(QStringLiteral("--report")) > 0;
    if (args.isEmpty())
        args << QStringLiteral("demo.pdf");
    Preview preview;
    if (report) {
        QString error;
        if (!DemoReport::record(preview, &error))
            return fail(error);
    } else {
        DemoDocument::record(preview);
    }
    if (listRecords && printDump() != 0)
        return 1;
    std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    for (const QString& output : args)
        if (const int code = DocumentFiles::write(output, dpi))
            return code;
    return 0;
}

int printers(const QStringList& args)
{
    if (!args.isEmpty())
        return printUsage(stderr, 2);
    const PrinterListing::Result listing = PrinterListing::all();
    if (!listing.error.isEmpty())
        return fail(listing.error);
    const QByteArray text = listing.text.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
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
        if (command == QLatin1String("print"))
            return PrintCommand::run(arguments.mid(2));
        if (command == QLatin1String("preview"))
            return preview(arguments.mid(2));
        if (command == QLatin1String("printers"))
            return printers(arguments.mid(2));
    } catch (const AutomationError& error) {
        return fail(QStringLiteral("%1 (error %2 in %3)").arg(error.description()).arg(error.number()).arg(error.source()));
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(command));
    return printUsage(stderr, 2);
}
