/*
 * Checks UTF-8 incrementally: valid_, needed_ and the low_/high_ range carry over between feed
 * calls, so a character split across pieces is checked as one. Once valid_ turns false it stays
 * false, and feed returns at once. complete additionally requires that no character is left open.
 */
#include "files/Utf8Validator.h"

#include <cstdint>
#include <cstring>

namespace quireline {

bool Utf8Validator::feed(QByteArrayView bytes)
{
    if (!valid_)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        if (needed_ == 0) {
            // ASCII runs, eight bytes at a time.
            while (end - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                // Any byte with its top bit set ends the fast run; from there bytes are checked
                // one at a time.
                if (word & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char b = *p++;
            if (b < 0x80)
                continue;
            // The default range of a continuation byte; the lead bytes below narrow it for the
            // first one only.
            low_ = 0x80;
            high_ = 0xBF;
            // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0x80 to 0xBF or 0xF5 and
            // up never lead, so all of these fall to the rejection below.
            if (b >= 0xC2 && b <= 0xDF) {
                needed_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                needed_ = 2;
                if (b == 0xE0)
                    low_ = 0xA0;  // no overlong forms
                else if (b == 0xED)
                    high_ = 0x9F;  // no surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                needed_ = 3;
                // After 0xF0 a second byte below 0x90 would be an overlong four-byte form.
                if (b == 0xF0)
                    low_ = 0x90;
                else if (b == 0xF4)
                    high_ = 0x8F;  // nothing above U+10FFFF
            } else {
                valid_ = false;
                return false;
            }
        } else {
            const unsigned char b = *p++;
            if (b < low_ || b > high_) {
                valid_ = false;
                return false;
            }
            --needed_;
            // Continuation bytes after the first always take the full 0x80 to 0xBF range.
            low_ = 0x80;
            high_ = 0xBF;
        }
    }
    return true;
}

bool Utf8Validator::isValid(QByteArrayView bytes)
{
    Utf8Validator v;
    // feed's result is not needed: complete also fails once valid_ has fallen.
    v.feed(bytes);
    return v.complete();
}

} // namespace quireline
