/*
 * Turns the tool's command line into a ToolArguments. parse picks the command from the second
 * argument. readCommand then runs Qt's parser with that command's options from the commands()
 * table, and the command's read function checks the values and fills the fields the commands use.
 * The options are file-level constants shared by several commands; each command lists the ones it
 * accepts, so an option outside its list is a usage error from Qt's parser. A read function
 * returns an empty text when all is well and the first problem otherwise, which becomes
 * Action::UsageError.
 */
#include "ToolArguments.h"

#include <quireline/Enums.h>

#include <QCommandLineParser>
#include <QMetaEnum>
#include <cmath>
#include <functional>

using namespace quireline;

namespace {

// ---- Options ----------------------------------------------------------------------------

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
// -1 here is also the default of TextInputOptions::maxLinesPerPage.
const QCommandLineOption kLines(QStringLiteral("lines"),
                                QStringLiteral("Text input: a page ends after N lines (-1: only when full)."),
                                QStringLiteral("N"));
// An empty TEXT still counts as given: --marker '' sets marker and so cannot be combined with
// --lines or --pcl.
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
// The upper limit checked in pageOptions, 14400 twips, is ten inches.
const QCommandLineOption kMargins(QStringLiteral("margins"),
                                  QStringLiteral("RTF input: margins of N twips (1440 an inch) on every side instead "
                                                 "of the document's own."),
                                  QStringLiteral("N"));
const QCommandLineOption kPcl(QStringLiteral("pcl"),
                              QStringLiteral("Text input written for a PCL printer: form feeds start pages, escape "
                                             "sequences switch bold, italic, underline."));
const QCommandLineOption kZoom(QStringLiteral("zoom"),
                               QStringLiteral("Zoom: 10 to 200 (per cent), page-width, whole-page or two-pages."),
                               QStringLiteral("Z"));
const QCommandLineOption kLanguage(QStringLiteral("language"),
                                   QStringLiteral("Language of the window's texts, as a number (10500 is Hebrew)."),
                                   QStringLiteral("L"));
const QCommandLineOption kDump(QStringLiteral("dump"), QStringLiteral("List the records on standard output."));
const QCommandLineOption kReport(QStringLiteral("report"),
                                 QStringLiteral("Record a grouped report with subtotals instead of the showcase."));
const QCommandLineOption kTitle(QStringLiteral("title"), QStringLiteral("PDF output: the document's title."),
                                QStringLiteral("TEXT"));
const QCommandLineOption kAuthor(QStringLiteral("author"), QStringLiteral("PDF output: the document's author."),
                                 QStringLiteral("TEXT"));
const QCommandLineOption kSubject(QStringLiteral("subject"), QStringLiteral("PDF output: what the document is about."),
                                  QStringLiteral("TEXT"));
const QCommandLineOption kKeywords(QStringLiteral("keywords"), QStringLiteral("PDF output: the document's keywords."),
                                   QStringLiteral("TEXT"));
const QCommandLineOption kCreator(QStringLiteral("creator"),
                                  QStringLiteral("PDF output: the program that made the document."),
                                  QStringLiteral("TEXT"));
const QCommandLineOption kOutline(QStringLiteral("outline"),
                                  QStringLiteral("PDF output: bookmarks, one per page (pages) or one per heading of an "
                                                 "RTF input (headings); repeatable."),
                                  QStringLiteral("KIND"));
const QCommandLineOption kPdfa(QStringLiteral("pdfa"), QStringLiteral("PDF output in the archival form PDF/A-2b."));

const QCommandLineOption kPrinter(QStringLiteral("printer"), QStringLiteral("Print on queue Q (default: the default printer)."),
                                  QStringLiteral("Q"));
const QCommandLineOption kPages(QStringLiteral("pages"), QStringLiteral("Pages to print, as \"1,3,5-12\" (default: all)."),
                                QStringLiteral("R"));
const QCommandLineOption kCopies(QStringLiteral("copies"), QStringLiteral("Copies, 1 to 9999."), QStringLiteral("N"));
const QCommandLineOption kBin(QStringLiteral("bin"),
                              QStringLiteral("Paper bin: a bin number or the printer's name for it (\"Tray2\")."),
                              QStringLiteral("B"));
const QCommandLineOption kSides(QStringLiteral("sides"),
                                QStringLiteral("One side of the paper or both: one-sided, two-sided-long-edge or "
                                               "two-sided-short-edge."),
                                QStringLiteral("S"));
// kOutput also has the short name o. No command lists both options, so -o means --output for
// convert and demo and --option for print.
const QCommandLineOption kOption({QStringLiteral("o"), QStringLiteral("option")},
                                 QStringLiteral("A setting of the printer for this print (repeatable, as lp -o takes "
                                                "it): NAME is one of the printer's options and VALUE one of its "
                                                "choices, as 'quireline printers' lists them (Duplex=DuplexNoTumble, "
                                                "Resolution=1200dpi); it wins over --sides. The user's saved "
                                                "printer settings stay as they are."),
                                 QStringLiteral("NAME=VALUE"));
const QCommandLineOption kTimeout(QStringLiteral("timeout"),
                                  QStringLiteral("Seconds to wait for the print server to answer before giving up "
                                                 "(default 30, or QUIRELINE_PRINT_TIMEOUT)."),
                                  QStringLiteral("SECONDS"));
// Unlike --timeout, --wait accepts 0.
const QCommandLineOption kWait(QStringLiteral("wait"),
                               QStringLiteral("Seconds to wait for the printer to print the job (default 120); a job "
                                              "still waiting then ends the command with exit code 4."),
                               QStringLiteral("SECONDS"));

// ---- Values -----------------------------------------------------------------------------

// The paper size code of a PageSizeType name without its prefix ("a4", "Letter"), any case.
std::optional<int32_t> paperSizeNamed(const QString& name)
{
    // The names come from the enum's keys at run time, so each PageSizeType key is a --paper name
    // without a list here.
    const QMetaEnum sizes = QMetaEnum::fromType<PageSizeType>();
    for (int i = 0; i < sizes.keyCount(); ++i) {
        // Cutting four characters turns prPSLetter into Letter, which then matches letter or
        // LETTER.
        const QString key = QString::fromLatin1(sizes.key(i)).mid(4);  // without "prPS"
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return sizes.value(i);
    }
    return std::nullopt;
}

// A number of seconds from 0 (or from more than 0) up to a day; nullopt when it is none.
std::optional<std::chrono::milliseconds> secondsOption(const QString& text, bool zeroAllowed)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "1.5" passes as 1.5 seconds, while "-1", "inf", "nan" and "90000" are refused; 0 passes only
    // when zeroAllowed.
    if (!ok || !std::isfinite(value) || value < 0 || (value == 0 && !zeroAllowed) || value > 86400)
        return std::nullopt;
    // Rounding is to the nearest millisecond, so "0.0004" becomes 0 ms even though it is above 0.
    return std::chrono::milliseconds(std::llround(value * 1000));
}

// "--zoom" as the Zoom option: a percentage, or a fitted view.
std::optional<int32_t> zoomOption(const QString& text)
{
    // The fitted views are matched exactly, in lower case, before the text is tried as a number.
    if (text == QLatin1String("page-width"))
        return prZMPageWidth;
    if (text == QLatin1String("whole-page"))
        return prZMWholePage;
    if (text == QLatin1String("two-pages"))
        return prZMTwoPages;
    bool ok = false;
    const int value = text.toInt(&ok);
    // "75" gives 75; "250", "5" and "fit" are refused.
    if (!ok || value < 10 || value > 200)
        return std::nullopt;
    return value;
}

// ---- Checks shared by several commands: an empty text when the options are valid ----------

QString pageOptions(const QCommandLineParser& parser, TextInputOptions* options)
{
    if (parser.isSet(kPaper)) {
        // An unknown name leaves paperSize empty, and the error below reports the text as given.
        options->paperSize = paperSizeNamed(parser.value(kPaper));
        if (!options->paperSize)
            return QStringLiteral("--paper needs a paper name such as A4, Letter or Legal (got %1)").arg(parser.value(kPaper));
    }
    options->landscape = parser.isSet(kLandscape);
    // This relies on --paper having been read first, so --landscape alone is refused even though
    // --paper is optional.
    if (options->landscape && !options->paperSize)
        return QStringLiteral("--landscape needs --paper");
    if (parser.isSet(kMargins)) {
        bool ok = false;
        const int value = parser.value(kMargins).toInt(&ok);
        // 0 is accepted, for pages printed to the edge of the paper.
        if (!ok || value < 0 || value > 14400)
            return QStringLiteral("--margins needs a number of twips from 0 to 14400");
        options->margins = value;
    }
    return QString();
}

QString textOptions(const QCommandLineParser& parser, TextInputOptions* text)
{
    // Kept as a bool so that --lines counts toward the combination check even when its value is
    // -1, the default.
    const bool lines = parser.isSet(kLines);
    if (parser.isSet(kMarker))
        text->marker = parser.value(kMarker);
    text->pcl = parser.isSet(kPcl);
    if (lines) {
        bool ok = false;
        const int value = parser.value(kLines).toInt(&ok);
        // A bad --lines value is reported before the combination check: --lines x --pcl gives the
        // --lines message.
        if (!ok || value < -1 || value > INT16_MAX)
            return QStringLiteral("--lines needs a number from -1 to %1").arg(INT16_MAX);
        text->maxLinesPerPage = int16_t(value);
    }
    if (int(lines) + int(text->marker.has_value()) + int(text->pcl) > 1)
        return QStringLiteral("--lines, --marker and --pcl cannot be combined");
    // The page options are checked only after the text options pass, so only the first problem is
    // told.
    return pageOptions(parser, text);
}

QString dpiOption(const QCommandLineParser& parser, ToolArguments& out)
{
    if (!parser.isSet(kDpi))
        return QString();
    bool ok = false;
    const double dpi = parser.value(kDpi).toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!ok || !(dpi >= 1 && dpi <= 2400))
        return QStringLiteral("--dpi needs a number from 1 to 2400");
    out.dpi = dpi;
    return QString();
}

QString timeoutOption(const QCommandLineParser& parser, ToolArguments& out)
{
    if (!parser.isSet(kTimeout))
        return QString();
    const auto timeout = secondsOption(parser.value(kTimeout), false);
    // The count check catches a value such as 0.0004 that is above 0 but rounds to 0 ms.
    if (!timeout || timeout->count() == 0)
        return QStringLiteral("--timeout needs a number of seconds above 0, up to 86400");
    out.timeout = timeout;
    return QString();
}

// ---- The commands' own checks -------------------------------------------------------------

QString infoOptions(const QCommandLineParser& parser, DocumentInfoOptions* info)
{
    info->title = parser.value(kTitle);
    info->author = parser.value(kAuthor);
    info->subject = parser.value(kSubject);
    info->keywords = parser.value(kKeywords);
    info->creator = parser.value(kCreator);
    info->archival = parser.isSet(kPdfa);
    // The option can be repeated and both kinds can be on at once. The first unknown kind stops
    // the loop, leaving the kinds before it set.
    for (const QString& kind : parser.values(kOutline)) {
        if (kind == QLatin1String("pages"))
            info->outlinePages = true;
        else if (kind == QLatin1String("headings"))
            info->outlineHeadings = true;
        else
            return QStringLiteral("--outline needs pages or headings (got %1)").arg(kind);
    }
    return QString();
}

QString readConvert(const QCommandLineParser& parser, ToolArguments& out)
{
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return QStringLiteral("no input given");
    // Positional arguments after the input and -o values are pooled: convert in.rtf out.pdf -o
    // x.pdf gives two outputs and is refused.
    out.outputs = args.mid(1) + parser.values(kOutput);
    if (out.outputs.isEmpty())
        return QStringLiteral("no output given (OUT or -o OUT)");
    if (out.outputs.size() > 1)
        return QStringLiteral("one output only (got %1)").arg(out.outputs.join(u' '));
    if (QString problem = dpiOption(parser, out); !problem.isEmpty())
        return problem;
    // Lower-cased first, so --to PDF passes; htm is taken as well as html.
    out.toKind = parser.isSet(kTo) ? parser.value(kTo).toLower() : QStringLiteral("pdf");
    const QStringList kinds{QStringLiteral("pdf"), QStringLiteral("str"), QStringLiteral("txt"),
                            QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("rtf")};
    if (!kinds.contains(out.toKind))
        return QStringLiteral("--to needs pdf, str, txt, html or rtf");
    // The information options are read before the text and page options, so their error comes
    // first.
    if (QString problem = infoOptions(parser, &out.info); !problem.isEmpty())
        return problem;
    return textOptions(parser, &out.text);
}

QString readOneInput(const QCommandLineParser& parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() == 1)
        return QString();
    // Zero and more than one positional argument get different messages.
    return args.isEmpty() ? QStringLiteral("no input given") : QStringLiteral("one input only");
}

QString readPreview(const QCommandLineParser& parser, ToolArguments& out)
{
    if (QString problem = readOneInput(parser); !problem.isEmpty())
        return problem;
    if (QString problem = textOptions(parser, &out.text); !problem.isEmpty())
        return problem;
    // The assignment inside the test stores the zoom, or nullopt when the text is refused.
    if (parser.isSet(kZoom) && !(out.zoom = zoomOption(parser.value(kZoom))))
        return QStringLiteral("--zoom needs 10 to 200, page-width, whole-page or two-pages");
    if (parser.isSet(kLanguage)) {
        bool ok = false;
        // Any integer is accepted; the number is not checked against known languages here.
        out.language = parser.value(kLanguage).toInt(&ok);
        if (!ok)
            return QStringLiteral("--language needs a language number");
    }
    return QString();
}

QString readDemo(const QCommandLineParser& parser, ToolArguments& out)
{
    if (QString problem = dpiOption(parser, out); !problem.isEmpty())
        return problem;
    // Demo writes the same document to every output, positional ones first and then each -o in
    // order.
    out.outputs = parser.positionalArguments() + parser.values(kOutput);
    if (out.outputs.isEmpty())
        out.outputs << QStringLiteral("demo.pdf");
    out.dump = parser.isSet(kDump);
    out.report = parser.isSet(kReport);
    // Only an output written exactly as "-" counts as standard output here.
    if (out.outputs.contains(QStringLiteral("-")) && out.dump)
        return QStringLiteral("--dump and - both write to standard output");
    return QString();
}

QString readPrinters(const QCommandLineParser& parser, ToolArguments& out)
{
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("takes no arguments");
    // The print server's timeout is the only option printers checks.
    return timeoutOption(parser, out);
}

QString readPrint(const QCommandLineParser& parser, ToolArguments& out)
{
    if (QString problem = readOneInput(parser); !problem.isEmpty())
        return problem;
    if (QString problem = pageOptions(parser, &out.text); !problem.isEmpty())
        return problem;
    if (parser.isSet(kWait)) {
        const auto wait = secondsOption(parser.value(kWait), true);
        if (!wait)
            return QStringLiteral("--wait needs a number of seconds from 0 to 86400");
        out.wait = *wait;
    }
    if (QString problem = timeoutOption(parser, out); !problem.isEmpty())
        return problem;
    if (parser.isSet(kCopies)) {
        bool ok = false;
        out.copies = parser.value(kCopies).toInt(&ok);
        // The value is stored before its range is checked, so copies holds the refused number when
        // the action is UsageError.
        if (!ok || *out.copies < 1 || *out.copies > 9999)
            return QStringLiteral("--copies needs a number from 1 to 9999");
    }
    // Kept apart from printer so that PrintCommand can tell a named queue from the default when
    // the lookup fails.
    out.printerNamed = parser.isSet(kPrinter);
    out.printer = parser.value(kPrinter);
    out.pages = parser.value(kPages);
    if (parser.isSet(kBin))
        out.bin = parser.value(kBin);
    // sides goes in before the -o settings, so a later -o sides=... replaces it when PrintCommand
    // merges the settings.
    if (parser.isSet(kSides))
        out.settings.append({QStringLiteral("sides"), parser.value(kSides)});
    for (const QString& setting : parser.values(kOption)) {
        // indexOf gives -1 without '=' and 0 for "=x"; both are refused, while "Duplex=" passes
        // with an empty value.
        const qsizetype equals = setting.indexOf(u'=');
        if (equals <= 0) {
            // Told when the printer's settings are checked, as a setting it does not offer is.
            out.settingsProblem = QStringLiteral("-o needs NAME=VALUE, not \"%1\"").arg(setting);
            // The argument reading itself succeeds; the problem waits in settingsProblem for the
            // printer check in PrintCommand.
            break;
        }
        // Only the first '=' splits, so "name=a=b" gives the value "a=b".
        out.settings.append({setting.left(equals), setting.mid(equals + 1)});
    }
    return QString();
}

// One command: its synopsis, what it does, its options and the reading of its arguments.
struct Command {
    QString name;
    QString synopsis;  // the arguments after the command's name
    QString description;
    QList<QCommandLineOption> options;
    // Fills the command's fields in ToolArguments and returns an empty text, or the problem.
    std::function<QString(const QCommandLineParser&, ToolArguments&)> read;
};

const QList<Command>& commands()
{
    // Built once, on the first call; parse and commandNames list the commands in this order.
    static const QList<Command> all = {
        {QStringLiteral("convert"), QStringLiteral("[options] IN [OUT]"),
         QStringLiteral("Converts a document: IN is read by its extension (.str, .txt, .rtf laid out in pages, or - "
                        "for text on standard input) and written to OUT (or -o OUT) by its extension (.str, .txt, "
                        ".pdf, .htm, .html, .rtf, .png, .bmp, or - for standard output); an .rtf input is written "
                        "as .pdf, .png, .bmp or .txt."),
         {kOutput, kTo, kDpi, kQuiet, kLines, kMarker, kPcl, kPaper, kLandscape, kMargins, kTitle, kAuthor, kSubject,
          kKeywords, kCreator, kOutline, kPdfa},
         readConvert},
        {QStringLiteral("preview"), QStringLiteral("[options] IN"),
         QStringLiteral("Shows a document in the preview window until the window is closed (needs a display)."),
         {kZoom, kLanguage, kQuiet, kLines, kMarker, kPcl, kPaper, kLandscape, kMargins}, readPreview},
        {QStringLiteral("print"), QStringLiteral("[options] IN"),
         QStringLiteral("Prints a document and waits until the print server has printed it or given up on it."),
         {kPrinter, kPages, kCopies, kBin, kSides, kOption, kWait, kTimeout, kPaper, kLandscape, kMargins, kQuiet},
         readPrint},
        {QStringLiteral("printers"), QString(),
         QStringLiteral("Lists the printers with their paper sizes, paper sources and printable areas (in twips); * "
                        "marks the defaults."),
         {kTimeout}, readPrinters},
        {QStringLiteral("dump"), QStringLiteral("IN"), QStringLiteral("Lists the records of a document."), {},
         [](const QCommandLineParser& parser, ToolArguments&) { return readOneInput(parser); }},
        {QStringLiteral("demo"), QStringLiteral("[options] [OUT...]"),
         QStringLiteral("Records the showcase document (three pages: texts, styles, shapes, barcodes, a watermark) "
                        "and writes it to each OUT and -o OUT (demo.pdf when none is given)."),
         {kOutput, kDpi, kDump, kReport, kQuiet}, readDemo},
    };
    return all;
}

// Qt prints the description as one line; a terminal's width reads better.
QString wrapped(const QString& text, qsizetype width = 79)
{
    QString out;
    qsizetype lineLength = 0;
    // Words are kept whole and never split, so a word longer than width sits alone on an over-long
    // line.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Tracing with width 79: at 75 characters a 5-letter word needs 75 + 1 + 5 = 81 > 79, so
        // it starts a new line of length 5.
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

void readCommand(const Command& command, const QStringList& arguments, ToolArguments& out)
{
    out.command = command.name;
    QCommandLineParser parser;
    // Compacted short options let -qo out.pdf read as -q and -o out.pdf.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setApplicationDescription(wrapped(command.description));
    parser.addOption(kHelp);
    parser.addOptions(command.options);
    // Qt's parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("quireline")} + arguments)) {
        out.action = ToolArguments::Action::UsageError;
        out.error = parser.errorText();
        return;
    }
    if (parser.isSet(kHelp)) {
        // Help is answered before the read function runs, so quireline print --help works without
        // an input.
        QString text = parser.helpText();
        // Qt's first line names the program alone; the command and its arguments belong there.
        const qsizetype firstLineEnd = text.indexOf(u'\n');
        text.replace(0, firstLineEnd, QStringLiteral("Usage: quireline %1 %2").arg(command.name, command.synopsis));
        out.action = ToolArguments::Action::CommandHelp;
        out.helpText = text;
        return;
    }
    // files is set before read runs, so it is filled even when read then reports a problem.
    out.files = parser.positionalArguments();
    // optionNames holds the names as they were typed, so both the long and the short spelling are
    // checked.
    out.quiet = parser.optionNames().contains(QStringLiteral("quiet")) || parser.optionNames().contains(QStringLiteral("q"));
    out.error = command.read(parser, out);
    out.action = out.error.isEmpty() ? ToolArguments::Action::Run : ToolArguments::Action::UsageError;
}

} // namespace

ToolArguments ToolArguments::parse(const QStringList& arguments)
{
    ToolArguments out;
    // Only the program's name was given: the default action applies.
    if (arguments.size() < 2)
        return out;  // Action::Usage
    const QString name = arguments.at(1);
    out.command = name;
    if (name == QLatin1String("--version") || name == QLatin1String("version")) {
        out.action = Action::Version;
        return out;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        // "help COMMAND" is "COMMAND --help".
        if (arguments.size() > 2 && name == QLatin1String("help")) {
            for (const Command& command : commands())
                if (command.name == arguments.at(2)) {
                    // Parsing --help alone gives the same text as COMMAND --help.
                    readCommand(command, {QStringLiteral("--help")}, out);
                    return out;
                }
        }
        out.action = Action::Help;
        return out;
    }
    // A command must be the second argument; options before it do not match any name and make it
    // an unknown command.
    for (const Command& command : commands())
        if (command.name == name) {
            readCommand(command, arguments.mid(2), out);
            return out;
        }
    out.action = Action::UnknownCommand;
    return out;
}

QStringList ToolArguments::commandNames()
{
    // Names in the order of commands().
    QStringList names;
    for (const Command& command : commands())
        names << command.name;
    return names;
}
