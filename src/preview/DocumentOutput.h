#pragma once
#include "preview/ComponentPrintTarget.h"
#include "preview/OutputRequest.h"

#include <cstdint>

namespace quireline {

class ComponentState;

/// Carries out an output of EndDocument on the thread's document, as the table of output kinds
/// (files/OutputKinds) says: whether the document stays, and the writer of a file kind; any
/// code outside the table shows the document on screen. A file output that fails (no file
/// name, a file that cannot be written) tells the user and keeps the document, so nothing is lost.
class DocumentOutput {
public:
    /// The code actually carried out (codes outside the table become the screen, 2).
    static int32_t normalised(int32_t code);
    /// Whether the code discards the document once written.
    static bool discardsDocument(int32_t code);
    /// Ends the context's document: keeps the request as the last output, carries it out and
    /// resets the drawing state. False when the output failed (the user was told why).
    static bool end(ComponentState& context, const OutputRequest& request);
    /// Carries out the request on the context's document; false when the output failed (the
    /// user was told why).
    static bool perform(ComponentState& context, const OutputRequest& request);
    /// How the print setup dialog writes a file: as `request` with the dialog's output code and
    /// file, and the dialog's paper bin (7), through end().
    static ComponentPrintTarget::FileWriter dialogFileWriter(ComponentState& context, const OutputRequest& request);
};

} // namespace quireline
