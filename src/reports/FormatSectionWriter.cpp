/*
 * Turns a value into text through one parsed section of a format code. number() scans the tokens
 * for the exponent mark, decimal point, percent signs and commas, then scales and rounds the
 * magnitude. It then walks the tokens again, handing integer and exponent placeholders to
 * IntegerFill, which places digits from the right, and writing the fraction digits itself. date()
 * maps each date part to a field of the value and recurses for parts that stand for the locale's
 * standard formats, while text() fills character placeholders. Separators, names and standard
 * formats come from the FormatLocale passed in.
 */
#include "reports/FormatSectionWriter.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace quireline {

namespace {

using Tokens = QList<FormatToken>;

bool isDigitPlaceholder(const FormatToken& token)
{
    return token.kind == FormatToken::DigitZero || token.kind == FormatToken::DigitHash;
}

// The integer digits laid over digit placeholders filled from the right: a "0" without a digit
// shows a zero, a "#" nothing, and digits beyond the placeholders go before the first one.
class IntegerFill {
public:
    // next() is called once per placeholder, from left to right. ordinal_ counts the calls, and
    // fromRight is the digit position that the current placeholder stands for.
    IntegerFill(QByteArray digits, int placeholders, const QString& groupSeparator)
        : digits_(std::move(digits)), placeholders_(placeholders), group_(groupSeparator)
    {
    }

    void next(const FormatToken& token, QString& out)
    {
        const int length = static_cast<int>(digits_.size());
        const int fromRight = placeholders_ - 1 - ordinal_;
        // Take digits 1234567 through the four placeholders of "#,##0": the first call writes the
        // spare 1, 2 and 3, then 4 to 7 go one per placeholder, giving 1,234,567 when grouping.
        if (ordinal_ == 0)
            for (int k = 0; k < length - placeholders_; ++k)
                put(digits_[k], length - 1 - k, out);
        if (fromRight < length)
            put(digits_[length - 1 - fromRight], fromRight, out);
        else if (token.kind == FormatToken::DigitZero)
            put('0', fromRight, out);
        ++ordinal_;
    }

private:
    void put(char digit, int fromRight, QString& out) const
    {
        out += QLatin1Char(digit);
        // A separator follows each digit that sits at a positive multiple of three from the right.
        if (!group_.isEmpty() && fromRight > 0 && fromRight % 3 == 0)
            out += group_;
    }

    QByteArray digits_;
    int placeholders_;
    QString group_;
    int ordinal_ = 0;
};

QString padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

QString twoDigits(int value, bool pad)
{
    return pad ? padded(value, 2) : QString::number(value);
}

// Week of the year with weeks starting on Sunday and week 1 holding 1 January.
int weekOfYear(QDate date)
{
    // Qt counts Monday as 1 and Sunday as 7, so % 7 makes Sunday 0. With 1 January a Wednesday
    // (offset 3), Sunday 5 January gives (4 + 3) / 7 + 1 = 2.
    const int jan1Offset = QDate(date.year(), 1, 1).dayOfWeek() % 7;  // 0 = Sunday
    return (date.dayOfYear() - 1 + jan1Offset) / 7 + 1;
}

} // namespace

QString FormatSectionWriter::number(const FormatSection& section, DecimalNumber magnitude,
                                    const FormatLocale& locale, bool* shownZero)
{
    const Tokens& tokens = section.tokens;
    const int count = static_cast<int>(tokens.size());
    int exponentAt = count, pointAt = -1;
    for (int i = 0; i < count; ++i) {
        if (tokens[i].kind == FormatToken::Exponent) {
            exponentAt = i;
            break;
        }
        if (tokens[i].kind == FormatToken::DecimalPoint && pointAt < 0)
            pointAt = i;
    }
    const int integerEnd = pointAt < 0 ? exponentAt : pointAt;

    int firstInteger = -1, lastInteger = -1, integerPlaceholders = 0, integerZeros = 0, fractionPlaceholders = 0;
    int percents = 0;
    for (int i = 0; i < exponentAt; ++i) {
        if (tokens[i].kind == FormatToken::Percent)
            ++percents;
        if (!isDigitPlaceholder(tokens[i]))
            continue;
        if (i < integerEnd) {
            if (firstInteger < 0)
                firstInteger = i;
            lastInteger = i;
            ++integerPlaceholders;
            integerZeros += tokens[i].kind == FormatToken::DigitZero;
        } else {
            ++fractionPlaceholders;
        }
    }
    // Commas between integer placeholders group the digits; commas after the last one divide
    // by 1000 each.
    bool grouping = false;
    int scaling = 0;
    // Commas before the first integer placeholder do neither. "#,##0,," both groups and divides by
    // a million, so 1234567890 shows 1,235.
    for (int i = firstInteger + 1; firstInteger >= 0 && i < integerEnd; ++i) {
        if (tokens[i].kind != FormatToken::Thousands)
            continue;
        if (i < lastInteger)
            grouping = true;
        else
            ++scaling;
    }

    // This is one shift by powers of ten, made before rounding, so the rounding applies to the
    // value as shown.
    magnitude.scale(2 * percents - 3 * scaling);
    int exponent = 0;
    if (exponentAt < count) {
        // leading is the number of digits before the mantissa's point: one, or as many as the
        // integer zeros, or none when there are no integer placeholders. With "0.00E+00", 12345
        // becomes exponent 4 and mantissa 1.23.
        const int leading = integerPlaceholders == 0 ? 0 : std::max(1, integerZeros);
        if (!magnitude.isZero()) {
            exponent = magnitude.leadingExponent() - (leading - 1);
            magnitude.scale(-exponent);
            magnitude.roundTo(fractionPlaceholders);
            if (magnitude.leadingExponent() > leading - 1) {  // 9.99 rounded up to 10.0
                // Shifting by one more digit keeps the mantissa's width, so 99999 ends as
                // 1.00E+05.
                magnitude.scale(-1);
                ++exponent;
            }
        }
    } else {
        magnitude.roundTo(fractionPlaceholders);
    }
    // This is read after rounding, so -0.004 through "0.00" counts as zero.
    if (shownZero)
        *shownZero = magnitude.isZero();

    const QByteArray integerDigits = magnitude.integerDigits();
    const QByteArray fractionDigits = magnitude.fractionDigits(fractionPlaceholders);
    // This is the index of the last non-zero fraction digit, or -1 when there is none. A "#" in
    // the fraction shows its digit only up to that index, so 2.5 through "0.0##" shows 2.5.
    const int lastSignificant = static_cast<int>(fractionDigits.size()) - 1
                              - static_cast<int>(std::distance(fractionDigits.crbegin(),
                                    std::find_if(fractionDigits.crbegin(), fractionDigits.crend(),
                                                 [](char c) { return c != '0'; })));
    IntegerFill integerFill(integerDigits, integerPlaceholders, grouping ? locale.groupSeparator : QString());
    int exponentPlaceholders = 0;
    for (int i = exponentAt + 1; i < count; ++i)
        exponentPlaceholders += isDigitPlaceholder(tokens[i]);
    IntegerFill exponentFill(exponentAt < count ? QByteArray::number(std::abs(exponent)) : QByteArray(),
                             exponentPlaceholders, QString());

    QString out;
    // Room for the digits, their separators and the code's other characters at once.
    out.reserve(count + 2 * integerDigits.size() + fractionDigits.size() + 8);
    int fractionOrdinal = 0;
    for (int i = 0; i < count; ++i) {
        const FormatToken& token = tokens[i];
        // The mark keeps its letter case. A minus is written for a negative exponent, and a plus
        // only when the code has E+ or e+.
        if (i == exponentAt) {
            out += token.text[0];
            if (exponent < 0)
                out += u'-';
            else if (token.text[1] == u'+')
                out += u'+';
        } else if (isDigitPlaceholder(token)) {
            if (i > exponentAt) {
                exponentFill.next(token, out);
            } else if (i < integerEnd) {
                integerFill.next(token, out);
            } else {
                const int j = fractionOrdinal++;
                if (token.kind == FormatToken::DigitZero || j <= lastSignificant)
                    out += QLatin1Char(fractionDigits[j]);
            }
        } else if (i == pointAt) {
            // Without integer placeholders, as in ".00", the integer digits come straight before
            // the point, so 12.5 shows 12.50.
            if (integerPlaceholders == 0)
                out += QLatin1String(integerDigits);
            out += locale.decimalPoint;
        } else if (token.kind == FormatToken::Thousands && i < exponentAt) {
            // a grouping or scaling mark, not shown
        } else if (token.kind != FormatToken::LowerCase && token.kind != FormatToken::UpperCase
                   && token.kind != FormatToken::LeftToRight) {
            // Literals, percent signs and tokens after the exponent are written as they stand in
            // the code.
            out += token.text;
        }
    }
    return out;
}

QString FormatSectionWriter::date(const FormatSection& section, const DateValue& value, const FormatLocale& locale)
{
    const QDate date = value.date;
    const int hour = value.seconds / 3600;
    const int minute = value.seconds / 60 % 60;
    const int second = value.seconds % 60;
    QString out;
    // afterHour is set by an hour part and cleared by the next date part of another kind. So in
    // "h:mm" the m run means minutes, and in "mm/dd" it means the month.
    bool afterHour = false;
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case FormatToken::DatePart: {
            const QString& code = token.text;
            const int length = static_cast<int>(code.size());
            switch (code[0].unicode()) {
            case 'd':
                // d and dd give the day number; ddd and dddd give the weekday name, abbreviated or
                // full; ddddd gives the locale's short date; longer runs give its long date.
                if (length <= 2)
                    out += twoDigits(date.day(), length == 2);
                else if (length <= 4)
                    out += locale.dayName(date.dayOfWeek(), length == 3);
                else
                    out += FormatSectionWriter::date(length == 5 ? locale.shortDate.sections[0] : locale.longDate.sections[0],
                                                     value, locale);
                break;
            case 'm':
                if (length <= 2)
                    out += twoDigits(afterHour ? minute : date.month(), length == 2);
                else
                    out += locale.monthName(date.month(), length == 3);
                break;
            case 'y':
                // y gives the day of the year; yy gives the last two digits of the year's absolute
                // value; longer runs give the year padded to four digits, with a minus before a
                // negative year.
                if (length == 1)
                    out += QString::number(date.dayOfYear());
                else if (length == 2)
                    out += padded(std::abs(date.year()) % 100, 2);
                else
                    out += date.year() < 0 ? u'-' + padded(-date.year(), 4) : padded(date.year(), 4);
                break;
            case 'h': {
                // With AM/PM in the section the hour runs from 1 to 12, so 0 shows 12 and 13 shows
                // 1.
                const int shown = section.hasAmPm ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
                out += twoDigits(shown, length == 2);
                break;
            }
            case 'n': out += twoDigits(minute, length == 2); break;
            case 's': out += twoDigits(second, length == 2); break;
            // w counts Sunday as 1 through Saturday as 7, so Qt's Monday 1 becomes 2; ww is the
            // week of the year.
            case 'w': out += QString::number(length == 1 ? date.dayOfWeek() % 7 + 1 : weekOfYear(date)); break;
            case 'q': out += QString::number((date.month() + 2) / 3); break;
            case 'c': out += generalDate(value, locale); break;
            case 't': out += FormatSectionWriter::date(locale.longTime.sections[0], value, locale); break;
            default: break;
            }
            afterHour = code[0] == u'h';
            break;
        }
        case FormatToken::AmPm: {
            const bool pm = hour >= 12;
            // A mark with a slash carries its own texts, so "A/P" shows A or P, while AMPM takes
            // the locale's texts. Noon and later count as PM.
            const qsizetype slash = token.text.indexOf(u'/');
            if (slash < 0)
                out += pm ? locale.pmText : locale.amText;
            else
                out += pm ? token.text.mid(slash + 1) : token.text.left(slash);
            break;
        }
        case FormatToken::DateSeparator: out += locale.dateSeparator; break;
        case FormatToken::TimeSeparator: out += locale.timeSeparator; break;
        default: out += token.text; break;
        }
    }
    return out;
}

QString FormatSectionWriter::text(const FormatSection& section, const QString& text)
{
    bool leftToRight = false;
    int placeholders = 0;
    QString value = text;
    for (const FormatToken& token : section.tokens) {
        // A case mark acts on the whole text, and each one starts again from the original, so the
        // last one wins.
        if (token.kind == FormatToken::LowerCase)
            value = text.toLower();
        else if (token.kind == FormatToken::UpperCase)
            value = text.toUpper();
        else if (token.kind == FormatToken::LeftToRight)
            leftToRight = true;
        else if (token.kind == FormatToken::CharAt || token.kind == FormatToken::CharAmpersand)
            ++placeholders;
    }
    if (placeholders == 0)
        return literals(section) + value;

    // Right to left (the default): the last characters fill the placeholders, characters beyond
    // them go before the first one. Left to right: the first characters fill them, the rest
    // follows the last one.
    const int length = static_cast<int>(value.size());
    QString out;
    int ordinal = 0;
    for (const FormatToken& token : section.tokens) {
        if (token.kind != FormatToken::CharAt && token.kind != FormatToken::CharAmpersand) {
            if (token.kind != FormatToken::LowerCase && token.kind != FormatToken::UpperCase
                && token.kind != FormatToken::LeftToRight)
                out += token.text;
            continue;
        }
        const bool space = token.kind == FormatToken::CharAt;
        // Right to left, "(@@@@)" with "ab" gives "(  ab)". "(@@)" with "abcd" writes "ab" before
        // the first placeholder and gives "(abcd)".
        if (!leftToRight) {
            if (ordinal == 0 && length > placeholders)
                out += value.left(length - placeholders);
            const int at = length - placeholders + ordinal;
            if (at >= 0)
                out += value[at];
            else if (space)
                out += u' ';
        } else {
            // Left to right, "!@@@@" with "ab" gives "ab  ".
            if (ordinal < length)
                out += value[ordinal];
            else if (space)
                out += u' ';
            if (ordinal == placeholders - 1 && length > placeholders)
                out += value.mid(placeholders);
        }
        ++ordinal;
    }
    return out;
}

QString FormatSectionWriter::literals(const FormatSection& section)
{
    // Separators and other marks keep the text written in the code, not the locale's.
    QString out;
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case FormatToken::DigitZero:
        case FormatToken::DigitHash:
        case FormatToken::CharAt:
        case FormatToken::CharAmpersand:
        case FormatToken::LowerCase:
        case FormatToken::UpperCase:
        case FormatToken::LeftToRight:
        case FormatToken::DatePart:
        case FormatToken::AmPm:
            break;
        default:
            out += token.text;
            break;
        }
    }
    return out;
}

QString FormatSectionWriter::generalDate(const DateValue& value, const FormatLocale& locale)
{
    QString out;
    // The result is empty when the value shows neither date nor time; with both, a blank separates
    // them.
    if (value.showDate)
        out = date(locale.shortDate.sections[0], value, locale);
    if (value.showTime) {
        if (!out.isEmpty())
            out += u' ';
        out += date(locale.longTime.sections[0], value, locale);
    }
    return out;
}

} // namespace quireline
