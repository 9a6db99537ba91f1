/*
 * Builds a record's sort key from page, Y and X as fixed-width digit fields, and its store key as
 * page, a slash and the store count. FixedWidth pads or cuts text to a width, keeping its right
 * end.
 */
#include "model/RecordKeys.h"

#include "model/RecordSnapshot.h"

#include <charconv>

namespace quireline {

namespace {
// Writes the last `width` characters of (width zeros + decimal of value) at out.
void appendFixed(char*& out, int32_t value, int width)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    for (int i = 0; i < width; ++i) {
        // Example: value 42 with width 4 gives digits "42", length 2, so from runs -2, -1, 0, 1
        // and writes "0042"; 1234567 with width 6 keeps "234567".
        const int from = length - width + i;
        *out++ = from >= 0 ? digits[from] : '0';
    }
}
} // namespace

QString RecordKeys::FixedWidth(const QString& text, int width, QChar pad)
{
    if (width <= 0)
        return QString();
    // Example: width 4, pad '0', text " 7 " trims to "7", making "00007" and then "0007".
    const QString padded = QString(width, pad) + trimSpaces(text);
    return padded.right(width);
}

QString RecordKeys::recordKey(int32_t page, int32_t y, int32_t x)
{
    char key[16];
    char* out = key;
    appendFixed(out, page, 4);
    appendFixed(out, y, 6);
    appendFixed(out, x, 6);
    // The three fields fill exactly the 16 characters, so no terminator is written or needed.
    return QString::fromLatin1(key, sizeof key);
}

QString RecordKeys::storeKey(int32_t page, int32_t storeCount)
{
    char buffer[32];
    // Twelve characters hold any int32_t in decimal with its sign, leaving room in the buffer for
    // the slash and the second number.
    char* p = std::to_chars(buffer, buffer + 12, page).ptr;
    *p++ = '/';
    p = std::to_chars(p, buffer + sizeof buffer, storeCount).ptr;
    return QString::fromLatin1(buffer, p - buffer);
}

} // namespace quireline
