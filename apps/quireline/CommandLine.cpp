#include "CommandLine.h"

#include "DemoDocument.h"
#include "DemoReport.h"
#include "DocumentFiles.h"
#include "ExitCode.h"
#include "PrintCommand.h"
#include "ProgressPrinter.h"
#include "StandardStreams.h"
#include "ToolFailure.h"

#include "files/StructureDump.h"
#include "preview/ComponentState.h"
#include "printing/PrinterListing.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

using namespace quireline;

namespace {

const char* const kUsage =
    "Usage: quireline COMMAND [OPTIONS] [ARGUMENTS]\n"
    "       quireline COMMAND --help     the options of one command\n"
    "\n"
    "Commands:\n"
    "  convert IN [OUT]   convert a document (-o OUT; - is standard input or output)\n"
    "  preview IN         show a document in the preview window until it is closed\n"
    "  print IN           print a document and wait until the print server has printed it\n"
    "  printers           list the printers with their paper sizes, sources and printable areas\n"
    "  dump IN            list the records of a document\n"
    "  demo [OUT...]      record the showcase document (or a report) and write it\n"
    "  --version          print the library version\n"
    "  --help             print this help\n"
    "\n"
    "Inputs: .str (structured file), .txt (text in UTF-8, UTF-16 with a byte-order mark or\n"
    "  Windows-1252, set in Courier New 10 pt inside margins of half an inch), .rtf (RTF\n"
    "  document, laid out in pages on the paper and inside the margins it was written for, or\n"
    "  as --paper and --margins say, and written as .pdf, .png, .bmp or .txt), - (text from\n"
    "  standard input).\n"
    "Outputs: .str, .txt (the text on a grid of 132 columns), .pdf, .htm or .html, .rtf, .png (one\n"
    "  file per page at --dpi), .bmp (one file per page at screen resolution), - (standard\n"
    "  output, a PDF unless --to names another kind).\n"
    "\n"
    "Progress shows on standard error when it is a terminal and the work takes more than a\n"
    "second; --quiet hides it and the lines that name the files written.\n"
    "\n"
    "Exit codes:\n"
    "  0  success\n"
    "  1  input error: an input cannot be read, is of an unknown kind or holds no document\n"
    "  2  usage error: unknown command or option, missing or extra arguments, a bad value\n"
    "  3  output or printing error: an output cannot be written, printing failed, no printer,\n"
    "     a print server that did not answer within --timeout, or no display\n"
    "  4  print not finished: the print server took the job but had not printed it when the\n"
    "     tool stopped waiting (print --wait); the job stays on the queue\n"
    "  128+N  stopped by signal N (SIGINT, SIGTERM, SIGHUP): partial files and the temporary\n"
    "     folder are removed first\n";

// Lists the records of the current document on standard output, as it goes: a reader that
// stops early (`| head`) leaves nothing behind.
int printDump()
{
    std::fflush(stdout);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(kExitOutputError, QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
    StructureDump::write(ComponentState::current().engine().document().existingStore(), out);
    if (!out.flush())
        return fail(kExitOutputError, QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
    return kExitSuccess;
}

// ---- Options shared by several commands ---------------------------------------------------

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
const QCommandLineOption kQuiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                QStringLiteral("No progress and no lines naming the files written."));
const QCommandLineOption kOutput({QStringLiteral("o"), QStringLiteral("output")},
                                 QStringLiteral("Write to FILE (- for standard output)."), QStringLiteral("FILE"));
const QCommandLineOption kTo(QStringLiteral("to"),
                             QStringLiteral("Kind of the output on standard output: pdf (default), str, txt, html, rtf."),
                             QStringLiteral("KIND"));
const QCommandLineOption kDpi(QStringLiteral("dpi"), QStringLiteral("Resolution of .png pages (1 to 2400, default 96)."),
                              QStringLiteral("N"));
const QCommandLineOption kLines(QStringLiteral("lines"),
                                QStringLiteral("Text input: a page ends after N lines (-1: only when full)."),
                                QStringLiteral("N"));
const QCommandLineOption kMarker(QStringLiteral("marker"),
                                 QStringLiteral("Text input: a page starts at each line that begins with TEXT (cut from "
                                                "it) instead of at form feeds; '' for full pages only."),
                                 QStringLiteral("TEXT"));
const QCommandLineOption kPaper(QStringLiteral("paper"),
                                QStringLiteral("RTF input: lay the pages out on this paper (A4, Letter, Legal, A3, "
                                               "A5 ...: the names of PageSizeType without prPS) inside margins of half "
                                               "an inch or --margins, instead of the document's own paper and margins."),
                                QStringLiteral("NAME"));
const QCommandLineOption kLandscape(QStringLiteral("landscape"), QStringLiteral("RTF input: with --paper, turned."));
const QCommandLineOption kMargins(QStringLiteral("margins"),
                                  QStringLiteral("RTF input: margins of N twips (1440 an inch) on every side instead "
                                                 "of the document's own."),
                                  QStringLiteral("N"));
const QCommandLineOption kPcl(QStringLiteral("pcl"),
                              QStringLiteral("Text input written for a PCL printer: form feeds start pages, escape "
                                             "sequences switch bold, italic, underline."));

// One command: its synopsis, what it does, its options and its work.
struct Command {
    QString name;
    QString synopsis;     // the arguments after the command's name
    QString description;
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<int(const QCommandLineParser&)> run;
};

// The command's own help: its synopsis, description and options.
void printCommandHelp(const Command& command, QCommandLineParser& parser)
{
    QString text = parser.helpText();
    // Qt's first line names the program alone; the command and its arguments belong there.
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    text.replace(0, firstLineEnd, QStringLiteral("Usage: quireline %1 %2").arg(command.name, command.synopsis));
    std::fputs(qPrintable(text), stdout);
}

// The paper size code of a PageSizeType name without its prefix ("a4", "Letter"), any case.
std::optional<int32_t> paperSizeNamed(const QString& name)
{
    const QMetaEnum sizes = QMetaEnum::fromType<PageSizeType>();
    for (int i = 0; i < sizes.keyCount(); ++i) {
        const QString key = QString::fromLatin1(sizes.key(i)).mid(4);  // without "prPS"
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return sizes.value(i);
    }
    return std::nullopt;
}

// The RTF input's page options as the loader takes them; an empty text when they are valid.
QString pageOptions(const QCommandLineParser& parser, TextInputOptions* options)
{
    if (parser.isSet(kPaper)) {
        options->paperSize = paperSizeNamed(parser.value(kPaper));
        if (!options->paperSize)
            return QStringLiteral("--paper needs a paper name such as A4, Letter or Legal (got %1)").arg(parser.value(kPaper));
    }
    options->landscape = parser.isSet(kLandscape);
    if (options->landscape && !options->paperSize)
        return QStringLiteral("--landscape needs --paper");
    if (parser.isSet(kMargins)) {
        bool ok = false;
        const int value = parser.value(kMargins).toInt(&ok);
        if (!ok || value < 0 || value > 14400)
            return QStringLiteral("--margins needs a number of twips from 0 to 14400");
        options->margins = value;
    }
    return QString();
}

// The text input options as the loader takes them; an empty text when they are valid.
QString textOptions(const QCommandLineParser& parser, TextInputOptions* text)
{
    const bool lines = parser.isSet(kLines);
    if (parser.isSet(kMarker))
        text->marker = parser.value(kMarker);
    text->pcl = parser.isSet(kPcl);
    if (lines) {
        bool ok = false;
        const int value = parser.value(kLines).toInt(&ok);
        if (!ok || value < -1 || value > INT16_MAX)
            return QStringLiteral("--lines needs a number from -1 to %1").arg(INT16_MAX);
        text->maxLinesPerPage = int16_t(value);
    }
    if (int(lines) + int(text->marker.has_value()) + int(text->pcl) > 1)
        return QStringLiteral("--lines, --marker and --pcl cannot be combined");
    return pageOptions(parser, text);
}

void addTextOptions(QCommandLineParser& parser)
{
    parser.addOptions({kLines, kMarker, kPcl, kPaper, kLandscape, kMargins});
}

std::optional<double> dpiOption(const QCommandLineParser& parser)
{
    if (!parser.isSet(kDpi))
        return 96.0;
    bool ok = false;
    const double dpi = parser.value(kDpi).toDouble(&ok);
    if (!ok || !(dpi >= 1 && dpi <= 2400))
        return std::nullopt;
    return dpi;
}

// Loads the command's input (a file, or - for text on standard input) into the document.
// The exit code of a failure, or success.
int loadInput(Preview& preview, const QString& input, const TextInputOptions& text = {})
{
    StandardInput standardInput;
    QString path = input;
    if (input == QLatin1String("-")) {
        QString error;
        path = standardInput.saveAsText(&error);
        if (path.isEmpty())
            return fail(kExitInputError, QStringLiteral("cannot read standard input: %1").arg(error));
        if (QFileInfo(path).size() == 0)
            return fail(kExitInputError, QStringLiteral("cannot read standard input: it holds no text"));
    }
    return DocumentFiles::load(preview, path, text) ? kExitSuccess : kExitInputError;
}

// Writes the document to each output; - goes to standard output as `toKind`.
int writeOutputs(const QStringList& outputs, double dpi, const QString& toKind)
{
    for (const QString& output : outputs) {
        if (output != QLatin1String("-")) {
            if (const int code = DocumentFiles::write(output, dpi))
                return code;
            continue;
        }
        StandardOutput standardOutput;
        QString error;
        const QString path = standardOutput.temporaryFile(toKind, &error);
        if (path.isEmpty())
            return fail(kExitOutputError, QStringLiteral("cannot write standard output: %1").arg(error));
        const bool quiet = DocumentFiles::quiet();
        DocumentFiles::setQuiet(true);  // standard output carries the document alone
        const int code = DocumentFiles::write(path, dpi);
        DocumentFiles::setQuiet(quiet);
        if (code)
            return code;
        if (!standardOutput.copyOut(&error))
            return fail(kExitOutputError, QStringLiteral("cannot write standard output: %1").arg(error));
    }
    return kExitSuccess;
}

// The kind of document written to standard output.
bool validStandardOutputKind(const QString& kind)
{
    return QStringList{QStringLiteral("pdf"), QStringLiteral("str"), QStringLiteral("txt"), QStringLiteral("htm"),
                       QStringLiteral("html"), QStringLiteral("rtf")}
        .contains(kind);
}

// ---- The commands -----------------------------------------------------------------------

int convert(const QCommandLineParser& parser)
{
    const QStringList args = parser.positionalArguments();
    QStringList outputs = parser.values(kOutput);
    if (args.isEmpty())
        return usageError(QStringLiteral("convert"), QStringLiteral("no input given"));
    outputs = args.mid(1) + outputs;
    if (outputs.isEmpty())
        return usageError(QStringLiteral("convert"), QStringLiteral("no output given (OUT or -o OUT)"));
    if (outputs.size() > 1)
        return usageError(QStringLiteral("convert"), QStringLiteral("one output only (got %1)").arg(outputs.join(u' ')));
    const std::optional<double> dpi = dpiOption(parser);
    if (!dpi)
        return usageError(QStringLiteral("convert"), QStringLiteral("--dpi needs a number from 1 to 2400"));
    const QString toKind = parser.isSet(kTo) ? parser.value(kTo).toLower() : QStringLiteral("pdf");
    if (!validStandardOutputKind(toKind))
        return usageError(QStringLiteral("convert"), QStringLiteral("--to needs pdf, str, txt, html or rtf"));
    TextInputOptions text;
    if (const QString problem = textOptions(parser, &text); !problem.isEmpty())
        return usageError(QStringLiteral("convert"), problem);
    const QString input = args.at(0);
    if (input != QLatin1String("-") && outputs.at(0) != QLatin1String("-") && DocumentFiles::sameFile(input, outputs.at(0)))
        return fail(kExitOutputError, QStringLiteral("%1 is the input itself: give the output another name").arg(outputs.at(0)));
    Preview preview;
    ProgressPrinter progress(preview, parser.isSet(kQuiet));
    if (const int code = loadInput(preview, input, text))
        return code;
    return writeOutputs(outputs, *dpi, toKind);
}

int dump(const QCommandLineParser& parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return usageError(QStringLiteral("dump"), args.isEmpty() ? QStringLiteral("no input given")
                                                                  : QStringLiteral("one input only"));
    Preview preview;
    if (const int code = loadInput(preview, args.at(0)))
        return code;
    return printDump();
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

const QCommandLineOption kZoom(QStringLiteral("zoom"),
                               QStringLiteral("Zoom: 10 to 200 (per cent), page-width, whole-page or two-pages."),
                               QStringLiteral("Z"));
const QCommandLineOption kLanguage(QStringLiteral("language"),
                                   QStringLiteral("Language of the window's texts, as a number (10500 is Hebrew)."),
                                   QStringLiteral("L"));

int preview(const QCommandLineParser& parser)
{
    const QString name = QStringLiteral("preview");
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return usageError(name, args.isEmpty() ? QStringLiteral("no input given") : QStringLiteral("one input only"));
    TextInputOptions text;
    if (const QString problem = textOptions(parser, &text); !problem.isEmpty())
        return usageError(name, problem);
    std::optional<int32_t> zoom;
    if (parser.isSet(kZoom) && !(zoom = zoomOption(parser.value(kZoom))))
        return usageError(name, QStringLiteral("--zoom needs 10 to 200, page-width, whole-page or two-pages"));
    std::optional<int32_t> language;
    if (parser.isSet(kLanguage)) {
        bool ok = false;
        language = parser.value(kLanguage).toInt(&ok);
        if (!ok)
            return usageError(name, QStringLiteral("--language needs a language number"));
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return fail(kExitOutputError, QStringLiteral("preview needs a display (DISPLAY or WAYLAND_DISPLAY)"));
    Preview preview;
    ProgressPrinter progress(preview, parser.isSet(kQuiet));
    if (language)
        preview.SetLanguage(*language);
    if (zoom)
        preview.setZoom(*zoom);
    if (const int code = loadInput(preview, args.at(0), text))
        return code;
    if (!DocumentFiles::hasPages())
        return fail(kExitInputError, QStringLiteral("%1 holds nothing to show").arg(args.at(0)));
    preview.setModal(true);
    preview.setCaption(args.at(0) == QLatin1String("-") ? QStringLiteral("standard input") : QFileInfo(args.at(0)).fileName());
    preview.EndDocument(prOTScreen);  // returns when the window is closed
    return kExitSuccess;
}

const QCommandLineOption kDump(QStringLiteral("dump"), QStringLiteral("List the records on standard output."));
const QCommandLineOption kReport(QStringLiteral("report"),
                                 QStringLiteral("Record a grouped report with subtotals instead of the showcase."));

int demo(const QCommandLineParser& parser)
{
    const std::optional<double> dpi = dpiOption(parser);
    if (!dpi)
        return usageError(QStringLiteral("demo"), QStringLiteral("--dpi needs a number from 1 to 2400"));
    QStringList outputs = parser.positionalArguments() + parser.values(kOutput);
    if (outputs.isEmpty())
        outputs << QStringLiteral("demo.pdf");
    if (outputs.contains(QStringLiteral("-")) && parser.isSet(kDump))
        return usageError(QStringLiteral("demo"), QStringLiteral("--dump and - both write to standard output"));
    const bool toStandardOutput = outputs.contains(QStringLiteral("-"));
    Preview preview;
    ProgressPrinter progress(preview, parser.isSet(kQuiet));
    if (parser.isSet(kReport)) {
        QString error;
        if (!DemoReport::record(preview, &error))
            return fail(kExitOutputError, error);
    } else {
        DemoDocument::record(preview);
    }
    if (parser.isSet(kDump) && printDump() != kExitSuccess)
        return kExitOutputError;
    if (!DocumentFiles::quiet() && !toStandardOutput)
        std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    return writeOutputs(outputs, *dpi, QStringLiteral("pdf"));
}

int printers(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("printers"), QStringLiteral("takes no arguments"));
    if (const QString wrong = PrintCommand::applyServerOptions(parser); !wrong.isEmpty())
        return usageError(QStringLiteral("printers"), wrong);
    const PrinterListing::Result listing = PrinterListing::all();
    if (!listing.error.isEmpty())
        return fail(kExitOutputError, listing.error);
    const QByteArray text = listing.text.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return kExitSuccess;
}

int print(const QCommandLineParser& parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return usageError(QStringLiteral("print"), args.isEmpty() ? QStringLiteral("no input given")
                                                                   : QStringLiteral("one input only"));
    TextInputOptions page;
    if (const QString problem = pageOptions(parser, &page); !problem.isEmpty())
        return usageError(QStringLiteral("print"), problem);
    // Before the first Preview, which asks the print server for the default printer.
    if (const QString wrong = PrintCommand::checkOptions(parser); !wrong.isEmpty())
        return usageError(QStringLiteral("print"), wrong);
    Preview preview;
    ProgressPrinter progress(preview, parser.isSet(kQuiet));
    return PrintCommand::run(parser, [&preview, &args, &page] { return loadInput(preview, args.at(0), page); });
}

const QList<Command>& commands()
{
    static const QList<Command> all = {
        {QStringLiteral("convert"), QStringLiteral("[options] IN [OUT]"),
         QStringLiteral("Converts a document: IN is read by its extension (.str, .txt, .rtf laid out in pages, or - "
                        "for text on standard input) and written to OUT (or -o OUT) by its extension (.str, .txt, "
                        ".pdf, .htm, .html, .rtf, .png, .bmp, or - for standard output); an .rtf input is written "
                        "as .pdf, .png, .bmp or .txt."),
         [](QCommandLineParser& p) { p.addOptions({kOutput, kTo, kDpi, kQuiet}); addTextOptions(p); }, convert},
        {QStringLiteral("preview"), QStringLiteral("[options] IN"),
         QStringLiteral("Shows a document in the preview window until the window is closed (needs a display)."),
         [](QCommandLineParser& p) { p.addOptions({kZoom, kLanguage, kQuiet}); addTextOptions(p); }, preview},
        {QStringLiteral("print"), QStringLiteral("[options] IN"),
         QStringLiteral("Prints a document and waits until the print server has printed it or given up on it."),
         [](QCommandLineParser& p) {
             PrintCommand::addOptions(p);
             p.addOptions({kPaper, kLandscape, kMargins, kQuiet});
         },
         print},
        {QStringLiteral("printers"), QString(),
         QStringLiteral("Lists the printers with their paper sizes, paper sources and printable areas (in twips); * "
                        "marks the defaults."),
         [](QCommandLineParser& p) { PrintCommand::addServerOptions(p); }, printers},
        {QStringLiteral("dump"), QStringLiteral("IN"), QStringLiteral("Lists the records of a document."),
         [](QCommandLineParser&) {}, dump},
        {QStringLiteral("demo"), QStringLiteral("[options] [OUT...]"),
         QStringLiteral("Records the showcase document (three pages: texts, styles, shapes, barcodes, a watermark) "
                        "and writes it to each OUT and -o OUT (demo.pdf when none is given)."),
         [](QCommandLineParser& p) { p.addOptions({kOutput, kDpi, kDump, kReport, kQuiet}); }, demo},
    };
    return all;
}

// Qt prints the description as one line; a terminal's width reads better.
QString wrapped(const QString& text, qsizetype width = 79)
{
    QString out;
    qsizetype lineLength = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += u'\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += u' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

int runCommand(const Command& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setApplicationDescription(wrapped(command.description));
    parser.addOption(kHelp);
    command.addOptions(parser);
    // Qt's parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("quireline")} + arguments))
        return usageError(command.name, parser.errorText());
    if (parser.isSet(kHelp)) {
        printCommandHelp(command, parser);
        return kExitSuccess;
    }
    DocumentFiles::setQuiet(parser.optionNames().contains(QStringLiteral("quiet"))
                            || parser.optionNames().contains(QStringLiteral("q")));
    return command.run(parser);
}

} // namespace

int CommandLine::run(const QStringList& arguments)
{
    if (arguments.size() < 2) {
        std::fputs(kUsage, stderr);
        return kExitUsageError;
    }
    const QString name = arguments.at(1);
    try {
        if (name == QLatin1String("--version") || name == QLatin1String("version")) {
            Preview preview;
            std::printf("quireline %s\n", qPrintable(preview.Version()));
            return kExitSuccess;
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
            // "help COMMAND" is "COMMAND --help".
            if (arguments.size() > 2 && name == QLatin1String("help")) {
                for (const Command& command : commands())
                    if (command.name == arguments.at(2))
                        return runCommand(command, {QStringLiteral("--help")});
            }
            std::fputs(kUsage, stdout);
            return kExitSuccess;
        }
        // The window shows its messages itself; the other commands speak as the tool.
        if (name != QLatin1String("preview"))
            showLibraryMessagesAsTheTools();
        for (const Command& command : commands())
            if (command.name == name)
                return runCommand(command, arguments.mid(2));
    } catch (const AutomationError& error) {
        return fail(kExitOutputError,
                    QStringLiteral("%1 (error %2 in %3)").arg(error.description()).arg(error.number()).arg(error.source()));
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(name));
    std::fputs(kUsage, stderr);
    return kExitUsageError;
}
