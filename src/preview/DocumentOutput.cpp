#include "preview/DocumentOutput.h"

#include "files/HtmlOutput.h"
#include "files/PageImages.h"
#include "files/PdfOutput.h"
#include "files/RtfOutput.h"
#include "files/StructuredFile.h"
#include "files/TextOutput.h"
#include "common/BusyCursor.h"
#include "preview/ComponentState.h"
#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"

namespace quireline {

int32_t DocumentOutput::normalised(int32_t code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 10: case 12: case 13: case 14: case 17: case 18:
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
const QString kTitle = QStringLiteral("Print Preview");

// File outputs need a name; without one the user is told and nothing is written.
bool checkOutputFile(const QString& outputFile)
{
    if (!outputFile.trimmed().isEmpty())
        return true;
    UserMessages::show(kTitle, QStringLiteral("The output file is invalid"));
    return false;
}

// Writes one file output: tells the user when there is no name, shows the busy pointer while
// writing and reports a failed write; `write` fills in the error text when it fails.
enum class ErrorText { Reason, NamesTheFile };
template <typename Write>
void writeOutput(const QString& outputFile, Write write, ErrorText errorText = ErrorText::Reason)
{
    if (!checkOutputFile(outputFile))
        return;
    BusyCursor busy;
    QString error;
    if (write(&error))
        return;
    UserMessages::show(kTitle, errorText == ErrorText::NamesTheFile
                                   ? error
                                   : QStringLiteral("Cannot write %1: %2").arg(outputFile, error));
}
} // namespace

void DocumentOutput::perform(ComponentState& component, int32_t code)
{
    DocumentEngine& engine = component.engine();
    const QString& outputFile = component.output.file;
    code = normalised(code);
    switch (code) {
    case 3:  // structured file
    case 12:
        writeOutput(outputFile, [&](QString* error) {
            return StructuredFile::writeFile(engine.document().existingStore(), outputFile, error,
                                             &engine.memoryPictures());
        });
        break;
    case 8:
        writeOutput(outputFile, [&](QString* error) { return PdfOutput::write(engine, outputFile, error); });
        break;
    case 2:  // the preview window, from the first page
        // Without widgets (a program with a QGuiApplication only) the first page is drawn as
        // the window would show it, and no window opens.
        if (!component.openWindow())
            component.showPage(0, true);
        break;
    case 17:
        if (checkOutputFile(outputFile))
            PageImages::WriteBitmapFiles(engine, outputFile, component.windowRenderOptions());
        break;
    case 4:  // text file
    case 13:
        writeOutput(outputFile, [&](QString* error) { return TextOutput::writeFile(engine, outputFile, error); });
        break;

    case 6:  // HTML file
    case 14:
        writeOutput(outputFile, [&](QString* error) { return HtmlOutput::WriteHtmlFile(engine, outputFile, error); });
        break;

    case 5:  // RTF file
    case 18:
        writeOutput(
            outputFile, [&](QString* error) { return RtfOutput::WriteRtfFile(engine, outputFile, error); },
            ErrorText::NamesTheFile);
        break;

    case 1:  // printer, then EndDoc
    case 10: // printer, document kept
        break;

    case 7:  // print setup dialog
        break;
    }
    if (discardsDocument(code))
        engine.Destructor();
}

} // namespace quireline
