#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

class clsvPreview;

/// Carries out an output code of EndDocument on the engine's document.
///
/// Codes 3 to 8 discard the document afterwards; the internal codes 10 to 18 keep it; any code
/// outside the table shows the document on screen.
class DocumentOutput {
public:
    /// The code actually carried out (codes outside the table become the screen, 2).
    static int32_t normalised(int32_t code);
    /// Whether the code discards the document once written.
    static bool discardsDocument(int32_t code);
    static void perform(clsvPreview& engine, int32_t code, const QString& outputFile);
};

} // namespace quireline
