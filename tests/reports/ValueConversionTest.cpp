/*
 * Checks the locale-aware reading of text as numbers and dates, the type checks, and the standard
 * text of values. Each table row pairs an input, a locale name and the expected result. A loop
 * feeds each row to ValueConversion and names the text and locale on failure. A round-trip test
 * writes values through ValueFormat and reads them back in three locales, so a change to either
 * side shows up there. Expected values that carry a date and a time are built in UTC.
 */
#include "support/TestSupport.h"

#include "UtcDateTime.h"
#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <cmath>

using namespace quireline;

namespace {

// Turns the tables' Latin-1 locale names, such as "de_DE", into QLocale objects.
QLocale locale(const char* name)
{
    return QLocale(QString::fromLatin1(name));
}

} // namespace

// The accepted forms include blanks around the number, a sign before or after it, parentheses for
// a negative, a currency symbol, an exponent, and a percent sign that divides by 100 ("12.5%"
// gives 0.125). Each grouping separator must be followed by exactly three digits, so "1,2" and
// "1,2345" are refused. "1234,567" is still read, because the digits before a separator are not
// counted. Overflow (1e400) is refused, while underflow (1e-400) reads as zero. In de_DE and
// fr_FR, "1.5" is refused.
TEST(ValueConversion, ReadsNumbersInTheLocale)
{
    struct Case {
        const char* text;
        const char* locale;
        // nullopt means the text must be refused.
        std::optional<double> expected;
    };
    const Case cases[] = {
        {" 1,234.50 ", "en_US", 1234.5},
        {"-5", "en_US", -5},
        {"5-", "en_US", -5},
        {"+5", "en_US", 5},
        {"(5)", "en_US", -5},
        {"$1,234.57", "en_US", 1234.57},
        {"-$5", "en_US", -5},
        {"$-5", "en_US", -5},
        {"($1,234.57)", "en_US", -1234.57},
        {"12.5%", "en_US", 0.125},
        {"1.5E+3", "en_US", 1500},
        {"1e-3", "en_US", 0.001},
        {".5", "en_US", 0.5},
        {"5.", "en_US", 5},
        {"007", "en_US", 7},
        {"1234,567", "en_US", 1234567},
        {"1,2", "en_US", std::nullopt},  // a grouping separator is followed by three digits
        {"1,2345", "en_US", std::nullopt},
        {"1e-400", "en_US", 0},        // too small for a double: zero
        {"1e400", "en_US", std::nullopt},
        {"abc", "en_US", std::nullopt},
        {"", "en_US", std::nullopt},
        {"   ", "en_US", std::nullopt},
        {"1.2.3", "en_US", std::nullopt},
        {"--5", "en_US", std::nullopt},
        {"(-5)", "en_US", std::nullopt},
        {"5 5", "en_US", std::nullopt},
        {",5", "en_US", std::nullopt},
        {"12abc", "en_US", std::nullopt},
        {"$", "en_US", std::nullopt},
        {"1e", "en_US", std::nullopt},
        {"10/23/2001", "en_US", std::nullopt},
        {"1.234,50", "de_DE", 1234.5},
        {"1.234,50 €", "de_DE", 1234.5},
        {"-1.234,50\u00A0€", "de_DE", -1234.5},
        {"12,5 %", "de_DE", 0.125},
        {"1,5", "de_DE", 1.5},
        {"1.500", "de_DE", 1500},
        {"1.5", "de_DE", std::nullopt},
        {"23.10.2001", "de_DE", std::nullopt},
        {"1 234,50", "fr_FR", 1234.5},
        {"1\u202F234,50", "fr_FR", 1234.5},
        {"1\u00A0234,50", "fr_FR", 1234.5},
        {"(1\u00A0234,50\u00A0€)", "fr_FR", -1234.5},
        {"1.5", "fr_FR", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = ValueConversion::toNumber(QString::fromUtf8(c.text), locale(c.locale));
        // ASSERT, not EXPECT: a mismatch ends the test before *c.expected could be read on an
        // empty optional.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text << " in " << c.locale;
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.expected) << c.text << " in " << c.locale;
        }
    }
}

// The result's type follows the input: QDate for a date alone, QTime for a time alone, and a UTC
// QDateTime for both. A refusal gives an invalid QVariant. Two-digit years pivot between 29 and 30
// ("1/1/29" gives 2029, "1/1/30" gives 1930). Day-month order follows the locale, so "13/1/2001"
// is refused in en_US and "01/02/2002" is 1 February in fr_FR. Month and weekday names, full or
// abbreviated, are read in the locale's own words.
TEST(ValueConversion, ReadsDatesAndTimesInTheLocale)
{
    struct Case {
        const char* text;
        const char* locale;
        // An invalid QVariant means the text must be refused.
        QVariant expected;  // invalid: not a date
    };
    const Case cases[] = {
        {"10/23/2001", "en_US", QDate(2001, 10, 23)},
        {" 10-23-2001 ", "en_US", QDate(2001, 10, 23)},
        {"2001-10-23", "en_US", QDate(2001, 10, 23)},
        {"10/23/01", "en_US", QDate(2001, 10, 23)},
        {"1/1/29", "en_US", QDate(2029, 1, 1)},
        {"1/1/30", "en_US", QDate(1930, 1, 1)},
        {"2/29/2000", "en_US", QDate(2000, 2, 29)},
        {"3/1/1850", "en_US", QDate(1850, 3, 1)},
        {"October 23, 2001", "en_US", QDate(2001, 10, 23)},
        {"Tuesday, October 23, 2001", "en_US", QDate(2001, 10, 23)},
        {"23-Oct-01", "en_US", QDate(2001, 10, 23)},
        {"10/23/2001 5:04:03 PM", "en_US", utcAt(2001, 10, 23, 17, 4, 3)},
        {"2001-10-23T10:30:00", "en_US", utcAt(2001, 10, 23, 10, 30, 0)},
        {"17:04", "en_US", QTime(17, 4)},
        {"12:30 am", "en_US", QTime(0, 30)},
        {"5 PM", "en_US", QTime(17, 0)},
        {"2/29/2001", "en_US", QVariant()},  // no such day
        {"13/1/2001", "en_US", QVariant()},  // day and month are not swapped
        {"10/23", "en_US", QVariant()},
        {"25:00", "en_US", QVariant()},
        {"13:00 PM", "en_US", QVariant()},
        {"1/1/99999", "en_US", QVariant()},
        {"1/1/0050", "en_US", QVariant()},
        {"abc", "en_US", QVariant()},
        {"", "en_US", QVariant()},
        {"2001", "en_US", QVariant()},
        {"23.10.2001", "de_DE", QDate(2001, 10, 23)},
        {"23. Oktober 2001", "de_DE", QDate(2001, 10, 23)},
        {"Dienstag, 23. Oktober 2001", "de_DE", QDate(2001, 10, 23)},
        {"23 Okt. 2001", "de_DE", QDate(2001, 10, 23)},
        {"23.10.2001 17:04:03", "de_DE", utcAt(2001, 10, 23, 17, 4, 3)},
        {"23/10/2001", "fr_FR", QDate(2001, 10, 23)},
        {"01/02/2002", "fr_FR", QDate(2002, 2, 1)},
        {"mardi 23 octobre 2001", "fr_FR", QDate(2001, 10, 23)},
        {"23 févr. 2001", "fr_FR", QDate(2001, 2, 23)},
        {"martes, 23 de octubre de 2001", "es_ES", QDate(2001, 10, 23)},  // the long date's own words
        {"23 de octubre 2001 y", "es_ES", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant read = ValueConversion::toDate(QString::fromUtf8(c.text), locale(c.locale));
        // The value actually read is printed as well, so a failure shows what came back.
        EXPECT_EQ(read, c.expected) << c.text << " in " << c.locale << ": " << read.toString().toStdString();
    }
}

TEST(ValueConversion, FormattedValuesReadBack)
{
    // What the formatter writes for numbers and dates, the reader takes back: report columns are
    // formatted when rows are added and read again for sorting and layout.
    const char* locales[] = {"en_US", "de_DE", "fr_FR"};
    // Negatives and fractions exercise the parenthesised, percent and rounded formats.
    const double numbers[] = {0, 1234567.891, -1234.5, 0.125, -0.07};
    const char* numberFormats[] = {"", "Currency", "Standard", "Fixed", "Percent", "Scientific",
                                   "#,##0.00;(#,##0.00)", "0.00%"};
    const QDate dates[] = {QDate(2001, 10, 23), QDate(1850, 3, 1), QDate(2000, 2, 29)};
    const char* dateFormats[] = {"", "Short Date", "Long Date", "General Date", "dd mmmm yyyy",
                                 "ddd d mmm yyyy", "yyyy/mm/dd"};
    for (const char* name : locales) {
        const QLocale l = locale(name);
        for (double number : numbers) {
            for (const char* format : numberFormats) {
                const QString text = ValueFormat::Format(number, QString::fromLatin1(format), l);
                // value_or(NAN) makes a refused text fail, since NaN is never near any number. The
                // tolerance is the larger of 0.006 and 0.6% of the value. For example, 1234567.891
                // allows about 7407, so a scientific "1.23E+06" (off by 4567.891) passes. For
                // 0.125, the allowance is 0.006, so a two-place "0.13" (off by 0.005) passes.
                const double shown = ValueConversion::toNumber(
                    ValueFormat::Format(number, QString::fromLatin1(format), l), l).value_or(NAN);
                // The value as rounded for display.
                EXPECT_NEAR(shown, number, std::max(0.006, std::fabs(number) * 0.006))
                    << format << " in " << name << ": " << text.toStdString();
            }
        }
        for (const QDate& date : dates) {
            for (const char* format : dateFormats) {
                const QString text = ValueFormat::Format(date, QString::fromLatin1(format), l);
                // Dates must come back exactly as the same QDate, including 1850 and the leap day
                // 2000-02-29.
                EXPECT_EQ(ValueConversion::toDate(text, l), QVariant(date))
                    << format << " in " << name << ": " << text.toStdString();
            }
        }
        const QDateTime evening(QDate(2001, 10, 23), QTime(17, 4, 3), QTimeZone::utc());
        // A UTC date-time written in the general form must read back as the same UTC QDateTime.
        EXPECT_EQ(ValueConversion::toDate(ValueFormat::Format(evening, QString(), l), l), QVariant(evening)) << name;
    }
}

TEST(ValueConversion, ChecksAndStandardText)
{
    const QLocale us = locale("en_US");
    // IsNumeric accepts numbers, booleans and numeric text in the locale. It refuses dates, null
    // and lists, even a list holding "5".
    EXPECT_TRUE(ValueConversion::IsNumeric(5, us));
    EXPECT_TRUE(ValueConversion::IsNumeric(2.5, us));
    EXPECT_TRUE(ValueConversion::IsNumeric(true, us));
    EXPECT_TRUE(ValueConversion::IsNumeric(QStringLiteral("1,234.5"), us));
    EXPECT_FALSE(ValueConversion::IsNumeric(QStringLiteral("abc"), us));
    EXPECT_FALSE(ValueConversion::IsNumeric(QDate(2001, 10, 23), us));
    EXPECT_FALSE(ValueConversion::IsNumeric(QVariant(), us));
    EXPECT_FALSE(ValueConversion::IsNumeric(QStringList{QStringLiteral("5")}, us));

    EXPECT_TRUE(ValueConversion::IsDate(QDate(2001, 10, 23), us));
    EXPECT_TRUE(ValueConversion::IsDate(QTime(10, 30), us));
    // IsDate accepts dates, times and date text. It refuses a plain number such as 37187 and text
    // with trailing junk.
    EXPECT_TRUE(ValueConversion::IsDate(QStringLiteral("10/23/2001"), us));
    EXPECT_FALSE(ValueConversion::IsDate(QStringLiteral("23.10.2001x"), us));
    EXPECT_FALSE(ValueConversion::IsDate(37187, us));
    EXPECT_FALSE(ValueConversion::IsDate(QVariant(), us));

    // toText writes numbers and dates in the locale's form and returns text unchanged.
    EXPECT_EQ(ValueConversion::toText(5.5, us), QStringLiteral("5.5"));
    EXPECT_EQ(ValueConversion::toText(5.5, locale("de_DE")), QStringLiteral("5,5"));
    EXPECT_EQ(ValueConversion::toText(QDate(2001, 10, 23), locale("de_DE")), QStringLiteral("23.10.2001"));
    EXPECT_EQ(ValueConversion::toText(QStringLiteral("abc"), us), QStringLiteral("abc"));
    // A null value raises automation error 94, which names ValueConversion.toText as its source.
    EXPECT_TRUE(raisesAutomationError([&] { ValueConversion::toText(QVariant(), us); }, 94,
                                      QStringLiteral("ValueConversion.toText")));
}
