#pragma once
#include <QByteArrayView>

namespace quireline {

/// Checks that bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
/// U+10FFFF), fed in pieces of any size: a character may span two pieces.
class Utf8Validator {
public:
    /// Takes the next bytes; false once anything seen so far is not UTF-8.
    bool feed(QByteArrayView bytes);
    /// Whether everything fed is UTF-8 and no character is left unfinished.
    bool complete() const { return valid_ && needed_ == 0; }
    bool valid() const { return valid_; }

    /// Whether the bytes on their own are UTF-8.
    static bool isValid(QByteArrayView bytes);

private:
    bool valid_ = true;
    int needed_ = 0;            // continuation bytes still expected
    unsigned char low_ = 0x80;  // range of the next continuation byte
    unsigned char high_ = 0xBF;
};

} // namespace quireline
