#include "support/TestSupport.h"

#include "model/PageGeometry.h"

#include <cstdint>
#include <limits>

using namespace quireline;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Lengths computed from a host's numbers (a text box marker "<bd 1e300>", a huge scale) end up
// at the edge of the 32-bit range, never wrapped and never undefined.
TEST(SaturatedNumbers, RoundsToTheNearestAndStopsAtTheEdgesOfTheRange)
{
    struct Case {
        double value;
        int32_t expected;
    };
    const Case cases[] = {
        {2.5, 2},   // halves to even
        {3.5, 4},
        {-2.5, -2},
        {-0.4, 0},
        {2147483646.6, kMax},
        {2147483647.4, kMax},
        {1e10, kMax},
        {1e300, kMax},  // beyond 64 bits as well
        {std::numeric_limits<double>::infinity(), kMax},
        {-2147483648.4, kMin},
        {-1e300, kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundedSaturated(c.value), c.expected) << c.value;
}

} // namespace
