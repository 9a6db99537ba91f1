#include "recording/DocumentOutput.h"

#include "recording/clsvPreview.h"

namespace quireline {

int32_t DocumentOutput::normalised(int32_t code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
    case 10: case 12: case 13: case 14: case 17: case 18:
        return code;
    default:
        return 2;
    }
}

bool DocumentOutput::discardsDocument(int32_t code)
{
    return code >= 3 && code <= 7;
}

void DocumentOutput::perform(clsvPreview& engine, int32_t code, const QString& outputFile)
{
    Q_UNUSED(outputFile);
    code = normalised(code);
    switch (code) {
    case 1:  // printer, then EndDoc
    case 10: // printer, document kept
    case 2:  // screen: the preview window
    case 3:  // structured file
    case 12:
    case 4:  // text file
    case 13:
    case 5:  // RTF file
    case 18:
    case 6:  // HTML file
    case 14:
    case 7:  // print setup dialog
    case 17: // bitmap files
        // The writers, the printer and the window plug in here as they become available.
        break;
    }
    if (discardsDocument(code))
        engine.Destructor();
}

} // namespace quireline
