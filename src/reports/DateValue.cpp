#include "reports/DateValue.h"

#include <QDateTime>
#include <cmath>

namespace quireline {

namespace {
constexpr int kSecondsPerDay = 86400;
// Serial day numbers of 1 January 100 and 31 December 9999.
constexpr double kFirstSerial = -657434;
constexpr double kLastSerial = 2958466;

// Seconds since midnight, rounded to the second; 86400 when the time rounds up to the next day.
int roundedSeconds(QTime time)
{
    return static_cast<int>((static_cast<int64_t>(time.msecsSinceStartOfDay()) + 500) / 1000);
}

DateValue make(QDate date, int seconds, bool showDate, bool showTime)
{
    if (seconds >= kSecondsPerDay) {
        date = date.addDays(1);
        seconds -= kSecondsPerDay;
    }
    return DateValue{date, seconds, showDate, showTime};
}
} // namespace

std::optional<DateValue> DateValue::fromVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return std::nullopt;
        return DateValue{date, 0, true, false};
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return std::nullopt;
        return make(epoch(), roundedSeconds(time), false, true);
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return std::nullopt;
        // The host shows a date and time at midnight as the date alone.
        const int seconds = roundedSeconds(dateTime.time());
        return make(dateTime.date(), seconds, true, seconds % kSecondsPerDay != 0);
    }
    default:
        return std::nullopt;
    }
}

std::optional<DateValue> DateValue::fromSerial(double serial)
{
    if (!std::isfinite(serial) || serial < kFirstSerial || serial >= kLastSerial)
        return std::nullopt;
    // Before day 0 the whole part counts back and the fraction still counts forward in the day:
    // -1.25 is 29 December 1899 at 06:00.
    const double day = std::trunc(serial);
    const double fraction = std::fabs(serial - day);
    DateValue value = make(epoch().addDays(static_cast<qint64>(day)),
                           static_cast<int>(std::llround(fraction * kSecondsPerDay)), true, false);
    // The host shows day 0 as a time alone, and a whole number as a date alone.
    value.showDate = value.date != epoch();
    value.showTime = value.seconds != 0 || !value.showDate;
    return value;
}

double DateValue::serial() const
{
    const double days = static_cast<double>(epoch().daysTo(date));
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace quireline
