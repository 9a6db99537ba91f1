/*
 * Converts between text and Windows-1252 bytes: each byte outside 0x80 to 0x9F reads as the code
 * point of its value, and kHigh gives the 32 characters of that range. byteOf inverts both rules,
 * and fits, encode and decode apply it across a text.
 */
#include "files/Windows1252.h"

namespace quireline {

namespace {
// Characters of the bytes 0x80 to 0x9F; the rest of the set is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char16_t Windows1252::charOf(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : char16_t(byte);
}

int Windows1252::byteOf(char32_t ch)
{
    // Code points that equal their byte; 0x80 to 0x9F are not taken here, since those bytes stand
    // for kHigh's characters.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    // A linear search of kHigh's 32 entries.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

bool Windows1252::fits(QStringView text)
{
    // Each UTF-16 unit is checked on its own, so a text holding a surrogate pair never fits.
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray Windows1252::encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One byte per UTF-16 unit: each half of a surrogate pair becomes its own '?'.
    for (QChar c : text) {
        const int b = byteOf(c.unicode());
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QString Windows1252::decode(QByteArrayView bytes)
{
    bool highBytes = false;
    for (char c : bytes)
        highBytes |= static_cast<unsigned char>(c) >= 0x80;
    // Without any high byte, Latin-1 decoding gives the same text in one step.
    if (!highBytes)
        return QString::fromLatin1(bytes);  // ASCII reads the same in both
    // Exactly one character per byte, so the text is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(charOf(static_cast<unsigned char>(bytes[i])));
    return text;
}

} // namespace quireline
