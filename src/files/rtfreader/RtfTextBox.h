#pragma once
#include <QColor>
#include <Qt>
#include <cstdint>

namespace quireline {

/// How a box of text (a shape's text box, an old drawing object's, a positioned frame) is laid
/// out at its anchor in the text: a one-cell table of its width, in twips.
struct RtfTextBox {
    int32_t width = 1440;
    /// From the left edge of the column the text is laid out in (also for a box aligned right or
    /// centred, where it lies at the time it is read).
    int32_t left = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int32_t borderWidth = 0;  ///< 0 for no border
    QColor borderColor;       ///< invalid for black
    QColor fill;              ///< invalid for none
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingTop = 0;
    int32_t paddingBottom = 0;
    /// The least height of the box; 0 for the height of its text.
    int32_t height = 0;
    /// The box is `height` high whatever its text: text beyond its bottom edge is cut off.
    bool fixedHeight = false;
    /// As wide as its text's longest line (with its padding), up to `width`: a frame without a
    /// width of its own.
    bool fitsText = false;

    bool operator==(const RtfTextBox&) const = default;
};

} // namespace quireline
