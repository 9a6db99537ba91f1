#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace quireline {

/// A token of a text to lay out, and the list of them that a document object holds: words,
/// inline markers ("<bd 1>") and paragraph breaks (a single line feed), taken from the front.
class LexToken {
public:
    int32_t TP = 0;   ///< token type (1)
    QString TXT;      ///< the word, the marker, or "\n"
    bool BR = false;  ///< followed by white space (or the end of the text)

    /// Appends a token and returns it.
    LexToken& Add(int32_t TP, const QString& TXT, bool BR);
    /// The token at a position, from 1.
    LexToken& Item(int32_t index);
    /// Removes the token at a position, from 1.
    void Delete(int32_t index);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(items_.size() - head_); }

private:
    std::vector<LexToken> items_;
    size_t head_ = 0;  // tokens before it were taken from the front
};

/// One piece of a laid-out line: a text with the space before it, or a bold or italic switch.
class LineToken {
public:
    enum Type { TextPiece = 1, BoldSwitch = 2, ItalicSwitch = 3 };
    int32_t TP = TextPiece;
    QString TXT;
    int32_t SP = 0;   ///< text: twips before it; switch: 1 on, 0 off
    bool BR = false;  ///< followed by white space: the justification gap goes after it

    LineToken& Add(int32_t TP, const QString& TXT, int32_t SP, bool BR);
    LineToken& Item(int32_t index);
    void Clear() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

private:
    std::vector<LineToken> items_;
};

} // namespace quireline
