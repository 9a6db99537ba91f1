#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

/// One filled box of a drawn symbol: two opposite corners in twips and its colour.
struct BarCodeBox {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t color = 0;

    bool operator==(const BarCodeBox&) const = default;
};

/// Where the boxes of a symbol go in the room (X, Y, Width, Height) given to AddBarCode.
///
/// Both layouts cut Width into equal cells of whole twips (the remainder is dropped) and put
/// cell k (from 0) from X + k * cell + 1 to X + (k + 1) * cell, so neighbouring boxes do not
/// overlap.
class BarCodeBoxes {
public:
    static constexpr int32_t kBlack = 0;
    static constexpr int32_t kWhite = 0xFFFFFF;

    /// One full-height box per module of a module pattern: black for "1", white for "0".
    static std::vector<BarCodeBox> modules(const QString& pattern, int32_t X, int32_t Y, int32_t Width,
                                           int32_t Height);

    /// A POSTNET symbol from its bar pattern (five light quiet-zone characters, then "1" for a
    /// full bar and "0" for a half bar, then five again). Bars and the spaces between them are
    /// one cell wide each, the quiet zones five cells, so Width holds 2 * bars + 9 cells. Full
    /// bars take the whole Height, half bars postNetHalfHeight(Height) at the bottom. The first
    /// box is a white one under the whole symbol; one black box per bar follows.
    static std::vector<BarCodeBox> postNet(const QString& pattern, int32_t X, int32_t Y, int32_t Width,
                                           int32_t Height);

    /// Height of a POSTNET half bar: two fifths of a full bar (0.050 inch to 0.125 inch in
    /// print), rounded to whole twips.
    static int32_t postNetHalfHeight(int32_t Height);

    /// Number of quiet-zone characters on each side of an encoder pattern.
    static constexpr int kQuietZone = 5;
};

} // namespace quireline
