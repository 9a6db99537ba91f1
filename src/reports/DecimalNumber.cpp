#include "reports/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quireline {

DecimalNumber DecimalNumber::fromDouble(double value, int significantDigits)
{
    DecimalNumber number;
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value))
        return number;
    // "d.ddddde±x": the correctly rounded leading digits and the exponent of the first one.
    char buffer[64];
    // The shortest form that reads back as the value lies within half a unit of its last
    // binary place; when it has no more digits than asked for (15 at most), it is the nearest
    // decimal of that many digits, whose spacing is several binary units for a normal double,
    // and so the correctly rounded form.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    if (error != std::errc())
        return number;
    const char* mark = std::find(buffer, end, 'e');
    const std::ptrdiff_t shortestDigits = (mark - buffer) - (mark - buffer > 1 ? 1 : 0);
    if (significantDigits > 15 || shortestDigits > significantDigits || value < DBL_MIN) {
        const auto rounded = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific,
                                           std::max(0, significantDigits - 1));
        end = rounded.ptr;
        error = rounded.ec;
        if (error != std::errc())
            return number;
    }
    *end = '\0';
    const char* e = std::strchr(buffer, 'e');
    number.digits_.reserve(e - buffer);
    for (const char* p = buffer; p != e; ++p)
        if (*p >= '0' && *p <= '9')
            number.digits_.append(*p);
    number.pointPosition_ = std::atoi(e + 1) + 1;
    number.trimZeros();
    return number;
}

DecimalNumber DecimalNumber::fromInteger(uint64_t value)
{
    DecimalNumber number;
    if (value == 0)
        return number;
    number.digits_ = QByteArray::number(static_cast<qulonglong>(value));
    number.pointPosition_ = static_cast<int>(number.digits_.size());
    number.trimZeros();
    return number;
}

void DecimalNumber::trimZeros()
{
    qsizetype leading = 0;
    while (leading < digits_.size() && digits_[leading] == '0')
        ++leading;
    digits_.remove(0, leading);
    pointPosition_ -= static_cast<int>(leading);
    while (!digits_.isEmpty() && digits_.back() == '0')
        digits_.chop(1);
    if (digits_.isEmpty())
        pointPosition_ = 0;
}

void DecimalNumber::roundTo(int decimals)
{
    const qsizetype keep = static_cast<qsizetype>(pointPosition_) + decimals;
    if (isZero() || keep >= digits_.size())
        return;
    if (keep < 0) {
        digits_.clear();
        pointPosition_ = 0;
        return;
    }
    const bool up = digits_[keep] >= '5';
    digits_.truncate(keep);
    if (up) {
        qsizetype i = digits_.size() - 1;
        while (i >= 0 && digits_[i] == '9')
            digits_[i--] = '0';
        if (i >= 0) {
            digits_[i] = static_cast<char>(digits_[i] + 1);
        } else {
            digits_.prepend('1');
            ++pointPosition_;
        }
    }
    trimZeros();
}

QByteArray DecimalNumber::integerDigits() const
{
    if (isZero() || pointPosition_ <= 0)
        return QByteArray();
    QByteArray result = digits_.left(pointPosition_);
    if (result.size() < pointPosition_)
        result.append(QByteArray(pointPosition_ - result.size(), '0'));
    return result;
}

QByteArray DecimalNumber::fractionDigits(int count) const
{
    QByteArray result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Digit i after the point is digit (pointPosition + i) of the significant digits.
        const qsizetype at = static_cast<qsizetype>(pointPosition_) + i;
        result.append(!isZero() && at >= 0 && at < digits_.size() ? digits_[at] : '0');
    }
    return result;
}

} // namespace quireline
