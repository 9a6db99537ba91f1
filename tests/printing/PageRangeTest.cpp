// Range texts as people type them into the print setup dialog.
#include "printing/PageRange.h"

#include <gtest/gtest.h>

namespace quireline {
namespace {

TEST(PageRange, ListsThePagesInTheOrderTyped)
{
    const struct {
        const char* range;
        std::vector<int32_t> pages;  // from 1, as typed
    } cases[] = {
        {"1,3,5-7", {1, 3, 5, 6, 7}},
        {"5-3", {}},           // the end below the start
        {"3-", {}},            // a range without an end
        {"-3", {3}},           // a separator without a number does nothing
        {"1-3-5", {1, 2, 3, 5}},
        {"2,2", {2, 2}},       // repeated pages print repeatedly
        {"1 2", {12}},         // blanks and other characters are ignored
        {"a1,b2", {1, 2}},
        {"7,,8", {7, 8}},
        {",,", {}},
        {"4-6,1", {4, 5, 6, 1}},
        {"99999", {32767}},    // numbers are 16-bit
    };
    for (const auto& c : cases) {
        std::vector<int32_t> indexes;
        for (int32_t page : c.pages)
            indexes.push_back(page - 1);
        EXPECT_EQ(PageRange::parse(QString::fromLatin1(c.range)), indexes) << c.range;
    }
}

TEST(PageRange, BlankMeansTheWholeDocument)
{
    EXPECT_TRUE(PageRange::isBlank(QString()));
    EXPECT_TRUE(PageRange::isBlank(QStringLiteral("   \t")));
    EXPECT_FALSE(PageRange::isBlank(QStringLiteral(" 1 ")));
    EXPECT_FALSE(PageRange::isBlank(QStringLiteral("x")));  // not blank, but lists no page
    EXPECT_TRUE(PageRange::parse(QStringLiteral("x")).empty());
}

TEST(PageRange, HugeRangesStayBounded)
{
    QString range;
    for (int i = 0; i < 200; ++i)
        range += QStringLiteral("1-32767,");
    EXPECT_EQ(PageRange::parse(range, 100000).size(), 100000u);
}

} // namespace
} // namespace quireline
