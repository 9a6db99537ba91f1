#pragma once
#include <QChar>

namespace quireline {

/// Whether a character is one of 0 to 9; the digits of other scripts are not.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace quireline
