/*
 * Splits RTF bytes into tokens, one per call: next reads from pos_, returns a token whose views
 * point into the input, and moves pos_ past it. controlWord reads a word's letters, its number and
 * any \bin data. A failure goes through error, which also moves pos_ to the end, so the call after
 * an Error returns End. describePosition turns a token's offset into a line and column for
 * messages.
 */
#include "files/rtfreader/RtfTokenizer.h"

#include <limits>

namespace quireline {

namespace {
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A text run stops at these bytes; line ends are left out because next skips them.
bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}
} // namespace

int RtfTokenizer::hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken RtfTokenizer::error(qsizetype start, const char* what)
{
    RtfToken t;
    t.kind = RtfToken::Kind::Error;
    t.offset = start;
    t.error = what;
    pos_ = input_.size();  // nothing more is read after an error
    return t;
}

RtfToken RtfTokenizer::next()
{
    const qsizetype n = input_.size();
    // Line ends between tokens are skipped, so text broken by a line end comes back as two Text
    // tokens.
    while (pos_ < n && (input_[pos_] == '\r' || input_[pos_] == '\n'))
        ++pos_;
    RtfToken t;
    t.offset = pos_;
    // At the end, the default token has kind End and the input size as its offset.
    if (pos_ >= n)
        return t;  // End
    const char c = input_[pos_];
    if (c == '{') {
        ++pos_;
        t.kind = RtfToken::Kind::GroupOpen;
        return t;
    }
    if (c == '}') {
        ++pos_;
        t.kind = RtfToken::Kind::GroupClose;
        return t;
    }
    if (c != '\\') {
        const qsizetype start = pos_;
        while (pos_ < n && !endsText(input_[pos_]))
            ++pos_;
        t.kind = RtfToken::Kind::Text;
        t.bytes = input_.sliced(start, pos_ - start);
        return t;
    }
    // A backslash.
    const qsizetype start = pos_;
    if (pos_ + 1 >= n)
        return error(start, "a backslash ends the data");
    const char d = input_[pos_ + 1];
    // Only a letter starts a control word; a digit or any other byte after the backslash makes a
    // control symbol.
    if (isLetter(d))
        return controlWord(start);
    pos_ += 2;
    switch (d) {
    case '\\':
    case '{':
    case '}':
        t.kind = RtfToken::Kind::Text;
        t.bytes = input_.sliced(start + 1, 1);
        return t;
    case '\'': {
        const int high = pos_ < n ? hexValue(input_[pos_]) : -1;
        const int low = pos_ + 1 < n ? hexValue(input_[pos_ + 1]) : -1;
        if (high < 0 || low < 0)
            return error(start, "\\' is not followed by two hexadecimal digits");
        pos_ += 2;
        t.kind = RtfToken::Kind::HexByte;
        t.byte = uint8_t(high * 16 + low);
        return t;
    }
    // A backslash before a line end becomes the word par, with no number.
    case '\r':
    case '\n':
        t.kind = RtfToken::Kind::ControlWord;
        t.bytes = QByteArrayView("par");
        return t;
    default:
        t.kind = RtfToken::Kind::ControlSymbol;
        t.symbol = d;
        return t;
    }
}

RtfToken RtfTokenizer::controlWord(qsizetype start)
{
    const qsizetype n = input_.size();
    RtfToken t;
    t.kind = RtfToken::Kind::ControlWord;
    t.offset = start;
    qsizetype p = start + 1;
    while (p < n && isLetter(input_[p]))
        ++p;
    t.bytes = input_.sliced(start + 1, p - start - 1);
    bool negative = false;
    // A minus sign counts only when a digit follows it; otherwise it is left for the next token.
    if (p + 1 < n && input_[p] == '-' && isDigit(input_[p + 1])) {
        negative = true;
        ++p;
    }
    if (p < n && isDigit(input_[p])) {
        t.hasParameter = true;
        int64_t value = 0;
        constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max());
        for (; p < n && isDigit(input_[p]); ++p)
            value = std::min(value * 10 + (input_[p] - '0'), kLimit);
        t.parameter = int32_t(negative ? -value : value);
    }
    if (p < n && input_[p] == ' ')
        ++p;  // the delimiter belongs to the word
    pos_ = p;
    // Only \bin with a number carries data; a bare \bin stays an ordinary word. The count is
    // checked against the bytes left, so \bin5 with 3 bytes left is an error, and so is \bin-1.
    if (t.bytes == QByteArrayView("bin") && t.hasParameter) {
        if (t.parameter < 0 || t.parameter > n - pos_)
            return error(start, "\\bin announces more data than follows");
        t.kind = RtfToken::Kind::Binary;
        t.bytes = input_.sliced(pos_, t.parameter);
        pos_ += t.parameter;
    }
    return t;
}

QString RtfTokenizer::describePosition(QByteArrayView input, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, input.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (input[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("byte %1 (line %2, column %3)").arg(offset).arg(line).arg(offset - lineStart + 1);
}

} // namespace quireline
