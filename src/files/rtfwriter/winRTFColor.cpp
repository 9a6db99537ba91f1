#include "files/rtfwriter/winRTFColor.h"

namespace quireline {

// Whole-number division, as the components of a colour value have always been taken.
int32_t winRTFColor::Red() const
{
    return value_ & 255;
}

int32_t winRTFColor::Green() const
{
    return (value_ / 256) & 255;
}

int32_t winRTFColor::Blue() const
{
    return (value_ / 65536) & 255;
}

} // namespace quireline
