#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace quireline {

/// Reading texts as numbers and dates in the user's locale, and the standard value-to-text
/// conversion. The locale is the application's default (the system's unless changed) unless
/// one is given.
class ValueConversion {
public:
    /// The number a text stands for: blanks around it; a sign before or after it, or parentheses
    /// around it for a negative amount; grouping separators in the whole part; the decimal
    /// separator; an exponent ("1.5E+3"); the currency symbol before or after it; a percent sign
    /// after it, which divides by 100. Nothing for other texts, and for numbers too large for a
    /// double.
    static std::optional<double> toNumber(const QString& text, const QLocale& locale = QLocale());
    /// The date and time a text stands for, as a QDate, a QTime or a QDateTime (UTC, so that no
    /// local-time rule moves it) variant; an invalid variant when it is none. Accepted: day,
    /// month and year in the locale's short-date order or year first ("2001-10-23"), separated
    /// by "/", "-", ".", blanks or the locale's date separator; a month name or abbreviation
    /// (the locale's or English) with a day and a year in either order; a weekday name, which is
    /// passed over; a time "h:mm", "h:mm:ss" or "h AM" with an optional AM/PM, before or after
    /// the date or alone; "T" between an ISO date and time. Two-digit years 00-29 are 2000-2029,
    /// 30-99 are 1930-1999; years run from 100 to 9999.
    static QVariant toDate(const QString& text, const QLocale& locale = QLocale());

    /// Numbers and booleans, and texts that read as numbers.
    static bool IsNumeric(const QVariant& value, const QLocale& locale = QLocale());
    /// Dates and times, and texts that read as dates.
    static bool IsDate(const QVariant& value, const QLocale& locale = QLocale());
    /// The standard conversion of a value to text: numbers in their shortest general form and
    /// dates in the locale's general date form (as Format with an empty format). A null or
    /// invalid value raises AutomationError 94 "Invalid use of Null".
    static QString toText(const QVariant& value, const QLocale& locale = QLocale());
};

} // namespace quireline
