#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quireline {

/// The Windows-1252 character set, as files exchanged with older producers use it.
class Windows1252 {
public:
    /// Whether every character of the text has a byte in Windows-1252.
    static bool fits(QStringView text);
    /// The byte of a character, or -1 when it has none.
    static int byteOf(char32_t ch);
    /// The bytes of a text whose characters all fit (others become '?').
    static QByteArray encode(QStringView text);
    /// Every byte has a character (the five unassigned ones map to the controls of their value).
    static QString decode(QByteArrayView bytes);
    static char16_t charOf(unsigned char byte);
};

} // namespace quireline
