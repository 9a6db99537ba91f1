#pragma once
#include "files/rtfreader/RtfToken.h"

#include <QString>

namespace quireline {

/// Cuts RTF bytes into groups, control words, control symbols, text runs and binary data.
///
/// Every byte is looked at once, so the time is linear in the input whatever it holds. Line
/// ends outside control words carry no meaning and are dropped; a backslash before a line end
/// is a paragraph mark (\par). A number too long for 32 bits is read whole and limited. \binN
/// takes the next N bytes as data; a length that runs past the end, a backslash at the end and
/// \' without two hexadecimal digits are errors.
class RtfTokenizer {
public:
    /// The value of a hexadecimal digit (either case), or -1 for any other byte.
    static int hexValue(char c);

    /// Reads `input` from byte `from` on.
    explicit RtfTokenizer(QByteArrayView input, qsizetype from = 0) : input_(input), pos_(from) {}

    RtfToken next();
    /// How far the input has been read.
    qsizetype offset() const { return pos_; }
    qsizetype size() const { return input_.size(); }

    /// "byte N (line L, column C)" for an offset of the input, lines and columns from 1.
    static QString describePosition(QByteArrayView input, qsizetype offset);

private:
    RtfToken controlWord(qsizetype start);
    RtfToken error(qsizetype start, const char* what);

    QByteArrayView input_;
    qsizetype pos_ = 0;
};

} // namespace quireline
