// Where a section's text columns stand across a page's inside.
#include "rendering/TextColumns.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using namespace quireline;

namespace {

// "left+width" of each column, rounded to whole twips, joined by " ".
std::string placed(const TextColumns& columns, double insideWidth)
{
    // Each column's left and width are rounded with std::lround, so the thirds of 1000 in the
    // fewer-columns case show as 333; tellp() > 0 puts a space before every entry but the first.
    std::ostringstream out;
    for (const TextColumns::Column& c : columns.place(insideWidth))
        out << (out.tellp() > 0 ? " " : "") << std::lround(c.left) << '+' << std::lround(c.width);
    return out.str();
}

// Widths and spaces default to empty, a case in which the cases below expect equal columns.
TextColumns columnsOf(int count, double space, std::vector<double> widths = {}, std::vector<double> spaces = {})
{
    TextColumns c;
    c.count = count;
    c.space = space;
    c.widths = std::move(widths);
    c.spaces = std::move(spaces);
    return c;
}

} // namespace

TEST(TextColumnsTest, ColumnsShareTheInsideAsTheySay)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        TextColumns columns;
        double inside;
        const char* expected;
    };
    // Worked cases: scaling 3000, 1000 and 5000 (9000 in all) to an inside of 4500 halves each to
    // 1500, 500 and 2500; four columns with 4000 between would need 12000, so three are kept, and
    // the 8000 of room leaves 1000 / 3 for each, standing at 0, 4333 and 8667.
    const Case cases[] = {
        {"one column is the inside", columnsOf(1, 720), 9000, "0+9000"},
        {"two equal columns and the room between", columnsOf(2, 1000), 9000, "0+4000 5000+4000"},
        {"three equal columns", columnsOf(3, 0), 9000, "0+3000 3000+3000 6000+3000"},
        {"unequal columns as written", columnsOf(2, 720, {3000, 5000}, {1000}), 9000, "0+3000 4000+5000"},
        {"unequal columns scaled to the inside", columnsOf(2, 720, {3000, 5000}, {1000}), 4500, "0+1500 2000+2500"},
        {"an unequal column without a width: equal columns", columnsOf(2, 1000, {3000}), 9000, "0+4000 5000+4000"},
        {"more room between than inside: fewer columns", columnsOf(4, 4000), 9000, "0+333 4333+333 8667+333"},
        {"no room at all: one column", columnsOf(3, 1e9), 9000, "0+9000"},
        {"no count is one column", columnsOf(0, 720), 9000, "0+9000"},
        {"a room that is no number is none", columnsOf(2, nan), 9000, "0+4500 4500+4500"},
        {"an inside that is no number is a twip", columnsOf(2, 720), nan, "0+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed(c.columns, c.inside), c.expected);
    }
    // A count beyond the most is the most.
    EXPECT_EQ(columnsOf(1000, 0).place(9000).size(), size_t(TextColumns::kMaxColumns));
}

TEST(TextColumnsTest, TextIsLaidOutAtTheNarrowestColumn)
{
    // With 1000 between, two equal columns of 9000 are 4000 wide; in the unequal case 1000 + 500 +
    // 4000 + 500 + 2000 is exactly 8000, so the widths stand unscaled and the narrowest is 1000.
    EXPECT_DOUBLE_EQ(columnsOf(2, 1000).layoutWidth(9000), 4000);
    EXPECT_DOUBLE_EQ(columnsOf(3, 500, {1000, 4000, 2000}, {500, 500}).layoutWidth(8000), 1000);
    EXPECT_DOUBLE_EQ(columnsOf(1, 500).layoutWidth(8000), 8000);
}
