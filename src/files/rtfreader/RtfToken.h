#pragma once
#include <QByteArrayView>
#include <algorithm>
#include <cstdint>

namespace quireline {

/// One piece of RTF as the tokenizer cuts it. Views point into the tokenizer's input.
struct RtfToken {
    enum class Kind {
        GroupOpen,      ///< {
        GroupClose,     ///< }
        ControlWord,    ///< \name with an optional number
        ControlSymbol,  ///< \ and one character that is not a letter (not \' \\ \{ \})
        Text,           ///< a run of plain bytes; \\ \{ \} arrive as one-byte text
        HexByte,        ///< \'hh
        Binary,         ///< the data of \binN
        End,            ///< no more input
        Error,          ///< malformed input; `error` says what
    };

    Kind kind = Kind::End;
    qsizetype offset = 0;   ///< where the token starts in the input
    QByteArrayView bytes;   ///< the word's letters, the text run or the binary data
    bool hasParameter = false;
    int32_t parameter = 0;  ///< limited to the range of int32_t
    char symbol = 0;        ///< the character of a control symbol
    uint8_t byte = 0;       ///< the value of \'hh
    const char* error = nullptr;

    /// Lengths in twips are limited to 88 inches either way, so no layout sum overflows.
    static constexpr int32_t kMaxLength = 31680 * 4;

    bool isWord(const char* name) const { return kind == Kind::ControlWord && bytes == QByteArrayView(name); }
    /// The number as a length in twips, at least `low`; 0 without a number.
    int32_t length(int32_t low = -kMaxLength) const
    {
        return std::clamp(hasParameter ? parameter : 0, low, kMaxLength);
    }
    /// A word that switches something: on without a number, off with 0.
    bool toggle() const { return !hasParameter || parameter != 0; }
};

} // namespace quireline
