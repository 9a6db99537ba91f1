#pragma once
#include <QByteArray>
#include <cstdint>

namespace quireline {

/// A non-negative decimal number held as its significant digits and the place of the decimal
/// point, so that displayed digits round on the decimal form the user sees, not on the binary
/// value: value = 0.digits × 10^pointPosition.
class DecimalNumber {
public:
    /// The magnitude of `value` with `significantDigits` significant digits (15 for double
    /// precision, 7 for single precision), as the host shows such numbers.
    static DecimalNumber fromDouble(double value, int significantDigits);
    /// An integer, every digit kept.
    static DecimalNumber fromInteger(uint64_t value);

    bool isZero() const { return digits_.isEmpty(); }
    /// Multiplies by 10^power.
    void scale(int power) { if (!isZero()) pointPosition_ += power; }
    /// Rounds to `decimals` places after the point, halves away from zero.
    void roundTo(int decimals);
    /// The exponent of the leading digit (value = d.ddd × 10^exponent); 0 for zero.
    int leadingExponent() const { return isZero() ? 0 : pointPosition_ - 1; }
    /// The digits before the point without leading zeros; empty below one.
    QByteArray integerDigits() const;
    /// The first `count` digits after the point, zeros added as needed.
    QByteArray fractionDigits(int count) const;
    /// The significant digits, without leading or trailing zeros; empty for zero.
    const QByteArray& significantDigits() const { return digits_; }

private:
    void trimZeros();

    QByteArray digits_;
    int pointPosition_ = 0;
};

} // namespace quireline
