#pragma once
// Reading a rendered page picture: which pixels carry ink.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace quireline {

// Colours as records hold them: red in the low byte.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;

inline bool isWhite(QRgb c)
{
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

inline bool isDark(QRgb c)
{
    return qGray(c) < 128;
}

// Columns [left, right] that hold non-white pixels in the rows given, or {-1, -1}.
inline std::pair<int, int> inkColumns(const QImage& image, int top, int bottom)
{
    int left = -1, right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image.pixel(x, y))) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace quireline
