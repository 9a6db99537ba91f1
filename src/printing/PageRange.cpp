/*
 * Reads a page range in one pass, holding the number being built and the start of an open range.
 * Each separator hands the number to endNumber, which adds a single page, opens a range or closes
 * one.
 */
#include "printing/PageRange.h"

#include <optional>

namespace quireline {

bool PageRange::isBlank(const QString& range)
{
    return range.trimmed().isEmpty();
}

std::vector<int32_t> PageRange::parse(const QString& range, size_t limit)
{
    std::vector<int32_t> pages;
    std::optional<int32_t> number;   // the number being read
    std::optional<int32_t> rangeStart;
    // Converts 1-based pages to indexes from 0 and stops at limit; an end below the start runs no
    // loop, so "5-3" adds nothing.
    const auto add = [&](int32_t first, int32_t last) {
        for (int32_t n = first; n <= last && pages.size() < limit; ++n)
            pages.push_back(n - 1);
    };
    const auto endNumber = [&](bool opensRange) {
        if (!number)
            return;  // a separator without a number changes nothing
        if (rangeStart) {
            add(*rangeStart, *number);
            rangeStart.reset();
        } else if (opensRange) {
            rangeStart = number;
        } else {
            add(*number, *number);
        }
        number.reset();
    };
    for (const QChar c : range) {
        if (c >= u'0' && c <= u'9') {
            // Numbers are 16-bit: a number that would pass 32767 stays at it.
            const int32_t next = number.value_or(0) * 10 + (c.unicode() - u'0');
            // "99999" ends as 32767.
            number = next > 32767 ? 32767 : next;
        } else if (c == u',') {
            endNumber(false);
        } else if (c == u'-') {
            endNumber(true);
        }
    }
    // A pending number is added here; in "5-" the number was already used to open the range, so
    // nothing is added.
    endNumber(false);
    return pages;
}

} // namespace quireline
