#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// The two keys of a record.
class RecordKeys {
public:
    /// The last `width` characters of `width` pad characters followed by the space-trimmed text.
    static QString FixedWidth(const QString& text, int width, QChar pad);
    /// Page (4), Y (6) and X (6) as fixed-width decimal digits: 16 characters that sort by page,
    /// then Y, then X. Longer numbers keep their last digits; a sign stays after the zeros.
    static QString recordKey(int32_t page, int32_t y, int32_t x);
    /// Page "/" running number in the store: unique within a document.
    static QString storeKey(int32_t page, int32_t storeCount);
};

} // namespace quireline
