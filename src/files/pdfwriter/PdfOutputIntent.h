#pragma once
#include <cstdint>

namespace quireline {

class PdfObjectWriter;

/// The output intent of an archival PDF file: the sRGB colour space its device colours mean,
/// with the ICC profile embedded.
class PdfOutputIntent {
public:
    /// Writes the profile and the intent; the intent's object number (for /OutputIntents), or
    /// 0 when no profile could be made.
    static int32_t write(PdfObjectWriter& objects);
};

} // namespace quireline
