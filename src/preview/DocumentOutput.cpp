#include "preview/DocumentOutput.h"

#include "files/HtmlOutput.h"
#include "files/PageImages.h"
#include "files/PdfOutput.h"
#include "files/RtfOutput.h"
#include "files/StructuredFile.h"
#include "files/SafeFileWriter.h"
#include "files/TextDocumentRtf.h"
#include "files/TextOutput.h"
#include "common/BusyCursor.h"
#include "preview/ComponentState.h"
#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"
#include "window/PreviewWindowLauncher.h"

#include <quireline/Preview.h>

#include <QTextDocument>

namespace quireline {

int32_t DocumentOutput::normalised(int32_t code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 10: case 12: case 13: case 14: case 17: case 18: case 19:
        return code;
    default:
        return 2;
    }
}

bool DocumentOutput::discardsDocument(int32_t code)
{
    return code >= 3 && code <= 8;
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
// The print setup dialog without the preview window; PrintComplete follows output.
bool printThroughDialog(ComponentState& component)
{
    if (!PreviewWindowLauncher::canOpen()) {
        UserMessages::show(kOutputMessageTitle, QStringLiteral("The print setup dialog needs a QApplication"));
        return false;
    }
    component.runPrintSetup(nullptr);
    if (component.window.owner)
        component.window.owner->GenerateEndPrint();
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
} // namespace

bool DocumentOutput::perform(ComponentState& component, int32_t code)
{
    DocumentEngine& engine = component.engine();
    const QString& outputFile = component.output.file;
    code = normalised(code);
    component.refreshTextControl();
    bool done = true;
    switch (code) {
    case 3:  // structured file
    case 12: {
        if (engine.document().flowedPages()) {  // laid-out text pages have no records to store
            UserMessages::report(UserMessage{UserMessage::Kind::Error, kOutputMessageTitle,
                                             QStringLiteral("%1 is not written: pages laid out from a text are not "
                                                            "kept in a structured file").arg(outputFile), 0});
            done = false;
            break;
        }
        QStringList losses;
        done = writeOutput(outputFile, [&](FileProblem* problem) {
            return StructuredFile::writeFile(engine.document().existingStore(), outputFile, problem,
                                             &engine.memoryPictures(), &losses);
        });
        if (!losses.isEmpty()) {  // written, but not all of it
            UserMessages::report(UserMessage{UserMessage::Kind::Warning, kOutputMessageTitle,
                                             StructuredFile::lossWarning(outputFile, losses), 0});
        }
        break;
    }
    case 8:   // PDF file
    case 19:  // PDF file from the print setup dialog, keeping the document
        done = writeOutput(outputFile, [&](FileProblem* problem) { return PdfOutput::write(engine, outputFile, problem); });
        break;
    case 2:  // the preview window, from the first page
        // Without widgets (a program with a QGuiApplication only) the first page is drawn as
        // the window would show it, and no window opens.
        if (!component.openWindow())
            component.showPage(0, true);
        break;
    case 17:
        done = writeOutput(outputFile, [&](FileProblem* problem) {
            return PageImages::WriteBitmapFiles(engine, outputFile, component.windowRenderOptions(), problem);
        });
        break;
    case 4:  // text file
    case 13:
        done = writeOutput(outputFile, [&](FileProblem* problem) { return TextOutput::writeFile(engine, outputFile, problem); });
        break;

    case 6:  // HTML file
    case 14:
        if (bool handled; (done = writeFlowed(component, outputFile, true, &handled)) || handled)
            break;
        done = writeOutput(outputFile,
                    [&](FileProblem* problem) { return HtmlOutput::WriteHtmlFile(engine, outputFile, problem); });
        break;

    case 5:  // RTF file
    case 18:
        if (bool handled; (done = writeFlowed(component, outputFile, false, &handled)) || handled)
            break;
        done = writeOutput(outputFile,
                    [&](FileProblem* problem) { return RtfOutput::WriteRtfFile(engine, outputFile, problem); });
        break;

    case 1:  // printer: every page
    case 10: // printer, from the print setup dialog
        done = component.printDocument(QString(), component.printSettings()).ok();
        break;

    case 7:  // print setup dialog, then the document goes
        done = printThroughDialog(component);
        break;
    }
    // A document whose output failed stays, so that the host can send it elsewhere.
    if (done && discardsDocument(code))
        engine.Destructor();
    return done;
}

} // namespace quireline
