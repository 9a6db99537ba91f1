/*
 * Checks that DecimalNumber::fromDouble rounds a double to a given number of significant digits
 * exactly as the C library's printf does. For each value and digit count, printed() formats the
 * absolute value with "%.*e", keeps only the digits before the "e" with trailing zeros removed,
 * and reads the exponent after it. expectSameAsPrintf then compares both parts with what
 * DecimalNumber reports. Hand-picked hard values and a seeded random sweep both go through that
 * same comparison.
 */
#include "support/TestSupport.h"

#include "reports/DecimalNumber.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

using namespace quireline;

namespace {

// The significant digits and leading exponent printf gives for `digits` significant digits.
std::pair<QByteArray, int> printed(double value, int digits)
{
    char buffer[64];
    // A precision of digits - 1 leaves one digit before the point. For example, 123.45 at 2 digits
    // prints "1.2e+02", which gives the digits "12" and the exponent 2.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    const char* e = std::strchr(buffer, 'e');
    QByteArray d;
    for (const char* p = buffer; p != e; ++p)
        if (*p >= '0' && *p <= '9')
            d.append(*p);
    int exponent = std::atoi(e + 1);
    while (d.size() > 1 && d.back() == '0')
        d.chop(1);
    // Zero prints as all zeros, so it is expected as no digits with exponent 0.
    if (d == "0")
        return {QByteArray(), 0};
    return {d, exponent};
}

void expectSameAsPrintf(double value, int digits)
{
    const DecimalNumber n = DecimalNumber::fromDouble(value, digits);
    const auto [expectedDigits, expectedExponent] = printed(value, digits);
    ASSERT_EQ(n.significantDigits(), expectedDigits) << value << " with " << digits << " digits";
    ASSERT_EQ(n.leadingExponent(), expectedExponent) << value;
}

} // namespace

TEST(DecimalNumber, DigitsAreThoseOfCorrectRounding)
{
    const double cases[] = {0.1, 0.3, 0.1 + 0.2, 1.005, 2.675, 123.45, 25.850000000000001, 1e15, 999999999999999.9,
                            9.9999999999999995, 0.000123456789012345678, 1.7976931348623157e308, DBL_MIN, 5e-324,
                            4.9406564584124654e-320, 1234567890123456789.0, 3.14159, 1.0 / 3.0, 2.0 / 3.0};
    for (const double v : cases)
        for (const int digits : {15, 7, 2})
            expectSameAsPrintf(v, digits);
}

TEST(DecimalNumber, RandomValuesOfEveryKindRoundLikePrintf)
{
    // The fixed seed makes every run test the same 100000 draws.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 100000; ++i) {
        // Amounts with cents, products of them, and values spread over the whole range.
        const double cents = double(random() % 10000000) / 100.0;
        const double product = cents * double(1 + random() % 50);
        // The mantissa in [0.5, 1.5) is scaled by a power of two from -1000 to 999, so these
        // values span most of the double range.
        const double wide = std::ldexp(unit(random) + 0.5, int(random() % 2000) - 1000);
        // Passing cents through float adds float rounding error, which gives long, awkward decimal
        // expansions.
        for (const double v : {cents, product, wide, double(float(cents))}) {
            expectSameAsPrintf(v, 15);
            expectSameAsPrintf(v, 7);
        }
    }
}
