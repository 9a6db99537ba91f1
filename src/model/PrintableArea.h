#pragma once
#include <cstdint>

namespace quireline {

/// The part of a sheet a printer can print on, in twips from the sheet's top-left corner.
struct PrintableArea {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PrintableArea&) const = default;
};

} // namespace quireline
