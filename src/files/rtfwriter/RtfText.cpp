#include "files/rtfwriter/RtfText.h"

#include "files/Windows1252.h"

#include <charconv>
#include <string_view>
#include <cmath>

namespace quireline {

namespace {
void appendHex(QByteArray& out, int byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    // Lowercase hex of the two nibbles: 0xE9 is written \'e9.
    out += kDigits[(byte >> 4) & 15];
    out += kDigits[byte & 15];
}

void appendUnicode(QByteArray& out, char16_t unit)
{
    out += "\\u";
    out += QByteArray::number(int(int16_t(unit)));  // RTF takes the unit as a signed 16-bit number
    out += '?';
}
} // namespace

int RtfText::windows1252Byte(char16_t unit)
{
    // The five bytes Windows-1252 leaves unassigned are not used for text here.
    const int byte = Windows1252::byteOf(unit);
    return (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) ? -1 : byte;
}

QByteArray RtfText::encode(QStringView text, Breaks breaks, bool windows1252)
{
    QByteArray out;
    // About one extra byte in eight is reserved for escapes.
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (breaks != NoBreaks && (c == u'\r' || c == u'\n')) {
            // CR LF is one break, not two; a lone CR or a lone LF is one break too.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out += breaks == ParagraphBreaks ? "\\par\r\n" : "\\line ";
        } else if (breaks != NoBreaks && c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            // A high surrogate counts as a pair only when a low one follows; the low half is
            // consumed here.
            appendUnicode(out, c);
            appendUnicode(out, text[++i].unicode());
        } else if (QChar::isSurrogate(c)) {
            appendUnicode(out, u'\xFFFD');  // half a pair is no character
        } else if (const int byte = windows1252 ? windows1252Byte(c) : -1; byte >= 0) {
            appendHex(out, byte);
        } else {
            // Reached by every remaining unit when windows1252 is false, and otherwise by units
            // with no usable Windows-1252 byte.
            appendUnicode(out, c);
        }
    }
    return out;
}

double RtfText::halfPointSize(float points)
{
    if (!std::isfinite(points))
        return 10;
    // The digits as the size is written (100.6, not 100.599998), so the first decimal is the
    // one the caller meant.
    const float magnitude = std::fabs(points);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed).ptr;
    const std::string_view digits(buffer, size_t(end - buffer));
    const size_t point = digits.find('.');
    double whole = std::trunc(double(magnitude));
    // Example: 10.3 is written "10.3", and its first decimal 3 keeps 10; 100.6 gives 6, so 101;
    // 12.5 gives 12.5; "12" has no point and stays 12.
    if (point != std::string_view::npos && point + 1 < digits.size()) {
        const int first = digits[point + 1] - '0';
        if (first == 5)
            whole += 0.5;
        else if (first > 5)
            whole += 1;
    }
    // Rounding works on the magnitude, so -10.7 gives -11.
    return points < 0 ? -whole : whole;
}

int RtfText::fontSizeCode(float points)
{
    const double halfPoints = 2 * halfPointSize(points);
    // Below one half point, including zero and negative sizes, the code is 1; 10.5 points gives
    // 21.
    if (halfPoints < 1)
        return 1;
    return halfPoints > 32767 ? 32767 : int(halfPoints);
}

} // namespace quireline
