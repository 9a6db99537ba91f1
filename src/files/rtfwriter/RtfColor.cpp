#include "files/rtfwriter/RtfColor.h"

namespace quireline {

// Whole-number division, as the components of a colour value have always been taken.
int32_t RtfColor::Red() const
{
    return value_ & 255;
}

int32_t RtfColor::Green() const
{
    return (value_ / 256) & 255;
}

int32_t RtfColor::Blue() const
{
    return (value_ / 65536) & 255;
}

} // namespace quireline
