#pragma once
// Dates and times of the value tests, in UTC so that they do not depend on the machine's zone.
#include <QDateTime>
#include <QTimeZone>

namespace quireline {

inline QDateTime utcAt(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

} // namespace quireline
