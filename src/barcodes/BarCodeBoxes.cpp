#include "barcodes/BarCodeBoxes.h"

#include "model/PageGeometry.h"

#include <cmath>

namespace quireline {

namespace {

/// Cell k (from 0) of a row of cells `cell` twips wide starting at x: the left edge one twip
/// inside, so that the box of one cell does not cover the last twip of the one before.
BarCodeBox cellBox(int32_t x, int64_t cell, int64_t k, int32_t top, int32_t bottom, int32_t color)
{
    return BarCodeBox{saturated(int64_t(x) + cell * k + 1), top, saturated(int64_t(x) + cell * (k + 1)), bottom,
                      color};
}

} // namespace

std::vector<BarCodeBox> BarCodeBoxes::modules(const QString& pattern, int32_t X, int32_t Y, int32_t Width,
                                              int32_t Height)
{
    std::vector<BarCodeBox> boxes;
    if (pattern.isEmpty())
        return boxes;
    const int64_t m = int64_t(Width) / pattern.size();
    const int32_t bottom = saturated(int64_t(Y) + Height);
    boxes.reserve(static_cast<size_t>(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i)
        boxes.push_back(cellBox(X, m, i, Y, bottom, pattern.at(i) == u'1' ? kBlack : kWhite));
    return boxes;
}

int32_t BarCodeBoxes::postNetHalfHeight(int32_t Height)
{
    return saturated(static_cast<int64_t>(std::nearbyint(Height * 2.0 / 5.0)));
}

std::vector<BarCodeBox> BarCodeBoxes::postNet(const QString& pattern, int32_t X, int32_t Y, int32_t Width,
                                              int32_t Height)
{
    std::vector<BarCodeBox> boxes;
    const qsizetype bars = pattern.size() - 2 * kQuietZone;
    if (bars <= 0)
        return boxes;
    const int64_t cells = 2 * int64_t(bars) - 1 + 2 * kQuietZone;
    const int64_t cell = int64_t(Width) / cells;
    const int32_t bottom = saturated(int64_t(Y) + Height);
    const int32_t halfTop = saturated(int64_t(bottom) - postNetHalfHeight(Height));
    boxes.reserve(static_cast<size_t>(bars) + 1);
    // The light part of the symbol, quiet zones included, as one white box under the bars.
    boxes.push_back(BarCodeBox{saturated(int64_t(X) + 1), Y, saturated(int64_t(X) + cell * cells), bottom, kWhite});
    for (qsizetype b = 0; b < bars; ++b) {
        const bool full = pattern.at(kQuietZone + b) == u'1';
        boxes.push_back(cellBox(X, cell, kQuietZone + 2 * int64_t(b), full ? Y : halfTop, bottom, kBlack));
    }
    return boxes;
}

} // namespace quireline
