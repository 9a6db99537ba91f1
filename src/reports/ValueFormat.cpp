#include "reports/ValueFormat.h"

#include "reports/DateValue.h"
#include "reports/DecimalNumber.h"
#include "reports/FormatCode.h"
#include "reports/FormatLocale.h"
#include "reports/FormatSectionWriter.h"
#include "reports/ValueConversion.h"
#include "reports/VariantKinds.h"

#include <quireline/AutomationError.h>

#include <cmath>
#include <cstdlib>

namespace quireline {

namespace {

// Every error carries the source "ValueFormat.Format". The description is empty unless one is
// given.
[[noreturn]] void fail(int32_t number, const char* description = nullptr)
{
    throw AutomationError(number, QStringLiteral("ValueFormat.Format"),
                          description ? QString::fromLatin1(description) : QString());
}

[[noreturn]] void failNull()
{
    fail(94, "Invalid use of Null");
}

/// A number with its sign apart and its magnitude in decimal digits.
struct Number {
    bool negative = false;
    DecimalNumber magnitude;
    double value = 0;      ///< signed, for serial day numbers
    int significant = 0;   ///< significant digits kept; 0 for an integer kept whole

    // negative is set only when the magnitude is not zero, so a zero never gets a minus.
    static Number fromDouble(double value, int significant)
    {
        Number n;
        n.value = value;
        n.significant = significant;
        n.magnitude = DecimalNumber::fromDouble(value, significant);
        n.negative = value < 0 && !n.magnitude.isZero();
        return n;
    }
    static Number fromInteger(bool negative, uint64_t magnitude, double value)
    {
        Number n;
        n.value = value;
        n.magnitude = DecimalNumber::fromInteger(magnitude);
        n.negative = negative && magnitude != 0;
        return n;
    }
};

Number numberOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // True is magnitude 1, negative, with value -1, so under a number format it shows as -1.
        // False is 0.
        return value.toBool() ? Number::fromInteger(true, 1, -1) : Number::fromInteger(false, 0, 0);
    case QMetaType::Double:
        // A double keeps 15 significant digits and a float keeps 7.
        return Number::fromDouble(value.toDouble(), 15);
    case QMetaType::Float:
        return Number::fromDouble(value.toFloat(), 7);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        // Unsigned types are read with toULongLong, so values above the signed range keep their
        // full magnitude.
        const qulonglong v = value.toULongLong();
        return Number::fromInteger(false, v, static_cast<double>(v));
    }
    default: {
        const qlonglong v = value.toLongLong();
        // The negation is done in unsigned arithmetic, so -2^63 gives the magnitude 2^63 without
        // signed overflow.
        const uint64_t magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return Number::fromInteger(v < 0, magnitude, static_cast<double>(v));
    }
    }
}

enum class Named {
    None, GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff,
    GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime
};

// Matches the whole trimmed format, ignoring case: " currency " is Named::Currency, but "Currency
// x" is not a named format.
Named namedOf(const QString& format)
{
    struct Entry {
        const char* name;
        Named named;
    };
    static constexpr Entry kNames[] = {
        {"General Number", Named::GeneralNumber}, {"Currency", Named::Currency}, {"Fixed", Named::Fixed},
        {"Standard", Named::Standard}, {"Percent", Named::Percent}, {"Scientific", Named::Scientific},
        {"Yes/No", Named::YesNo}, {"True/False", Named::TrueFalse}, {"On/Off", Named::OnOff},
        {"General Date", Named::GeneralDate}, {"Long Date", Named::LongDate}, {"Medium Date", Named::MediumDate},
        {"Short Date", Named::ShortDate}, {"Long Time", Named::LongTime}, {"Medium Time", Named::MediumTime},
        {"Short Time", Named::ShortTime},
    };
    const QStringView trimmed = QStringView(format).trimmed();
    // Every name starts with a letter; format codes mostly do not.
    if (trimmed.isEmpty() || !trimmed.front().isLetter())
        return Named::None;
    for (const Entry& entry : kNames) {
        const QLatin1String name(entry.name);
        if (trimmed.size() == name.size() && trimmed.compare(name, Qt::CaseInsensitive) == 0)
            return entry.named;
    }
    return Named::None;
}

bool isDateNamed(Named named)
{
    // Relies on the enum order: every enumerator from GeneralDate on is a date or time format.
    return named >= Named::GeneralDate;
}

class Formatter {
public:
    // entry_ is declared before locale_, so it is set first and locale_ points into a locale that
    // lives as long as the Formatter.
    explicit Formatter(std::shared_ptr<const FormatLocale> locale) : entry_(std::move(locale)), locale_(*entry_) {}
    const FormatLocale& locale() const { return locale_; }

    // The shortest general form: up to the number's significant digits, in scientific notation
    // from 10^digits up and below 10^-4.
    QString plain(const Number& n) const
    {
        if (n.magnitude.isZero())
            return QStringLiteral("0");
        QString out = n.negative ? locale_.negativeSign : QString();
        const QByteArray& digits = n.magnitude.significantDigits();
        const int exponent = n.magnitude.leadingExponent();
        // Only numbers with a significant-digit limit switch to scientific notation; integers kept
        // whole never do. For a double (15 digits), 1e15 gives "1E+15", 0.0001 stays "0.0001" and
        // 0.00001 gives "1E-05". The exponent has at least two digits.
        if (n.significant > 0 && (exponent >= n.significant || exponent < -4)) {
            out += QLatin1Char(digits[0]);
            if (digits.size() > 1)
                out += locale_.decimalPoint + QLatin1String(digits.mid(1));
            out += exponent < 0 ? QLatin1String("E-") : QLatin1String("E+");
            out += QString::number(std::abs(exponent)).rightJustified(2, u'0');
            return out;
        }
        // For a magnitude below 1 there are no whole digits, so "0" is written.
        const QByteArray whole = n.magnitude.integerDigits();
        out += whole.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(whole);
        // The number of decimals is the significant digits after the whole-part positions. 1.25
        // has digits "125" and exponent 0, giving 2 decimals. 0.05 has digits "5" and exponent -2,
        // giving 2 decimals ("0.05").
        const int decimals = std::max(0, static_cast<int>(digits.size()) - (exponent + 1));
        if (decimals > 0)
            out += locale_.decimalPoint + QLatin1String(n.magnitude.fractionDigits(decimals));
        return out;
    }

    DateValue dateOf(const Number& n) const
    {
        const std::optional<DateValue> date = DateValue::fromSerial(n.value);
        // A serial day number outside the dates DateValue can hold raises error 6.
        if (!date)
            fail(6);
        return *date;
    }

    static Number numberOf(const DateValue& date) { return Number::fromDouble(date.serial(), 15); }

    QString number(const FormatCode& code, const Number& n) const
    {
        // Sections: 0 for positive values, 1 for negative, 2 for zero.
        const FormatSection* first = code.section(0);
        bool zero = false;
        // A negative section shows the magnitude with no sign added. Without one, the first
        // section is used and a minus sign is put in front only when that section is a number
        // section.
        if (n.negative) {
            if (const FormatSection* negative = code.section(1)) {
                const QString out = render(negative, n, zero);
                // zero comes back true when every digit shown is zero, for example -0.004 under
                // "0.00;(0.00)". The value then falls through to the zero handling below.
                if (!zero)
                    return out;
            } else {
                const QString out = render(first, n, zero);
                if (!zero)
                    return first && first->kind == FormatSection::Number ? locale_.negativeSign + out : out;
            }
            // Every digit shown is zero: the value is shown as zero, never as "-0".
            const Number nothing;
            // nothing is a default Number: not negative, with value 0.
            const FormatSection* zeroSection = code.section(2);
            return render(zeroSection ? zeroSection : first, nothing, zero);
        }
        // A zero value uses the zero section when there is one. Positive values, and zero without
        // a zero section, use the first section.
        if (n.magnitude.isZero())
            if (const FormatSection* zeroSection = code.section(2))
                return render(zeroSection, n, zero);
        return render(first, n, zero);
    }

    QString date(const FormatCode& code, const DateValue& d) const
    {
        const FormatSection* first = code.section(0);
        // A code with no section prints the general date.
        if (!first)
            return FormatSectionWriter::generalDate(d, locale_);
        switch (first->kind) {
        case FormatSection::Date:
            return FormatSectionWriter::date(*first, d, locale_);
        case FormatSection::Number:
            // A number code formats the date's serial day number with 15 significant digits.
            return number(code, numberOf(d));
        default:
            // A text or literal section receives the general-date text.
            return FormatSectionWriter::text(*first, FormatSectionWriter::generalDate(d, locale_));
        }
    }

    QString text(const FormatCode& code, const QString& t) const
    {
        // A second section is for empty texts.
        if (t.isEmpty())
            if (const FormatSection* empty = code.section(1))
                return FormatSectionWriter::text(*empty, t);
        const FormatSection* first = code.section(0);
        // With no section the text comes back unchanged.
        return first ? FormatSectionWriter::text(*first, t) : t;
    }

    QString null(const QString& format) const
    {
        // A null under an empty or named format raises error 94.
        if (format.isEmpty() || namedOf(format) != Named::None)
            failNull();
        const auto code = FormatCode::cached(format);
        // A fourth section supplies the literal text printed for null.
        if (const FormatSection* nullSection = code->section(3))
            return FormatSectionWriter::literals(*nullSection);
        const FormatSection* first = code->section(0);
        // A text format with a second section prints that section for null, as it would for an
        // empty text. Any other case raises error 94.
        if (first && first->kind == FormatSection::Text)
            if (const FormatSection* empty = code->section(1))
                return FormatSectionWriter::text(*empty, QString());
        failNull();
    }

    QString named(Named named, const Number& n) const
    {
        // Date formats route a number through its serial day number, so a number under "Short
        // Date" prints a date.
        if (isDateNamed(named))
            return this->named(named, dateOf(n));
        switch (named) {
        case Named::GeneralNumber: return plain(n);
        // Currency uses the locale's own currency code.
        case Named::Currency: return number(*FormatCode::cached(locale_.currencyCode), n);
        case Named::Fixed: return number(*FormatCode::cached(QStringLiteral("0.00")), n);
        case Named::Standard: return number(*FormatCode::cached(QStringLiteral("#,##0.00")), n);
        case Named::Percent: return number(*FormatCode::cached(QStringLiteral("0.00%")), n);
        case Named::Scientific: return number(*FormatCode::cached(QStringLiteral("0.00E+00")), n);
        // Yes/No, True/False and On/Off only check for zero: -3 gives "Yes".
        case Named::YesNo: return n.magnitude.isZero() ? QStringLiteral("No") : QStringLiteral("Yes");
        case Named::TrueFalse: return n.magnitude.isZero() ? QStringLiteral("False") : QStringLiteral("True");
        case Named::OnOff: return n.magnitude.isZero() ? QStringLiteral("Off") : QStringLiteral("On");
        default: return plain(n);
        }
    }

    QString named(Named named, const DateValue& d) const
    {
        // Number formats on a date format its serial day number.
        if (!isDateNamed(named))
            return this->named(named, numberOf(d));
        switch (named) {
        // Long Date, Short Date and Long Time use the first section of the locale's codes. Medium
        // Date and the two other times use fixed codes.
        case Named::LongDate: return FormatSectionWriter::date(locale_.longDate.sections[0], d, locale_);
        case Named::ShortDate: return FormatSectionWriter::date(locale_.shortDate.sections[0], d, locale_);
        case Named::LongTime: return FormatSectionWriter::date(locale_.longTime.sections[0], d, locale_);
        case Named::MediumDate: return date(*FormatCode::cached(QStringLiteral("dd-mmm-yy")), d);
        case Named::MediumTime: return date(*FormatCode::cached(QStringLiteral("hh:nn AM/PM")), d);
        case Named::ShortTime: return date(*FormatCode::cached(QStringLiteral("hh:nn")), d);
        default: return FormatSectionWriter::generalDate(d, locale_);
        }
    }

private:
    QString render(const FormatSection* section, const Number& n, bool& zero) const
    {
        // zero is reset so that only a number section can report it.
        zero = false;
        if (!section)
            return plain(n);
        switch (section->kind) {
        case FormatSection::Number:
            return FormatSectionWriter::number(*section, n.magnitude, locale_, &zero);
        case FormatSection::Date:
            // A date section on a number formats the date of its serial, which raises error 6 when
            // out of range.
            return FormatSectionWriter::date(*section, dateOf(n), locale_);
        case FormatSection::Text:
            // A text section receives the number's general form.
            return FormatSectionWriter::text(*section, plain(n));
        case FormatSection::LiteralOnly:
            return FormatSectionWriter::literals(*section);
        case FormatSection::Empty:
            break;
        }
        return plain(n);
    }

    std::shared_ptr<const FormatLocale> entry_;
    const FormatLocale& locale_;
};

QString formatText(const Formatter& formatter, const QString& text, const QString& format, const QLocale& locale)
{
    if (format.isEmpty())
        return text;
    const Named named = namedOf(format);
    std::shared_ptr<const FormatCode> code;
    if (named == Named::None) {
        code = FormatCode::cached(format);
        // The first section decides whether the code is for texts.
        const FormatSection& first = code->sections[0];
        // A format for texts takes the text as it is, even when it reads as a number.
        if (first.kind == FormatSection::Text || first.kind == FormatSection::LiteralOnly)
            return formatter.text(*code, text);
    }
    // A text that reads as a number in this locale is formatted as a double with 15 significant
    // digits.
    if (const std::optional<double> number = ValueConversion::toNumber(text, locale)) {
        const Number n = Number::fromDouble(*number, 15);
        return code ? formatter.number(*code, n) : formatter.named(named, n);
    }
    // Otherwise a text that reads as a date is formatted as a date.
    if (const std::optional<DateValue> date = DateValue::fromVariant(ValueConversion::toDate(text, locale)))
        return code ? formatter.date(*code, *date) : formatter.named(named, *date);
    // Other texts are left as they are.
    return text;
}

} // namespace

QString ValueFormat::Format(const QVariant& value, const QString& format, const QLocale& locale)
{
    const Formatter formatter(FormatLocale::of(locale));
    if (VariantKinds::isNull(value))
        return formatter.null(format);
    const int type = value.metaType().id();

    if (VariantKinds::isText(type))
        return formatText(formatter, VariantKinds::text(value), format, locale);

    if (VariantKinds::isNumber(type)) {
        if (type == QMetaType::Double || type == QMetaType::Float) {
            const double v = value.toDouble();
            // NaN and the infinities print as these words whatever the format.
            if (std::isnan(v))
                return QStringLiteral("NaN");
            if (std::isinf(v))
                return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
        }
        // A boolean prints as True or False only with no format. With a format it is formatted as
        // -1 or 0.
        if (format.isEmpty() && type == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        const Number n = numberOf(value);
        // An empty format gives the shortest general form.
        if (format.isEmpty())
            return formatter.plain(n);
        const Named named = namedOf(format);
        return named != Named::None ? formatter.named(named, n) : formatter.number(*FormatCode::cached(format), n);
    }

    if (VariantKinds::isDate(type)) {
        const std::optional<DateValue> date = DateValue::fromVariant(value);
        if (!date)  // an invalid QDate, QTime or QDateTime holds no value
            return formatter.null(format);
        if (format.isEmpty())
            return FormatSectionWriter::generalDate(*date, formatter.locale());
        const Named named = namedOf(format);
        return named != Named::None ? formatter.named(named, *date) : formatter.date(*FormatCode::cached(format), *date);
    }

    // Any other variant type raises error 13.
    fail(13);
}

std::optional<QString> ValueFormat::tryFormatNumberOrDate(const QString& text, const QString& format,
                                                          const QLocale& locale)
{
    // Returns a result only for texts that read as a number or a date. Any other text, an empty
    // format or an AutomationError gives an empty optional.
    if (format.isEmpty())
        return std::nullopt;
    try {
        const Formatter formatter(FormatLocale::of(locale));
        const Named named = namedOf(format);
        std::shared_ptr<const FormatCode> code;
        bool textFormat = false;
        if (named == Named::None) {
            code = FormatCode::cached(format);
            const FormatSection& first = code->sections[0];
            textFormat = first.kind == FormatSection::Text || first.kind == FormatSection::LiteralOnly;
        }
        if (const std::optional<double> number = ValueConversion::toNumber(text, locale)) {
            // A text format gets the original text, not the number read from it.
            if (textFormat)
                return formatter.text(*code, text);
            const Number n = Number::fromDouble(*number, 15);
            return code ? formatter.number(*code, n) : formatter.named(named, n);
        }
        if (const std::optional<DateValue> date = DateValue::fromVariant(ValueConversion::toDate(text, locale))) {
            if (textFormat)
                return formatter.text(*code, text);
            return code ? formatter.date(*code, *date) : formatter.named(named, *date);
        }
    } catch (const AutomationError&) {
    }
    return std::nullopt;
}

bool ValueFormat::keepsItsResults(const QString& format)
{
    // True when the formatted text reads back as a number that formats to the same text. Only an
    // empty format or a single number section made of digit placeholders, at most one point and
    // commas qualifies: "#,##0.00" does, a named format does not.
    if (format.isEmpty())
        return true;
    if (namedOf(format) != Named::None)
        return false;
    const std::shared_ptr<const FormatCode> code = FormatCode::cached(format);
    if (code->sections.size() != 1 || code->sections[0].kind != FormatSection::Number)
        return false;
    // Such a code shows a number rounded to its decimals, with its whole digits grouped; the
    // shown text reads back as that rounded number, which shows the same way again.
    const QList<FormatToken>& tokens = code->sections[0].tokens;
    qsizetype firstDigit = -1, lastWholeDigit = -1, point = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        switch (tokens[i].kind) {
        // Records the first placeholder and the last one before the point.
        case FormatToken::DigitZero:
        case FormatToken::DigitHash:
            if (firstDigit < 0)
                firstDigit = i;
            if (point < 0)
                lastWholeDigit = i;
            break;
        case FormatToken::DecimalPoint:
            // A second decimal point disqualifies the code.
            if (point >= 0)
                return false;
            point = i;
            break;
        case FormatToken::Thousands:
            break;
        // Any other token disqualifies the code.
        default:
            return false;
        }
    }
    // A code with no digit placeholder disqualifies the code.
    if (firstDigit < 0)
        return false;
    // Commas only between whole-part placeholders: grouping, never scaling by 1000.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == FormatToken::Thousands && (i < firstDigit || i > lastWholeDigit))
            return false;
    return true;
}

QString ValueFormat::formatStandardText(const QVariant& value, const QString& format, const QLocale& locale)
{
    const int type = value.metaType().id();
    // A text value is formatted only when it reads as a number or a date; otherwise it comes back
    // as it is.
    if (VariantKinds::isText(type)) {
        const QString text = VariantKinds::text(value);
        return tryFormatNumberOrDate(text, format, locale).value_or(text);
    }
    // A number or date whose text reads back as the same value formats as that text would:
    // finite doubles and floats (their text keeps the digits Format shows), integers below
    // 10^15, valid dates and times; not booleans, whose text is a word.
    bool direct = false;
    if (type == QMetaType::Double || type == QMetaType::Float)
        direct = std::isfinite(value.toDouble());
    else if (VariantKinds::isInteger(type))
        direct = std::fabs(value.toDouble()) < 1e15;
    else if (VariantKinds::isDate(type))
        direct = DateValue::fromVariant(value).has_value();
    if (direct && !format.isEmpty()) {
        const Named named = namedOf(format);
        // Text formats skip the direct path and format the standard text instead.
        const bool textFormat = named == Named::None && [&] {
            const FormatSection& first = FormatCode::cached(format)->sections[0];
            return first.kind == FormatSection::Text || first.kind == FormatSection::LiteralOnly;
        }();
        // When direct formatting fails, the standard text is used below.
        if (!textFormat)
            if (std::optional<QString> formatted = tryFormat(value, format, locale))
                return *formatted;
    }
    // The standard text, through toText, which raises error 94 for a null value. It is then
    // formatted again as a text.
    const QString text = ValueConversion::toText(value, locale);
    return format.isEmpty() ? text : tryFormatNumberOrDate(text, format, locale).value_or(text);
}

std::optional<QString> ValueFormat::tryFormat(const QVariant& value, const QString& format, const QLocale& locale)
{
    try {
        // Turns an AutomationError from Format into an empty optional. Other exceptions pass on.
        return Format(value, format, locale);
    } catch (const AutomationError&) {
        return std::nullopt;
    }
}

} // namespace quireline
