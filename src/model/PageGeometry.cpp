/*
 * Looks up paper width and height in twips from a fixed table indexed by size code, and derives a
 * page's inside rectangle from its size, margins and header and footer depths. applyPageSize sets
 * width and height from the code, swapping them for orientation 2, and then calls recomputeInside,
 * so the inside rectangle follows every page-size change. The inside arithmetic is done in 64 bits
 * and clamped back to 32 bits by saturated.
 */
#include "model/PageGeometry.h"

#include <array>
#include <cmath>
#include <limits>

namespace quireline {

namespace {
// Width then height in twips for each size code; the trailing comments give the codes each row
// holds.
constexpr std::array<std::pair<int32_t, int32_t>, 42> kSizes = {{
    {11907, 16840}, // 0
    {12240, 15840}, {12240, 15840}, {15840, 24480}, {24480, 15840}, {12240, 20160}, // 1-5
    {7920, 12240},  {10800, 15120}, {16838, 23811}, {11906, 16838}, {11906, 16838}, // 6-10
    {8391, 11906},  {14173, 20069}, {10318, 14570}, {12240, 18720}, {12189, 15591}, // 11-15
    {14400, 20160}, {15840, 24480}, {12240, 15840}, {5580, 12780},  {5940, 13680},  // 16-20
    {6480, 14940},  {6480, 15840},  {7200, 16560},  {24480, 31680}, {31680, 48960}, // 21-25
    {48960, 63360}, {6236, 12472},  {9184, 12983},  {18369, 25965}, {12983, 18369}, // 26-30
    {6463, 9184},   {6463, 12983},  {14173, 20013}, {9978, 14173},  {7087, 9978},   // 31-35
    {6236, 13039},  {5580, 10800},  {5292, 9360},   {21420, 15840}, {12240, 17280}, // 36-40
    {12240, 18720},                                                                  // 41
}};
} // namespace

// Clamps a 64-bit result to the int32_t range; for example 2147483647 + 1 gives 2147483647.
int32_t saturated(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t roundedSaturated(double value)
{
    const double r = std::nearbyint(value);
    // The negated comparison also catches NaN, which compares false with everything: NaN has r < 0
    // false and gives 0, while values at or below INT32_MIN give INT32_MIN.
    if (!(r > double(std::numeric_limits<int32_t>::min())))
        return r < 0 ? std::numeric_limits<int32_t>::min() : 0;
    return r >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                             : static_cast<int32_t>(r);
}

std::optional<std::pair<int32_t, int32_t>> PageGeometry::paperDimensions(int32_t code)
{
    // Codes outside 0 to 41 give nothing, so applyPageSize leaves width and height as they were.
    if (code < 0 || code >= static_cast<int32_t>(kSizes.size()))
        return std::nullopt;
    return kSizes[code];
}

void PageGeometry::applyPageSize(int32_t orientation)
{
    if (const auto size = paperDimensions(pageSize)) {
        pageWidth = size->first;
        pageHeight = size->second;
        if (orientation == 2)
            std::swap(pageWidth, pageHeight);
    }
    // Runs even for an unknown code, so margin and depth changes still reach the inside rectangle.
    recomputeInside();
}

void PageGeometry::recomputeInside()
{
    insideTop = saturated(int64_t(marginTop) + headerDepth);
    // Example: height 16838, bottom margin 1440 and footer 720 give insideBottom 14678.
    insideBottom = saturated(int64_t(pageHeight) - marginBottom - footerDepth);
    insideLeft = marginLeft;
    insideRight = saturated(int64_t(pageWidth) - marginRight);
}

} // namespace quireline
