// The formatting entry points that reports use: texts read once, values formatted without the
// detour through their text, and the formats whose results format to themselves.
#include "support/TestSupport.h"

#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <random>

using namespace quireline;

namespace {

// Locales whose number and date conventions differ, so each comparison runs under more than one
// set of separators and date orders.
const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "en_GB"};

// What reports did before: the standard text, formatted when it reads as a number or date.
QString throughText(const QVariant& value, const QString& format, const QLocale& locale)
{
    // The reference path. With no format the standard text is the result. A text that reads as
    // neither a number nor a date stays unformatted. Otherwise the format is tried, and the text
    // stays when the format cannot show it.
    const QString text = ValueConversion::toText(value, locale);
    if (format.isEmpty())
        return text;
    if (!ValueConversion::toNumber(text, locale) && !ValueConversion::toDate(text, locale).isValid())
        return text;
    return ValueFormat::tryFormat(text, format, locale).value_or(text);
}

std::vector<QVariant> sampleValues()
{
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    std::vector<QVariant> values{true, false, 0, -0.0, 1234567890123456LL, 999999999999999LL, -42, 0.5, -0.004,
                                 1e20, 1.5e-7, QDate(2001, 10, 23), QDate(1899, 12, 30),
                                 QDateTime(QDate(2001, 10, 23), QTime(0, 0)),
                                 QDateTime(QDate(2024, 2, 29), QTime(17, 4, 3), QTimeZone::utc()), QTime(9, 30),
                                 QStringLiteral("1,234.5"), QStringLiteral("abc"), QStringLiteral(""), 1.25f};
    for (int i = 0; i < 300; ++i) {
        const double cents = double(int64_t(random() % 20000000) - 10000000) / 100.0;
        values.push_back(cents);
        values.push_back(cents * double(1 + random() % 40));
        values.push_back(int(random() % 100000) - 50000);
        values.push_back(QDate(1950, 1, 1).addDays(int(random() % 40000)));
    }
    return values;
}

} // namespace

TEST(ValueFormatForReports, TextsAreFormattedOnlyWhenTheyReadAsNumbersOrDates)
{
    const QLocale us(QStringLiteral("en_US"));
    struct Case {
        const char* text;
        const char* format;
        std::optional<QString> expected;
    };
    // "@@@@" fills four places from the right, so "12" becomes "  12". An empty format never
    // formats, even for a number, and "1e10" has no year that "yyyy" can show.
    const Case cases[] = {
        {"3.14159", "0.00", QStringLiteral("3.14")},
        {"1,234.5", "#,##0.00", QStringLiteral("1,234.50")},
        {"10/23/2001", "YYYY/MM/DD", QStringLiteral("2001/10/23")},
        {"12", "@@@@", QStringLiteral("  12")},
        {"abc", "0.00", std::nullopt},
        {"abc", "@@@@", std::nullopt},  // a text format, but the text is no number or date
        {"", "0.00", std::nullopt},
        {"1e10", "yyyy", std::nullopt},  // no such year: the format cannot show it
        {"2.5", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueFormat::tryFormatNumberOrDate(QString::fromLatin1(c.text), QString::fromLatin1(c.format), us),
                  c.expected)
            << c.text << " with " << c.format;
}

TEST(ValueFormatForReports, ValuesFormatAsTheirStandardTextWould)
{
    const char* const formats[] = {"", "0.00", "#,##0.00", "0", "#.##", "0%", "0.00E+00", "YYYY/MM/DD",
                                   "dd mmm yyyy hh:nn", "Currency", "Standard", "Short Date", "@@@@@@@@@@@@",
                                   "0.00;(0.00)"};
    const std::vector<QVariant> values = sampleValues();
    for (const char* name : kLocales) {
        const QLocale locale{QString::fromLatin1(name)};
        for (const char* f : formats) {
            const QString format = QString::fromLatin1(f);
            // Every value, format and locale must give the same text as the reference path. ASSERT
            // stops at the first difference, so one fault does not produce thousands of reports.
            for (const QVariant& v : values)
                ASSERT_EQ(ValueFormat::formatStandardText(v, format, locale), throughText(v, format, locale))
                    << v.toString().toStdString() << " with \"" << f << "\" in " << name;
        }
    }
    // A null value cannot become text and raises 94 from the conversion.
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::formatStandardText(QVariant(), QStringLiteral("0.00")); }, 94,
                                      QStringLiteral("ValueConversion.toText")));
}

TEST(ValueFormatForReports, FormatsThatKeepTheirResults)
{
    struct Case {
        const char* format;
        bool keeps;
    };
    const Case cases[] = {
        {"", true},           {"0.00", true},       {"#,##0.00", true}, {"0", true},
        {"#.##", true},       {"0%", false},        {"0.00E+00", false}, {"#,##0,", false},
        {"0.00;(0.00)", false}, {"YYYY/MM/DD", false}, {"Fixed", false},  {"@@@@", false},
        {"0.00 \"kg\"", false}, {"$#,##0", false},   {"0.0.0", false},   {",0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueFormat::keepsItsResults(QString::fromLatin1(c.format)), c.keeps) << c.format;

    // What such a format shows formats to itself again, in every locale.
    const std::vector<QVariant> values = sampleValues();
    for (const char* name : kLocales) {
        const QLocale locale{QString::fromLatin1(name)};
        for (const Case& c : cases) {
            // Only formats marked as keeping their results are checked, and the empty format is
            // skipped because nothing is formatted with it.
            if (!c.keeps || !*c.format)
                continue;
            const QString format = QString::fromLatin1(c.format);
            for (const QVariant& v : values) {
                const QString once = ValueFormat::formatStandardText(v, format, locale);
                // When the result no longer reads as a number or date, value_or keeps it, and it
                // compares equal to itself.
                const QString twice = ValueFormat::tryFormatNumberOrDate(once, format, locale).value_or(once);
                ASSERT_EQ(twice, once) << v.toString().toStdString() << " with \"" << c.format << "\" in " << name;
            }
        }
    }
}
