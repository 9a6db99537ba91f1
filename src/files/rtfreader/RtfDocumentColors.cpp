/*
 * Collects colour-table entries as their components arrive; each ";" stores one colour, invalid
 * when no component was set, and resets the components.
 */
#include "files/rtfreader/RtfDocumentColors.h"

namespace quireline {

namespace {
constexpr size_t kMaxColors = 1 << 16;
} // namespace

void RtfDocumentColors::endEntry()
{
    // Entries past 65,536 are dropped, so later indexes read as automatic.
    if (colors_.size() < kMaxColors)
        colors_.push_back(any_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    any_ = false;
}

QColor RtfDocumentColors::color(int index) const
{
    if (index < 0 || size_t(index) >= colors_.size())
        return QColor();
    return colors_[size_t(index)];
}

} // namespace quireline
