/*
 * Works out where a section's text columns stand across a page's inside, either equal or from
 * written widths scaled to fit, and the width its text is laid out at. Values that are not finite
 * or are negative count as 0. The count is clamped to 1..kMaxColumns. Columns too narrow for a
 * twip fall back to fewer equal ones.
 */
#include "rendering/TextColumns.h"

#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
double finiteOrZero(double value)
{
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

std::vector<TextColumns::Column> equalColumns(int count, double space, double insideWidth)
{
    // Example: an inside of 1000 with a space of 720 gives -146.7 for 3 columns, so it tries 2:
    // two columns of 140, at 0 and at 860.
    for (; count > 1; --count) {
        const double width = (insideWidth - (count - 1) * space) / count;
        if (width >= 1) {
            std::vector<TextColumns::Column> columns;
            for (int c = 0; c < count; ++c)
                columns.push_back({c * (width + space), width});
            return columns;
        }
    }
    return {{0, insideWidth}};
}
} // namespace

std::vector<TextColumns::Column> TextColumns::place(double insideWidth) const
{
    insideWidth = std::max(finiteOrZero(insideWidth), 1.0);
    const int n = std::clamp(count, 1, kMaxColumns);
    if (n == 1)
        return {{0, insideWidth}};
    const double between = finiteOrZero(space);
    // Unequal widths are used only when there are at least n of them and each is a twip or more;
    // extra widths are ignored.
    const bool unequal = int(widths.size()) >= n &&
                         std::all_of(widths.begin(), widths.begin() + n, [](double w) { return finiteOrZero(w) >= 1; });
    if (!unequal)
        return equalColumns(n, between, insideWidth);
    // The widths and the room between them, as written; then scaled to the inside's width.
    double total = 0;
    // A gap with no entry in spaces uses the equal space.
    std::vector<double> gaps(size_t(n - 1), between);
    for (int c = 0; c < n; ++c) {
        total += finiteOrZero(widths[size_t(c)]);
        if (c + 1 < n) {
            if (size_t(c) < spaces.size())
                gaps[size_t(c)] = finiteOrZero(spaces[size_t(c)]);
            total += gaps[size_t(c)];
        }
    }
    // total is positive, as each width is at least 1. Example: widths 2000 and 1000 with a gap of
    // 720 total 3720; an inside of 7440 scales them by 2 to 4000 and 2000, the second starting at
    // 5440.
    const double scale = insideWidth / total;
    std::vector<Column> columns;
    double left = 0;
    for (int c = 0; c < n; ++c) {
        const double width = finiteOrZero(widths[size_t(c)]) * scale;
        if (width < 1)
            return equalColumns(n, between, insideWidth);
        columns.push_back({left, width});
        if (c + 1 < n)
            left += width + gaps[size_t(c)] * scale;
    }
    return columns;
}

double TextColumns::layoutWidth(double insideWidth) const
{
    const std::vector<Column> columns = place(insideWidth);
    // place always returns at least one column, so front() has an element.
    double narrowest = columns.front().width;
    for (const Column& c : columns)
        narrowest = std::min(narrowest, c.width);
    return narrowest;
}

} // namespace quireline
