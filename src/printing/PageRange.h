#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

/// The pages a range text such as "1,3,5-12" lists, read one character at a time: digits make
/// a number; "," ends it (closing an open range, or adding the page alone); "-" ends it and
/// opens a range (or closes an open one); every other character is ignored, so "1 2" is 12.
/// A range whose end is below its start adds nothing, an open range at the end adds nothing,
/// numbers are 16-bit and repeated pages are kept, in the order given.
class PageRange {
public:
    /// Whether the text holds nothing but blanks: such a range means the whole document.
    static bool isBlank(const QString& range);
    /// Page indexes (from 0) in the order listed. At most `limit` entries are kept, so a
    /// range such as "1-30000,1-30000,..." cannot take unbounded memory.
    static std::vector<int32_t> parse(const QString& range, size_t limit = 1'000'000);
};

} // namespace quireline
