/*
 * Turns the tool's argument list into one exit code. run parses the arguments with
 * ToolArguments::parse and answers the help, version and usage actions itself. A runnable action
 * goes through runCommand to one command function, which builds a Preview, loads the input through
 * loadInput and DocumentFiles, and then writes, lists, shows or prints the current document.
 * Failures are reported through fail, whose exit code is passed back up, and an AutomationError
 * thrown inside a command becomes the output error code. The DocumentFiles quiet flag is
 * process-wide state that runCommand sets and writeOutputs overrides for a moment.
 */
#include "CommandLine.h"

#include "DemoDocument.h"
#include "DemoReport.h"
#include "DocumentFiles.h"
#include "ExitCode.h"
#include "PrintCommand.h"
#include "ProgressPrinter.h"
#include "StandardStreams.h"
#include "ToolArguments.h"
#include "ToolFailure.h"

#include "files/StructureDump.h"
#include "preview/ComponentState.h"
#include "printing/PrinterListing.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

using namespace quireline;

namespace {

// The Usage action prints this to standard error with the usage error code, and --help prints it
// to standard output with success; an unknown command prints it after its own message.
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
    // Anything already printed through the C stream is flushed first, so it comes out ahead of the
    // listing written through the QFile that wraps the same stdout.
    std::fflush(stdout);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(kExitOutputError, QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
    // The listing comes from the document of ComponentState::current(), not from a Preview
    // argument, so each caller loads or records its document before calling.
    StructureDump::write(ComponentState::current().engine().document().existingStore(), out);
    // Buffered write errors may surface only at the flush, so its result decides between success
    // and the output error code.
    if (!out.flush())
        return fail(kExitOutputError, QStringLiteral("cannot write the listing: %1").arg(out.errorString()));
    return kExitSuccess;
}

// Loads the command's input (a file, or - for text on standard input) into the document.
// The exit code of a failure, or success.
int loadInput(Preview& preview, const QString& input, const TextInputOptions& text = {})
{
    // Declared at function scope so it lives until DocumentFiles::load below has read the file it
    // saved.
    StandardInput standardInput;
    QString path = input;
    // For - the text on standard input is first saved to a file whose path replaces the argument,
    // so the rest of the load handles an ordinary file.
    if (input == QLatin1String("-")) {
        QString error;
        path = standardInput.saveAsText(&error);
        // An empty path means the save failed, with the reason left in error.
        if (path.isEmpty())
            return fail(kExitInputError, QStringLiteral("cannot read standard input: %1").arg(error));
        // Zero bytes on standard input stop here with their own message instead of reaching the
        // loader.
        if (QFileInfo(path).size() == 0)
            return fail(kExitInputError, QStringLiteral("cannot read standard input: it holds no text"));
    }
    // DocumentFiles::load reports its own failures through fail, so only its true or false is
    // turned into a code here.
    return DocumentFiles::load(preview, path, text) ? kExitSuccess : kExitInputError;
}

// Writes the document to each output; - goes to standard output as `toKind`.
int writeOutputs(const QStringList& outputs, double dpi, const QString& toKind)
{
    // Outputs are written in order and the first failure ends the loop: outputs before it stay
    // written and those after it are not tried.
    for (const QString& output : outputs) {
        if (output != QLatin1String("-")) {
            // A nonzero code is a failure that DocumentFiles::write has already reported.
            if (const int code = DocumentFiles::write(output, dpi))
                return code;
            continue;
        }
        StandardOutput standardOutput;
        QString error;
        // Standard output takes a whole file: the document is written to a temporary file of kind
        // toKind and then copied out.
        const QString path = standardOutput.temporaryFile(toKind, &error);
        if (path.isEmpty())
            return fail(kExitOutputError, QStringLiteral("cannot write standard output: %1").arg(error));
        const bool quiet = DocumentFiles::quiet();
        DocumentFiles::setQuiet(true);  // standard output carries the document alone
        const int code = DocumentFiles::write(path, dpi);
        // The previous setting comes back so later outputs in the list still print the names of
        // the files they write.
        DocumentFiles::setQuiet(quiet);
        if (code)
            return code;
        if (!standardOutput.copyOut(&error))
            return fail(kExitOutputError, QStringLiteral("cannot write standard output: %1").arg(error));
    }
    return kExitSuccess;
}

// ---- The commands: their arguments read and checked already ---------------------------

int convert(const ToolArguments& args)
{
    // The arguments are checked before this point, so files and outputs each hold at least one
    // entry; only the first output is compared with the input.
    const QString input = args.files.at(0);
    const QString output = args.outputs.at(0);
    // A - on either side has no file to compare. Refusing a match stops the conversion from
    // writing over the file it reads.
    if (input != QLatin1String("-") && output != QLatin1String("-") && DocumentFiles::sameFile(input, output))
        return fail(kExitOutputError, QStringLiteral("%1 is the input itself: give the output another name").arg(output));
    Preview preview;
    // Created before the load so reading the input also shows progress, and kept until every
    // output is written.
    ProgressPrinter progress(preview, args.quiet);
    if (const int code = loadInput(preview, input, args.text))
        return code;
    // Applied after the load, so it acts on the document just loaded and reaches every output.
    args.info.applyTo(preview);
    return writeOutputs(args.outputs, args.dpi, args.toKind);
}

int dump(const ToolArguments& args)
{
    // dump loads with the default text options and creates no ProgressPrinter.
    Preview preview;
    if (const int code = loadInput(preview, args.files.at(0)))
        return code;
    return printDump();
}

int preview(const ToolArguments& args)
{
    // The window needs a QApplication, not a plain QCoreApplication, and a platform other than
    // offscreen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return fail(kExitOutputError, QStringLiteral("preview needs a display (DISPLAY or WAYLAND_DISPLAY)"));
    const QString input = args.files.at(0);
    Preview preview;
    ProgressPrinter progress(preview, args.quiet);
    // Language and zoom are set on the Preview before the input is loaded.
    if (args.language)
        preview.SetLanguage(*args.language);
    if (args.zoom)
        preview.setZoom(*args.zoom);
    if (const int code = loadInput(preview, input, args.text))
        return code;
    // A document that loads without any page is refused as an input error rather than shown.
    if (!DocumentFiles::hasPages())
        return fail(kExitInputError, QStringLiteral("%1 holds nothing to show").arg(input));
    preview.setModal(true);
    preview.setCaption(input == QLatin1String("-") ? QStringLiteral("standard input") : QFileInfo(input).fileName());
    preview.EndDocument(prOTScreen);  // returns when the window is closed
    return kExitSuccess;
}

int demo(const ToolArguments& args)
{
    // When any output is -, the summary line is left out so standard output carries only the
    // document.
    const bool toStandardOutput = args.outputs.contains(QStringLiteral("-"));
    Preview preview;
    ProgressPrinter progress(preview, args.quiet);
    // The report can fail because it goes through a temporary structured file; the showcase
    // records directly and returns nothing to check.
    if (args.report) {
        QString error;
        if (!DemoReport::record(preview, &error))
            return fail(kExitOutputError, error);
    } else {
        DemoDocument::record(preview);
    }
    // With --dump the listing comes before any output is written; printDump has already reported
    // its failure, so only the code is returned.
    if (args.dump && printDump() != kExitSuccess)
        return kExitOutputError;
    if (!DocumentFiles::quiet() && !toStandardOutput)
        std::printf("Recorded %d records on %d page(s).\n", preview.Count(), preview.TotalPages());
    // A - output of the demo is always written as PDF.
    return writeOutputs(args.outputs, args.dpi, QStringLiteral("pdf"));
}

int printers(const ToolArguments& args)
{
    PrintCommand::applyServerOptions(args);
    const PrinterListing::Result listing = PrinterListing::all();
    if (!listing.error.isEmpty())
        return fail(kExitOutputError, listing.error);
    const QByteArray text = listing.text.toUtf8();
    // The listing goes out as its UTF-8 bytes, unchanged.
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return kExitSuccess;
}

int print(const ToolArguments& args)
{
    // Before the first Preview, which asks the print server for the default printer.
    PrintCommand::applyServerOptions(args);
    Preview preview;
    ProgressPrinter progress(preview, args.quiet);
    // Loading is handed over as a callback so PrintCommand::run decides when the input is read; it
    // captures preview and args by reference, and both outlive the call.
    return PrintCommand::run(args, [&preview, &args] { return loadInput(preview, args.files.at(0), args.text); });
}

int runCommand(const ToolArguments& args)
{
    // Set once per command; it decides whether DocumentFiles prints a line for each file written.
    DocumentFiles::setQuiet(args.quiet);
    if (args.command == QLatin1String("convert"))
        return convert(args);
    if (args.command == QLatin1String("preview"))
        return preview(args);
    if (args.command == QLatin1String("print"))
        return print(args);
    if (args.command == QLatin1String("printers"))
        return printers(args);
    if (args.command == QLatin1String("dump"))
        return dump(args);
    // Any other command name reaching this point runs demo.
    return demo(args);
}

} // namespace

int CommandLine::run(const QStringList& arguments)
{
    // Parsing sits outside the try, so the catch covers only the actions below.
    const ToolArguments args = ToolArguments::parse(arguments);
    try {
        switch (args.action) {
        case ToolArguments::Action::Usage:
            std::fputs(kUsage, stderr);
            return kExitUsageError;
        case ToolArguments::Action::Help:
            std::fputs(kUsage, stdout);
            return kExitSuccess;
        case ToolArguments::Action::Version: {
            // A Preview is created only to ask the library for its version string.
            Preview preview;
            std::printf("quireline %s\n", qPrintable(preview.Version()));
            return kExitSuccess;
        }
        case ToolArguments::Action::CommandHelp:
            std::fputs(qPrintable(args.helpText), stdout);
            return kExitSuccess;
        // An unknown command leaves the switch and falls through to the message and usage after
        // the try.
        case ToolArguments::Action::UnknownCommand:
            break;
        case ToolArguments::Action::UsageError:
        // A usage error of a known command still sets the message mode first, so it is reported
        // the same way as a failure while running.
        case ToolArguments::Action::Run:
            // The window shows its messages itself; the other commands speak as the tool.
            if (args.command != QLatin1String("preview"))
                showLibraryMessagesAsTheTools();
            if (args.action == ToolArguments::Action::UsageError)
                return usageError(args.command, args.error);
            return runCommand(args);
        }
    } catch (const AutomationError& error) {
        return fail(kExitOutputError,
                    QStringLiteral("%1 (error %2 in %3)").arg(error.description()).arg(error.number()).arg(error.source()));
    }
    std::fprintf(stderr, "quireline: unknown command '%s'\n\n", qPrintable(args.command));
    std::fputs(kUsage, stderr);
    return kExitUsageError;
}
