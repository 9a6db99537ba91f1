/*
 * Checks the text keys built by RecordKeys. recordKey joins page, y and x as 4, 6 and 6 characters
 * padded with zeros, and storeKey joins two numbers with a slash. FixedWidth trims spaces, pads on
 * the left with the given character and keeps the last characters of a longer text.
 */
#include "support/TestSupport.h"

#include "model/RecordKeys.h"

using namespace quireline;

TEST(RecordKeys, RecordKeyIsPageYAndXInFixedWidths)
{
    struct Case {
        int32_t page, y, x;
        const char* key;
    };
    // Each part keeps only its last characters, so INT32_MIN as y loses its sign and leading
    // digits: -2147483648 becomes 483648.
    const Case cases[] = {
        {0, 0, 0, "0000000000000000"},
        {2, 1440, 720, "0002001440000720"},
        {12345, 0, 0, "2345000000000000"},          // longer numbers keep their last digits
        {0, -100, 0, "000000-100000000"},           // the sign stays after the zeros
        {0, 0, -5, "00000000000000-5"},
        {0, 1234567, 0, "0000234567000000"},
        {-1, 0, 0, "00-1000000000000"},
        {0, INT32_MIN, INT32_MAX, "0000483648483647"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordKeys::recordKey(c.page, c.y, c.x), QString::fromLatin1(c.key)) << c.page << " " << c.y << " " << c.x;
}

TEST(RecordKeys, StoreKeyAndFixedWidth)
{
    EXPECT_EQ(RecordKeys::storeKey(0, 0), QStringLiteral("0/0"));
    EXPECT_EQ(RecordKeys::storeKey(1, 5), QStringLiteral("1/5"));
    EXPECT_EQ(RecordKeys::storeKey(-3, 2147483647), QStringLiteral("-3/2147483647"));
    // "  ab " is trimmed to "ab" before being padded to four characters with '*'.
    EXPECT_EQ(RecordKeys::FixedWidth(QStringLiteral("  ab "), 4, u'*'), QStringLiteral("**ab"));
    EXPECT_EQ(RecordKeys::FixedWidth(QStringLiteral("abcdef"), 4, u'0'), QStringLiteral("cdef"));
    EXPECT_EQ(RecordKeys::FixedWidth(QStringLiteral("7"), 0, u'0'), QString());
}
