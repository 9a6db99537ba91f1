#pragma once
#include <quireline/Enums.h>

#include <QString>
#include <cstdint>

namespace quireline {

/// One output of a document, as the Preview object that ends it asks for it: built once from
/// the object's settings by EndDocument and EndReport alike, and handed to the output whole.
struct OutputRequest {
    int32_t code = prOTScreen;          ///< the output code (prOT..., or an internal one)
    QString file;                       ///< OutputFile, for the file outputs
    int32_t paperBin = prBNDefault;     ///< the paper bin the document was ended with
    int32_t copies = 1;                 ///< PrintCopies
    int32_t quality = prPQHigh;         ///< PrintQuality
    int32_t colorMode = prCMColor;      ///< ColorMode
    int32_t windowState = 0;            ///< WindowState, for the preview window

    /// The same request for another output and file (a file written from the print setup
    /// dialog keeps the object's print settings).
    OutputRequest redirected(int32_t otherCode, const QString& otherFile) const
    {
        OutputRequest copy = *this;
        copy.code = otherCode;
        copy.file = otherFile;
        return copy;
    }
};

} // namespace quireline
