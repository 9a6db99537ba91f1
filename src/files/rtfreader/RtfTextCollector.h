#pragma once
#include "files/rtfreader/CodePageDecoder.h"

#include <QByteArray>
#include <QString>

namespace quireline {

/// Gathers the text of a run as it arrives: bytes in a code page (plain and \'hh, which may
/// together make up multi-byte characters), Unicode characters (\uN, whose surrogate halves
/// come one at a time) and named characters. Control characters other than the tab are
/// dropped; a lone surrogate half becomes U+FFFD.
class RtfTextCollector {
public:
    explicit RtfTextCollector(CodePageDecoder& decoder) : decoder_(decoder) {}

    /// Bytes of text in `codePage`; with `utf8`, bytes above 127 are UTF-8 instead.
    void appendBytes(QByteArrayView bytes, int codePage, bool utf8 = false);
    /// One character; in a symbol font (`symbolFont`) its private-use form U+F020..U+F0FF is
    /// read as the symbol set's character.
    void appendChar(char32_t ch, bool symbolFont = false);
    /// Characters held, decoded or not.
    qsizetype size() const { return bytes_.size() + text_.size(); }
    bool isEmpty() const { return bytes_.isEmpty() && text_.isEmpty() && !highSurrogate_; }
    /// The text gathered so far; the collector is empty afterwards.
    QString take();

private:
    void decodeBytes();
    void appendString(QStringView text);

    CodePageDecoder& decoder_;
    QByteArray bytes_;
    int codePage_ = 1252;
    QString text_;
    char16_t highSurrogate_ = 0;
};

} // namespace quireline
