#pragma once
#include <QDate>
#include <QVariant>
#include <optional>

namespace quireline {

/// A date and time of day as the formatter shows it, with what the value holds: a date alone,
/// a time alone, or both.
struct DateValue {
    QDate date;           ///< the day (30 December 1899 for a time alone)
    int seconds = 0;      ///< seconds since midnight, rounded to the second
    bool showDate = true; ///< the general form shows the date
    bool showTime = false;///< the general form shows the time

    /// The value of a QDate, QTime or QDateTime variant; nothing for other types.
    static std::optional<DateValue> fromVariant(const QVariant& value);
    /// The date of a serial day number (days since 30 December 1899, the fraction the time of
    /// day); nothing outside the years 100 to 9999.
    static std::optional<DateValue> fromSerial(double serial);
    /// The serial day number of this date and time.
    double serial() const;

    /// The day of 0 as a serial day number.
    static QDate epoch() { return QDate(1899, 12, 30); }
};

} // namespace quireline
