#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <memory>
#include <unordered_map>

namespace quireline {

/// Turns the bytes of an RTF document's text into characters, in the code page the document
/// or its font declares.
///
/// Windows-1252 and the symbol set are read with tables of our own; every other code page
/// through Qt's converters (ICU). A code page that neither knows reads as Windows-1252, so no
/// text is ever dropped. A multi-byte character cut off at the end of a run becomes U+FFFD.
class CodePageDecoder {
public:
    /// The pseudo code page of symbol fonts (character set 2): the bytes name symbol glyphs.
    static constexpr int kSymbol = -2;
    /// The code page of a font's character set (\fcharsetN); -1 when the set names none (the
    /// default set 1, and unknown sets), so the document's code page applies.
    static int codePageOfCharset(int charset);
    /// The Unicode character of a byte of the symbol set (U+FFFD for the unassigned ones).
    static char16_t symbolChar(uint8_t byte);

    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    QString decode(int codePage, QByteArrayView bytes);
    /// Whether the code page is read as itself (not replaced by Windows-1252).
    bool knows(int codePage);

private:
    QStringDecoder* converter(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> converters_;
};

} // namespace quireline
