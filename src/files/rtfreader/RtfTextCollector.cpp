#include "files/rtfreader/RtfTextCollector.h"

#include <algorithm>

namespace quireline {

void RtfTextCollector::appendBytes(QByteArrayView bytes, int codePage, bool utf8)
{
    if (!bytes_.isEmpty() && codePage != codePage_)
        decodeBytes();
    codePage_ = codePage;
    // Bytes below 128 stay buffered even with utf8, so they join the code-page stream; only a
    // chunk with a high bit is read as UTF-8, after earlier bytes are decoded so the order is
    // kept.
    if (utf8 && std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
        decodeBytes();
        appendString(QString::fromUtf8(bytes));
        return;
    }
    bytes_.append(bytes);
}

void RtfTextCollector::decodeBytes()
{
    if (bytes_.isEmpty())
        return;
    appendString(decoder_.decode(codePage_, bytes_));
    bytes_.clear();
}

void RtfTextCollector::appendString(QStringView text)
{
    if (text.isEmpty())
        return;
    // A waiting high surrogate is kept only if the new text begins with a low surrogate; otherwise
    // U+FFFD takes its place.
    if (highSurrogate_) {
        text_ += text.front().isLowSurrogate() ? QChar(highSurrogate_) : QChar(QChar::ReplacementCharacter);
        highSurrogate_ = 0;
    }
    const auto control = [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; };
    if (std::none_of(text.begin(), text.end(), control)) {
        text_ += text;
        return;
    }
    for (QChar c : text)
        if (!control(c))
            text_ += c;
}

void RtfTextCollector::appendChar(char32_t ch, bool symbolFont)
{
    decodeBytes();
    // E.g. U+F041 in a symbol font is looked up as symbol byte 0x41.
    if (symbolFont && ch >= 0xF020 && ch <= 0xF0FF)
        ch = CodePageDecoder::symbolChar(uint8_t(ch - 0xF000));
    if (QChar::isHighSurrogate(ch)) {
        if (highSurrogate_)
            text_ += QChar(QChar::ReplacementCharacter);
        highSurrogate_ = char16_t(ch);
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (highSurrogate_) {
            text_ += QChar(highSurrogate_);
            text_ += QChar(char16_t(ch));
            highSurrogate_ = 0;
        } else {
            text_ += QChar(QChar::ReplacementCharacter);
        }
        return;
    }
    if (highSurrogate_) {
        text_ += QChar(QChar::ReplacementCharacter);
        highSurrogate_ = 0;
    }
    // A code point above U+FFFF is written as a surrogate pair; control characters other than the
    // tab are dropped.
    if (ch > 0xFFFF) {
        text_ += QChar(QChar::highSurrogate(ch));
        text_ += QChar(QChar::lowSurrogate(ch));
    } else if (ch >= 0x20 || ch == u'\t') {
        text_ += QChar(char16_t(ch));
    }
}

QString RtfTextCollector::take()
{
    decodeBytes();
    if (highSurrogate_) {
        text_ += QChar(QChar::ReplacementCharacter);
        highSurrogate_ = 0;
    }
    QString text = std::move(text_);
    text_.clear();
    return text;
}

} // namespace quireline
