#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace quireline {

/// Formatting of values with format codes of the host's format-code language, as reports use it
/// for column values, calculation results and sort keys.
///
/// Values are numbers (integers exactly, doubles with 15 and floats with 7 significant digits),
/// booleans (True is -1), QDate, QTime and QDateTime, and texts; a text that reads as a number
/// or else as a date in the locale is formatted as that number or date unless the format is for
/// texts. The format is a named format ("Currency", "Short Date" …, any case) or a code of up to
/// four sections (positive; negative; zero; null) made of digit placeholders "0" and "#", ".",
/// ",", "%", "E+"/"E-", date and time parts (d dd ddd dddd ddddd dddddd, m mm mmm mmmm, y yy yyyy,
/// h hh, n nn, m and mm after an hour part, s ss, w ww, q, c, ttttt, AM/PM am/pm A/P a/p AMPM,
/// "/" and ":" for the locale's separators), character placeholders "@" and "&" with "<", ">"
/// and "!", "\" escapes, quoted texts and other characters shown as they are. Displayed digits
/// round half away from zero; nothing is shown as "-0".
///
/// The locale is the application's default (the system's unless changed) unless one is given.
class ValueFormat {
public:
    /// `value` formatted with `format`; an empty format gives the value's standard text. Raises
    /// AutomationError 94 "Invalid use of Null" for a null or invalid value that the format has
    /// no section for, 6 "Overflow" for a number shown as a date outside the years 100 to 9999,
    /// 13 "Type mismatch" for a value of another type.
    static QString Format(const QVariant& value, const QString& format = QString(),
                          const QLocale& locale = QLocale());
    /// Whether formatting a text that `format` produced (or left as it was) gives that text
    /// again: true for no format and for codes of one number section made only of digit
    /// placeholders, one decimal point and grouping commas ("0.00", "#,##0.00"). A text reads
    /// as a number of 15 significant digits, so a result with more (a large integer) would come
    /// back rounded: leaving out the second formatting keeps its digits.
    static bool keepsItsResults(const QString& format);
    /// The same, with nothing instead of an error.
    static std::optional<QString> tryFormat(const QVariant& value, const QString& format = QString(),
                                            const QLocale& locale = QLocale());
    /// A text formatted with a non-empty `format` when it reads as a number or else as a date
    /// in the locale, as Format would give it; nothing when it reads as neither or when the
    /// format cannot show it. Reads the text once.
    static std::optional<QString> tryFormatNumberOrDate(const QString& text, const QString& format,
                                                        const QLocale& locale = QLocale());
    /// The standard text of a value (ValueConversion::toText), formatted with `format` as
    /// tryFormatNumberOrDate formats texts; the plain text when it is neither a number nor a
    /// date or when the format cannot show it. Numbers and dates are formatted without the
    /// detour through their text, with the same result. Raises the conversion's errors.
    static QString formatStandardText(const QVariant& value, const QString& format,
                                      const QLocale& locale = QLocale());
};

} // namespace quireline
