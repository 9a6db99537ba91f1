/*
 * Reads typed text as a number or a date under a locale, and converts values to their standard
 * text. toNumber removes blanks, parentheses, signs, the currency symbol and a percent sign from
 * around the text. readBody then parses the digits left, using the locale's grouping and decimal
 * separators, into a C-form string for std::from_chars. toDate passes the text to DateTextReader
 * and wraps the result in a variant. IsNumeric and IsDate use these readers for text variants and
 * go by the variant's type for all others.
 */
#include "reports/ValueConversion.h"

#include "reports/AsciiDigit.h"
#include "reports/DateTextReader.h"
#include "reports/FormatLocale.h"
#include "reports/ValueFormat.h"
#include "reports/VariantKinds.h"

#include <quireline/AutomationError.h>

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <string>

namespace quireline {

namespace {

bool isBlankOrNoBreakSpace(QChar c)
{
    return c.isSpace() || c == u'\u00A0' || c == u'\u202F';
}

QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlankOrNoBreakSpace(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlankOrNoBreakSpace(s.back()))
        s.chop(1);
    return s;
}

// A sign character: 1 for plus, -1 for minus, 0 for none.
int signOf(QChar c, const FormatLocale& locale)
{
    // A sign of the locale counts only when it is a single character.
    if (c == u'+' || QStringView(locale.positiveSign) == QStringView(&c, 1))
        return 1;
    // U+2212 is the Unicode minus sign.
    if (c == u'-' || c == u'\u2212' || QStringView(locale.negativeSign) == QStringView(&c, 1))
        return -1;
    return 0;
}

// The length of a grouping separator at the start of s, 0 when there is none.
qsizetype groupAt(QStringView s, const FormatLocale& locale)
{
    if (s.isEmpty())
        return 0;
    // With a space-like grouping separator, any blank or no-break space groups digits, as in "1
    // 234".
    if (locale.groupIsSpace)
        return isBlankOrNoBreakSpace(s.front()) ? 1 : 0;
    if (s.startsWith(locale.groupSeparator))
        return locale.groupSeparator.size();
    return 0;
}

// Exactly three digits, then no further digit: what follows a grouping separator. Looser
// grouping would read dates such as 23.10.2001 as numbers where "." groups digits.
bool isGroupOfThree(QStringView s)
{
    // With "." grouping, in "1.234,5" the "234" after the first point qualifies. In "23.10.2001",
    // "10" is followed by ".", so the point is not read as grouping.
    return s.size() >= 3 && isAsciiDigit(s[0]) && isAsciiDigit(s[1]) && isAsciiDigit(s[2])
           && (s.size() == 3 || !isAsciiDigit(s[3]));
}

// The digits, point and exponent of a bare number, rewritten in the C form; nothing when s is
// not exactly one number.
std::optional<double> readBody(QStringView s, const FormatLocale& locale)
{
    std::string c;
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool digits = false;
    // Digits from the first significant one: they place the number's magnitude when it is out
    // of the double range.
    int integerLength = 0, leadingFractionZeros = 0;
    // Copies the whole-part digits into c. A grouping separator is skipped only after a digit and
    // only before exactly three digits, so "1,234" gives "1234". Any other character ends the
    // whole part.
    while (i < n) {
        if (isAsciiDigit(s[i])) {
            // Leading zeros do not count: "007" gives integerLength 1.
            if (integerLength > 0 || s[i] != u'0')
                ++integerLength;
            c += static_cast<char>(s[i++].unicode());
            digits = true;
        } else if (const qsizetype g = digits ? groupAt(s.mid(i), locale) : 0; g > 0 && isGroupOfThree(s.mid(i + g))) {
            i += g;
        } else {
            break;
        }
    }
    // The locale's decimal point is written as '.' for from_chars.
    if (s.mid(i).startsWith(locale.decimalPoint)) {
        i += locale.decimalPoint.size();
        c += '.';
        // Zeros right after the point count only while no significant digit has been seen: "0.005"
        // gives leadingFractionZeros 2.
        bool significant = integerLength > 0;
        while (i < n && isAsciiDigit(s[i])) {
            if (s[i] != u'0')
                significant = true;
            else if (!significant)
                ++leadingFractionZeros;
            c += static_cast<char>(s[i++].unicode());
            digits = true;
        }
    }
    // A text with no digit at all, such as "." or "e5", is not a number.
    if (!digits)
        return std::nullopt;
    // A trailing point is dropped and a leading one gets a zero before it: "5." reads as "5" and
    // ".5" as "0.5".
    if (c.back() == '.')
        c.pop_back();
    if (c.front() == '.')
        c.insert(c.begin(), '0');
    long exponent = 0;
    // An exponent needs at least one digit after the e and its optional sign, so "1e" and "1e+"
    // are rejected.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        int sign = 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            sign = s[j++] == u'-' ? -1 : 1;
        if (j >= n || !isAsciiDigit(s[j]))
            return std::nullopt;
        c += 'e';
        if (sign < 0)
            c += '-';
        while (j < n && isAsciiDigit(s[j])) {
            // Capped at 100000, so a long run of exponent digits cannot overflow long. The value
            // is used only to decide whether an out-of-range number is huge or tiny.
            exponent = std::min(exponent * 10 + (s[j].unicode() - '0'), 100000L);
            c += static_cast<char>(s[j++].unicode());
        }
        exponent *= sign;
        i = j;
    }
    // Anything left over, such as a second point or a letter, rejects the whole text.
    if (i != n)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is not a number.
        const long leading = (integerLength > 0 ? integerLength - 1 : -1 - leadingFractionZeros) + exponent;
        if (leading > 0)
            return std::nullopt;
        return 0.0;
    }
    // from_chars must use the whole string and give a finite value.
    if (error != std::errc() || end != c.data() + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ValueConversion::toNumber(const QString& text, const QLocale& qlocale)
{
    // entry keeps the shared locale alive while the reference locale is in use.
    const std::shared_ptr<const FormatLocale> entry = FormatLocale::of(qlocale);
    const FormatLocale& locale = *entry;
    QStringView s = trimBlanks(text);
    bool parentheses = false;
    // Parentheses mark a negative amount: "(12.5)" gives -12.5. Inside them no sign is accepted.
    if (s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
        parentheses = true;
        s = trimBlanks(s.mid(1, s.size() - 2));
    }
    int sign = 0;
    bool currency = false, percent = false;
    const QString& symbol = locale.currencySymbol;
    // Signs and the currency symbol before the digits, then signs, currency and percent after.
    for (bool more = true; more && !s.isEmpty();) {
        more = false;
        if (!currency && !symbol.isEmpty() && s.startsWith(symbol)) {
            currency = more = true;
            s = trimBlanks(s.mid(symbol.size()));
        } else if (sign == 0 && !parentheses && signOf(s.front(), locale) != 0) {
            sign = signOf(s.front(), locale);
            more = true;
            s = trimBlanks(s.mid(1));
        }
    }
    // After the digits, the currency symbol (if not already seen), a percent sign (ASCII "%" or
    // the locale's) and a sign (if none was seen before) may come in any order. "12.5%-" gives
    // -0.125.
    for (bool more = true; more && !s.isEmpty();) {
        more = false;
        if (!currency && !symbol.isEmpty() && s.endsWith(symbol)) {
            currency = more = true;
            s = trimBlanks(s.chopped(symbol.size()));
        } else if (!percent && (s.back() == u'%' || s.endsWith(locale.percent))) {
            percent = more = true;
            s = trimBlanks(s.chopped(s.back() == u'%' ? 1 : locale.percent.size()));
        } else if (sign == 0 && !parentheses && signOf(s.back(), locale) != 0) {
            sign = signOf(s.back(), locale);
            more = true;
            s = trimBlanks(s.chopped(1));
        }
    }
    std::optional<double> value = readBody(s, locale);
    if (!value)
        return std::nullopt;
    // "50%" gives 0.5.
    if (percent)
        *value /= 100;
    if (sign < 0 || parentheses)
        *value = -*value;
    return value;
}

QVariant ValueConversion::toDate(const QString& text, const QLocale& locale)
{
    const auto read = DateTextReader::read(text, *FormatLocale::of(locale));
    // DateTextReader gives nothing for an unreadable text, which becomes an invalid variant.
    if (!read)
        return QVariant();
    // A date alone, a time alone, or both joined as a UTC date-time.
    if (!read->time.isValid())
        return QVariant(read->date);
    if (!read->date.isValid())
        return QVariant(read->time);
    return QVariant(QDateTime(read->date, read->time, QTimeZone::utc()));
}

bool ValueConversion::IsNumeric(const QVariant& value, const QLocale& locale)
{
    // A null value is never numeric, even inside a text variant.
    if (VariantKinds::isNull(value))
        return false;
    const int type = value.metaType().id();
    if (VariantKinds::isText(type))
        return toNumber(VariantKinds::text(value), locale).has_value();
    return VariantKinds::isNumber(type);
}

bool ValueConversion::IsDate(const QVariant& value, const QLocale& locale)
{
    if (VariantKinds::isNull(value))
        return false;
    const int type = value.metaType().id();
    if (VariantKinds::isText(type))
        return toDate(VariantKinds::text(value), locale).isValid();
    return VariantKinds::isDate(type);
}

QString ValueConversion::toText(const QVariant& value, const QLocale& locale)
{
    // A null value raises error 94. Any other value goes through Format with an empty format.
    if (VariantKinds::isNull(value))
        throw AutomationError(94, QStringLiteral("ValueConversion.toText"), QStringLiteral("Invalid use of Null"));
    return ValueFormat::Format(value, QString(), locale);
}

} // namespace quireline
