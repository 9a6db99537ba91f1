#pragma once
#include "model/PrintableArea.h"

#include <cstdint>

namespace quireline {

/// How a page is drawn: mirrored or not, which record is marked, whether the printable area
/// is outlined.
struct RenderOptions {
    static constexpr int32_t kFoundColor = 192;  ///< dark red, for the record a search found

    bool rightToLeft = false;
    int32_t foundCount = -1;  ///< running number within its page of the marked record; -1 for none
    int32_t foundPage = -1;   ///< the page of the marked record: the same number elsewhere is not it
    bool showPrintable = false;
    int32_t printableColor = 255;
    PrintableArea printableArea;
};

} // namespace quireline
