#include "preview/DocumentOutput.h"

#include "files/OutputKinds.h"
#include "files/SafeFileWriter.h"
#include "files/StructuredFile.h"
#include "files/TextDocumentRtf.h"
#include "common/BusyCursor.h"
#include "common/UserMessages.h"
#include "preview/ComponentState.h"
#include "preview/InteractiveOutput.h"
#include "recording/DocumentEngine.h"
#include "window/PreviewWindowLauncher.h"

#include <QTextDocument>

namespace quireline {

int32_t DocumentOutput::normalised(int32_t code)
{
    return static_cast<int32_t>(OutputKinds::normalised(code));
}

bool DocumentOutput::discardsDocument(int32_t code)
{
    const OutputKindRow* row = OutputKinds::find(code);
    return row && !row->keepsDocument;
}

namespace {
const QString kOutputMessageTitle = QStringLiteral("Print Preview");

// File outputs need a name; without one the user is told and nothing is written.
bool checkOutputFile(const QString& outputFile)
{
    if (!outputFile.trimmed().isEmpty())
        return true;
    UserMessages::show(kOutputMessageTitle, QStringLiteral("The output file is invalid"));
    return false;
}

// Writes one file output: tells the user when there is no name, shows the busy pointer while
// writing and reports a failed write with the file and the system's reason; `write` fills in
// the problem when it fails. True when the file was written.
template <typename Write>
bool writeOutput(const QString& outputFile, Write write)
{
    if (!checkOutputFile(outputFile))
        return false;
    BusyCursor busy;
    FileProblem problem;
    if (write(&problem))
        return true;
    UserMessages::report(UserMessage{UserMessage::Kind::Error, kOutputMessageTitle,
                                     QStringLiteral("Cannot write %1").arg(problem.text()), problem.errorNumber});
    return false;
}
// The print setup dialog without the preview window; the façade raises PrintComplete after it.
bool printThroughDialog(ComponentState& context, const OutputRequest& request)
{
    if (!PreviewWindowLauncher::canOpen()) {
        UserMessages::show(kOutputMessageTitle, QStringLiteral("The print setup dialog needs a QApplication"));
        return false;
    }
    InteractiveOutput::runPrintSetup(context, nullptr, DocumentOutput::dialogFileWriter(context, request));
    return true;
}

// The text-control mode writes the host's document itself as HTML or RTF; a loaded RTF
// document's pages have no records to write in these formats.
bool writeFlowed(ComponentState& component, const QString& outputFile, bool html, bool* handled)
{
    const Document& document = component.engine().document();
    *handled = document.flowedPages() != nullptr;
    if (!*handled)
        return false;
    const QTextDocument* host = component.textControl ? component.textControl->host() : nullptr;
    if (document.rtfDocumentMode || !component.textControl) {
        UserMessages::report(UserMessage{UserMessage::Kind::Error, kOutputMessageTitle,
                                         QStringLiteral("%1 is not written: a loaded RTF document is written as PDF, "
                                                        "pictures or text only").arg(outputFile), 0});
        return false;
    }
    return writeOutput(outputFile, [&](FileProblem* problem) {
        QTextDocument empty;
        const QTextDocument& source = host ? *host : empty;
        const QByteArray bytes = html ? source.toHtml().toUtf8() : TextDocumentRtf::write(source);
        return SafeFileWriter::writeFile(outputFile, problem, [&bytes](QIODevice& out, QString*) {
            return out.write(bytes) == bytes.size();
        });
    });
}

// Writes a file kind: the structured file keeps records only, HTML and RTF of a host's text
// document are written from that document, page images draw pages as the window does.
bool writeFileKind(ComponentState& component, const OutputKindRow& row, const QString& outputFile)
{
    DocumentEngine& engine = component.engine();
    const QLatin1String extension(row.extension);
    if (extension == QLatin1String("str") && engine.document().flowedPages()) {
        // laid-out text pages have no records to store
        UserMessages::report(UserMessage{UserMessage::Kind::Error, kOutputMessageTitle,
                                         QStringLiteral("%1 is not written: pages laid out from a text are not "
                                                        "kept in a structured file").arg(outputFile), 0});
        return false;
    }
    if (extension == QLatin1String("htm") || extension == QLatin1String("rtf")) {
        bool handled = false;
        const bool done = writeFlowed(component, outputFile, extension == QLatin1String("htm"), &handled);
        if (done || handled)
            return done;
    }
    QStringList losses;
    const FileOutputJob job{engine, outputFile, component.windowRenderOptions(), nullptr, &losses};
    const bool done = writeOutput(outputFile, [&](FileProblem* problem) { return row.write(job, problem); });
    if (!losses.isEmpty()) {  // written, but not all of it
        UserMessages::report(UserMessage{UserMessage::Kind::Warning, kOutputMessageTitle,
                                         StructuredFile::lossWarning(outputFile, losses), 0});
    }
    return done;
}
} // namespace

ComponentPrintTarget::FileWriter DocumentOutput::dialogFileWriter(ComponentState& context, const OutputRequest& request)
{
    // The print setup dialog and the window write files from the dialog as the same request.
    return [&context, request](int32_t code, const QString& path) {
        OutputRequest fromDialog = request.redirected(code, path);
        fromDialog.paperBin = 7;
        return end(context, fromDialog);
    };
}

bool DocumentOutput::end(ComponentState& context, const OutputRequest& request)
{
    context.lastOutput = request;
    context.dialogPaperBin = 0;  // every page prints from its own bin unless the print dialog picks one
    const bool done = perform(context, request);
    context.engine().ResetState();
    return done;
}

bool DocumentOutput::perform(ComponentState& component, const OutputRequest& request)
{
    DocumentEngine& engine = component.engine();
    const QString& outputFile = request.file;
    const OutputKind kind = OutputKinds::normalised(request.code);
    const OutputKindRow& row = OutputKinds::of(kind);
    component.refreshTextControl();
    bool done = true;
    if (row.write) {
        done = writeFileKind(component, row, outputFile);
    } else {
        switch (kind) {
        case OutputKind::Printer:
        case OutputKind::PrinterKeeping:
            done = component.printDocument(QString(), component.printSettings()).ok();
            break;
        case OutputKind::PrinterDialog:  // print setup dialog, then the document goes
            done = printThroughDialog(component, request);
            break;
        default:  // the preview window, from the first page
            // Without widgets (a program with a QGuiApplication only) the first page is drawn as
            // the window would show it, and no window opens.
            if (!InteractiveOutput::openWindow(component, dialogFileWriter(component, request)))
                component.showPage(0, true);
            break;
        }
    }
    // A document whose output failed stays, so that the host can send it elsewhere.
    if (done && !row.keepsDocument)
        engine.Destructor();
    return done;
}

} // namespace quireline
