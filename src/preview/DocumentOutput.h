#pragma once
#include <cstdint>

namespace quireline {

class ComponentState;

/// Carries out an output code of EndDocument on the thread's document.
///
/// Codes 3 to 8 discard the document once it is written; the internal codes 10 to 18 keep it;
/// any code outside the table shows the document on screen. A file output that fails (no file
/// name, a file that cannot be written) tells the user and keeps the document, so nothing is lost.
class DocumentOutput {
public:
    /// The code actually carried out (codes outside the table become the screen, 2).
    static int32_t normalised(int32_t code);
    /// Whether the code discards the document once written.
    static bool discardsDocument(int32_t code);
    /// Performs the code with the component's output file; false when the output failed (the
    /// user was told why).
    static bool perform(ComponentState& component, int32_t code);
};

} // namespace quireline
