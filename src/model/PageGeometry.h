#pragma once
#include <cstdint>
#include <optional>
#include <utility>

namespace quireline {

/// Paper size, margins, header and footer depths and the inside rectangle, in twips.
struct PageGeometry {
    int32_t pageSize = 9;
    int32_t pageWidth = 11906;
    int32_t pageHeight = 16838;
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t marginBottom = 0;
    int32_t headerDepth = 0;
    int32_t footerDepth = 0;
    int32_t insideLeft = 0;
    int32_t insideRight = 11906;
    int32_t insideTop = 0;
    int32_t insideBottom = 16838;

    /// Portrait width and height of a paper size code, or nothing for a code outside the table.
    static std::optional<std::pair<int32_t, int32_t>> paperDimensions(int32_t code);
    /// Sets width and height from pageSize (a code outside the table keeps them), swapped for
    /// landscape (orientation 2), then recomputes the inside rectangle.
    void applyPageSize(int32_t orientation);
    /// The inside rectangle from the page size, margins and depths.
    void recomputeInside();
};

/// a + b - c ... kept inside the 32-bit range instead of overflowing.
int32_t saturated(int64_t value);
/// The nearest whole number (halves to even), kept inside the 32-bit range; 0 for NaN.
int32_t roundedSaturated(double value);

} // namespace quireline
