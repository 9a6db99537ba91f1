/*
 * Pins down ValueFormat::Format's output for tables of value, format code and locale, grouped by
 * kind of code: digit placeholders, scientific notation, sections, literals, the empty format,
 * named formats, date parts, character placeholders and texts read as numbers. Each table goes
 * through check(), which builds the QLocale from a locale name and compares Format's text; a
 * thrown AutomationError becomes a failure of that one case, so the remaining cases still run. The
 * last tests pin which error numbers failures raise, tryFormat's empty result, the use of the
 * default locale, and that random format codes give either a text or an error numbered 94 or 6.
 */
#include "support/TestSupport.h"

#include "UtcDateTime.h"
#include "reports/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <limits>
#include <random>

using namespace quireline;

namespace {

// One expectation: value formatted with format in locale must give expected. format and locale
// stay C strings; check() reads format as UTF-8 and the locale name as Latin-1.
struct Case {
    QVariant value;
    const char* format;
    const char* locale;
    QString expected;
};

// Reads a C string as UTF-8, so codes and expected texts with non-ASCII characters such as the
// euro sign or a no-break space arrive intact.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs every case with EXPECT_EQ rather than ASSERT, so one wrong case does not hide the others,
// and the failure message names the value, format and locale.
void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const QString format = u8(c.format);
        // The locale is always passed explicitly, so these results do not depend on the process's
        // default locale.
        const QLocale locale(QString::fromLatin1(c.locale));
        try {
            EXPECT_EQ(ValueFormat::Format(c.value, format, locale), c.expected)
                << c.value.toString().toStdString() << " with \"" << c.format << "\" in " << c.locale;
        } catch (const AutomationError& e) {
            // An AutomationError counts as a failure of this case only; the loop goes on with the
            // next one.
            ADD_FAILURE() << c.value.toString().toStdString() << " with \"" << c.format << "\" in " << c.locale
                          << " raised " << e.what();
        }
    }
}

const QDate kDay(2001, 10, 23);  // a Tuesday
// kDay's date with a time of 17:04:03, the value that the time and date-time cases format.
const QDateTime kEvening = utcAt(2001, 10, 23, 17, 4, 3);

} // namespace

TEST(ValueFormat, DigitPlaceholdersSeparatorsAndRounding)
{
    check({
        {3.14159, "0.00", "en_US", "3.14"},
        {0.125, "0.00", "en_US", "0.13"},          // halves away from zero
        {2.675, "0.00", "en_US", "2.68"},          // on the decimal form, not the binary value
        {1.005, "0.00", "en_US", "1.01"},
        {2.5, "0", "en_US", "3"},
        {-2.5, "0", "en_US", "-3"},
        {7, "000", "en_US", "007"},
        {12345, "00", "en_US", "12345"},           // whole digits are never cut
        {0.5, "#.##", "en_US", ".5"},
        {5, "#.##", "en_US", "5."},                // the point stays even without decimals
        {0, "#", "en_US", ""},
        {0, "0.00", "en_US", "0.00"},
        {1.5, "0.0#", "en_US", "1.5"},
        {1.256, "0.0#", "en_US", "1.26"},
        {0.25, ".00", "en_US", ".25"},
        {5.25, ".00", "en_US", "5.25"},
        {1234567.891, "#,##0.00", "en_US", "1,234,567.89"},
        {5, "0,000", "en_US", "0,005"},
        {999.996, "#,##0.00", "en_US", "1,000.00"},
        {1234567, "#,##0,", "en_US", "1,235"},     // a comma after the digits divides by 1000
        {1234567, "0,,", "en_US", "1"},
        {1234567, "0,,.0", "en_US", "1.2"},
        {0.1234, "0.0%", "en_US", "12.3%"},
        {0.5, "0%", "en_US", "50%"},
        {true, "0", "en_US", "-1"},
        {false, "0.0", "en_US", "0.0"},
        {QVariant::fromValue(qint64(9007199254740993)), "#,##0", "en_US", "9,007,199,254,740,993"},
        {QVariant::fromValue(std::numeric_limits<quint64>::max()), "0", "en_US", "18446744073709551615"},
        {QVariant::fromValue(std::numeric_limits<qint64>::min()), "0", "en_US", "-9223372036854775808"},
        {QVariant::fromValue(0.1f), "0.000000000", "en_US", "0.100000000"},  // single precision: 7 digits
        {1234567.891, "#,##0.00", "de_DE", "1.234.567,89"},
        {1234567.891, "#,##0.00", "fr_FR", "1\u00A0234\u00A0567,89"},
        {0.5, "0.0%", "de_DE", "50,0%"},
    });
}

// Limits of double: 1e-20 rounds to 0.00 unless a scientific code is used, the largest double
// prints every whole digit, and NaN and the infinities come out as words both under "0.00" and
// under the empty format.
TEST(ValueFormat, HugeAndTinyNumbers)
{
    // Expected text for the largest double: its 15 significant digits, then 294 zeros to fill the
    // rest of its 309-digit whole part, then the two decimals.
    const QString largest = QStringLiteral("179769313486231") + QString(294, u'0') + QStringLiteral(".00");
    check({
        {1e20, "#,##0", "en_US", "100,000,000,000,000,000,000"},
        {1.79769313486231e308, "0.00", "en_US", largest},
        {1e-20, "0.00", "en_US", "0.00"},
        {1e-20, "0.00E+00", "en_US", "1.00E-20"},
        {1e300, "0.0E+000", "en_US", "1.0E+300"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00", "en_US", "NaN"},
        {-std::numeric_limits<double>::infinity(), "", "en_US", "-Infinity"},
    });
}

// Scientific codes: "E+" always shows the exponent's sign, "E-" only a minus, and the exponent has
// at least as many digits as there are zeros after the sign. 9.999 rounds to a mantissa of 10.00,
// which is brought back to 1.00 by raising the exponent to +01.
TEST(ValueFormat, ScientificNotation)
{
    check({
        {1234.5, "0.00E+00", "en_US", "1.23E+03"},
        {1234.5, "0.00e+00", "en_US", "1.23e+03"},
        {1234.5, "0.00E-00", "en_US", "1.23E03"},    // "E-" shows only a negative exponent's sign
        {0.000123, "0.00E-00", "en_US", "1.23E-04"},
        {0.000123, "0.00E+00", "en_US", "1.23E-04"},
        {-1234.5, "0.00E+00", "en_US", "-1.23E+03"},
        {0, "0.00E+00", "en_US", "0.00E+00"},
        {9.999, "0.00E+00", "en_US", "1.00E+01"},    // rounding carries into the exponent
        {1234.5, "00.0E+0", "en_US", "12.3E+2"},     // as many whole digits as "0"s before the point
        {123456, "##0.0E+0", "en_US", "1.2E+5"},
        {1234.5, "0.00E+00", "de_DE", "1,23E+03"},
    });
}

// Sections split by ";" serve positive, negative, zero and Null values. With one section a
// negative value gets a leading minus; a negative section brings its own signs and no minus is
// added. An empty section falls back to the first, which does add the minus (-5 gives -5.00). A
// negative value that rounds to zero counts as zero: -0.004 under "0.00;(0.00)" shows 0.00, and
// with a zero section that section is chosen.
TEST(ValueFormat, SectionsAndSigns)
{
    check({
        {-1234.5, "$#,##0.00", "en_US", "-$1,234.50"},  // one section: the sign goes before it all
        {-1234.5, "#,##0.00;(#,##0.00)", "en_US", "(1,234.50)"},
        {1234.5, "#,##0.00;(#,##0.00)", "en_US", "1,234.50"},
        {0, "#,##0.00;(#,##0.00)", "en_US", "0.00"},
        {0, "0.00;(0.00);\"zero\"", "en_US", "zero"},
        {-5, "0.00;;\"zero\"", "en_US", "-5.00"},      // an empty section uses the first one
        {0, "0.00;(0.00);", "en_US", "0.00"},
        {QVariant(), "0;-0;\"zero\";\"none\"", "en_US", "none"},
        // nothing is shown as "-0": a negative value that shows as zero is shown as zero
        {-0.001, "0.00", "en_US", "0.00"},
        {-0.004, "0.00;(0.00)", "en_US", "0.00"},
        {-0.004, "0.00;(0.00);\"zero\"", "en_US", "zero"},
        {-0.0, "0.0", "en_US", "0.0"},
        {-0.0, "", "en_US", "0"},
        {-0.4, "0", "en_US", "0"},
        {0.004, "0.00;(0.00);\"zero\"", "en_US", "0.00"},  // a positive value keeps the first section
    });
}

// A backslash or double quotes turn the next character, or the quoted run, into plain text, so
// "#", "%" and ";" inside them neither place digits, multiply nor split sections. Characters that
// are no code, such as letters, "+" and parentheses, are copied as they are, and the hyphens in
// "000-00-0000" land between the digit groups of 123456789.
TEST(ValueFormat, LiteralsAndEscapes)
{
    check({
        {123456789, "000-00-0000", "en_US", "123-45-6789"},
        {5, "\\#0", "en_US", "#5"},
        {5, "0 \"kg\"", "en_US", "5 kg"},
        {5, "0 kg", "en_US", "5 kg"},               // letters that are no code show as they are
        {5, "+0", "en_US", "+5"},
        {5, "(0)", "en_US", "(5)"},
        {5, "\"$\"0.00", "en_US", "$5.00"},
        {5, "0\\%", "en_US", "5%"},                 // an escaped percent does not multiply
        {5, "0 \"d;m\"", "en_US", "5 d;m"},         // quoted codes and semicolons are text
        {5, "0\\", "en_US", "5"},                   // a trailing backslash escapes nothing
    });
}

TEST(ValueFormat, EmptyFormatGivesTheStandardText)
{
    check({
        {3.14159, "", "en_US", "3.14159"},
        {0.1 + 0.2, "", "en_US", "0.3"},            // 15 significant digits
        {1.0 / 3, "", "en_US", "0.333333333333333"},
        {123456789012345.0, "", "en_US", "123456789012345"},
        {1e15, "", "en_US", "1E+15"},
        {1.5e-7, "", "en_US", "1.5E-07"},
        {0.0001, "", "en_US", "0.0001"},
        {-2.5, "", "en_US", "-2.5"},
        {-2.5, "", "de_DE", "-2,5"},
        {QVariant::fromValue(0.1f), "", "en_US", "0.1"},
        {QVariant::fromValue(16777216.0f), "", "en_US", "1.677722E+07"},
        {QVariant::fromValue(qint64(9007199254740993)), "", "en_US", "9007199254740993"},
        {true, "", "en_US", "True"},
        {false, "", "en_US", "False"},
        {QStringLiteral("abc"), "", "en_US", "abc"},
        {kDay, "", "en_US", "10/23/2001"},
        {kEvening, "", "en_US", "10/23/2001 5:04:03 PM"},
        {utcAt(2001, 10, 23, 0, 0, 0), "", "en_US", "10/23/2001"},  // midnight: the date alone
        {QTime(0, 0), "", "en_US", "12:00:00 AM"},
        {kEvening, "", "de_DE", "23.10.2001 17:04:03"},
    });
}

// Named formats match in any case. Currency follows the locale: the en_US negative goes in
// parentheses, de_DE puts the symbol after the number, and ja_JP has no decimals, so 1234.5 rounds
// to 1,235. Yes/No, True/False and On/Off map zero to the second word and the nonzero values here
// (-1, 0.5, 5) to the first. A date under a number format counts as its day number, 37187 for 23
// October 2001. A text is read as a number where it can be and is otherwise returned as it is.
TEST(ValueFormat, NamedNumberFormats)
{
    check({
        {1234567.891, "General Number", "en_US", "1234567.891"},
        {1234.5, "Currency", "en_US", "$1,234.50"},
        {-1234.5, "Currency", "en_US", "($1,234.50)"},
        {1234.5, "Currency", "de_DE", "1.234,50\u00A0€"},
        {-1234.5, "Currency", "de_DE", "-1.234,50\u00A0€"},
        {1234.5, "Currency", "fr_FR", "1\u00A0234,50\u00A0€"},
        {1234.5, "Currency", "ja_JP", "￥1,235"},        // a currency without decimals
        {-0.001, "Currency", "en_US", "$0.00"},
        {1234.567, "Fixed", "en_US", "1234.57"},
        {-0.5, "Fixed", "en_US", "-0.50"},
        {1234.567, "Standard", "en_US", "1,234.57"},
        {1234.567, "Standard", "de_DE", "1.234,57"},
        {0.12345, "Percent", "en_US", "12.35%"},
        {1234.5, "Scientific", "en_US", "1.23E+03"},
        {0, "Yes/No", "en_US", "No"},
        {-1, "Yes/No", "en_US", "Yes"},
        {0.5, "True/False", "en_US", "True"},
        {0, "On/Off", "en_US", "Off"},
        {1234.5, "currency", "en_US", "$1,234.50"},       // names in any case
        {5, "YES/NO", "en_US", "Yes"},
        {kDay, "General Number", "en_US", "37187"},        // a date as its day number
        {QStringLiteral("1,234.5"), "Standard", "en_US", "1,234.50"},
        {QStringLiteral("abc"), "Fixed", "en_US", "abc"},
    });
}

// Short and Long Date follow each locale's own pattern, for example 1/5/2001 in en_US but
// 05.01.2001 in de_DE. Short Time is a 24-hour clock (17:04), while Medium Time uses 12 hours with
// a two-digit hour. Numbers count as day numbers, so 0.5 is noon with no date part. A text in the
// locale's own date form is read as a date before it is formatted.
TEST(ValueFormat, NamedDateFormats)
{
    check({
        {kDay, "Short Date", "en_US", "10/23/2001"},
        {kDay, "Short Date", "de_DE", "23.10.2001"},
        {kDay, "Short Date", "fr_FR", "23/10/2001"},
        {QDate(2001, 1, 5), "Short Date", "en_US", "1/5/2001"},
        {QDate(2001, 1, 5), "Short Date", "de_DE", "05.01.2001"},
        {kDay, "Long Date", "en_US", "Tuesday, October 23, 2001"},
        {kDay, "Long Date", "de_DE", "Dienstag, 23. Oktober 2001"},
        {kDay, "Long Date", "fr_FR", "mardi 23 octobre 2001"},
        {kDay, "Medium Date", "en_US", "23-Oct-01"},
        {kEvening, "Long Time", "en_US", "5:04:03 PM"},
        {kEvening, "Long Time", "de_DE", "17:04:03"},
        {kEvening, "Medium Time", "en_US", "05:04 PM"},
        {kEvening, "Short Time", "en_US", "17:04"},
        {kEvening, "General Date", "en_US", "10/23/2001 5:04:03 PM"},
        {kEvening, "general date", "fr_FR", "23/10/2001 17:04:03"},
        {37187, "Short Date", "en_US", "10/23/2001"},      // a number as a day number
        {0.5, "General Date", "en_US", "12:00:00 PM"},
        {QStringLiteral("23.10.2001"), "Long Date", "de_DE", "Dienstag, 23. Oktober 2001"},
    });
}

// Date and time codes work in any case, and "/" becomes the locale's date separator. "m" and "mm"
// mean minutes right after an hour code and a month elsewhere, while "n" always means minutes. "y"
// is the day of the year (296 for 23 October 2001), "w" the weekday counting Sunday as 1, "ww" the
// week and "q" the quarter. An AM/PM code switches the hour to a 12-hour clock, so 0:30 shows as
// 12:30 AM. Seconds round, so 23:59:59.6 becomes midnight of the next day.
TEST(ValueFormat, DateAndTimeParts)
{
    // Day numbers count from 30 December 1899 as 0, so 61 is 1 March 1900 and 37187.75 is 18:00 on
    // 23 October 2001. For a negative number the fraction still counts forward from its day: -1.25
    // is day -1, 29 December 1899, plus a quarter day, giving 06:00. Years before 1900 and the
    // leap day of 2000 are valid, and year 999 shows with four digits. A text that is no date
    // comes back unchanged.
    check({
        {kDay, "yyyy-mm-dd", "en_US", "2001-10-23"},
        {kDay, "YYYY/MM/DD", "en_US", "2001/10/23"},
        {kDay, "YYYY/MM/DD", "de_DE", "2001.10.23"},       // "/" is the locale's date separator
        {kDay, "d/m/yy", "en_US", "23/10/01"},
        {kDay, "dddd d mmmm yyyy", "en_US", "Tuesday 23 October 2001"},
        {kDay, "ddd mmm", "en_US", "Tue Oct"},
        {kDay, "ddd mmm", "de_DE", "Di. Okt."},
        {kDay, "dddd d mmmm", "fr_FR", "mardi 23 octobre"},
        {kDay, "ddddd", "de_DE", "23.10.2001"},
        {kDay, "dddddd", "en_US", "Tuesday, October 23, 2001"},
        {kDay, "y", "en_US", "296"},
        {kDay, "w ww q", "en_US", "3 43 4"},
        {kEvening, "hh:mm:ss", "en_US", "17:04:03"},       // "mm" after an hour is minutes
        {kEvening, "h:m", "en_US", "17:4"},
        {kEvening, "mm", "en_US", "10"},                   // and a month elsewhere
        {kEvening, "hh:nn:ss", "de_DE", "17:04:03"},
        {kEvening, "h:mm AM/PM", "en_US", "5:04 PM"},
        {kEvening, "h:nn am/pm", "en_US", "5:04 pm"},
        {kEvening, "h A/P", "en_US", "5 P"},
        {kEvening, "hh:nn AMPM", "en_US", "05:04 PM"},
        {QTime(0, 30), "h:nn AM/PM", "en_US", "12:30 AM"},
        {QTime(12, 0), "h:nn AM/PM", "en_US", "12:00 PM"},
        {QTime(0, 30), "hh:nn", "en_US", "00:30"},
        {kEvening, "c", "en_US", "10/23/2001 5:04:03 PM"},
        {kEvening, "ttttt", "de_DE", "17:04:03"},
        {kEvening, "\\d\\a\\y d", "en_US", "day 23"},
        {kEvening, "\"at\" hh:nn", "en_US", "at 17:04"},
        {utcAt(2001, 10, 23, 23, 59, 59).addMSecs(600), "yyyy-mm-dd hh:nn:ss", "en_US", "2001-10-24 00:00:00"},
        // before 1900, leap days
        {QDate(1850, 3, 1), "yyyy-mm-dd", "en_US", "1850-03-01"},
        {QDate(1850, 3, 1), "yy", "en_US", "50"},
        {QDate(1850, 3, 1), "Short Date", "en_US", "3/1/1850"},
        {QDate(2000, 2, 29), "dd/mm/yyyy", "en_US", "29/02/2000"},
        {QDate(2000, 2, 29), "Long Date", "en_US", "Tuesday, February 29, 2000"},
        {QDate(2000, 2, 29), "y", "en_US", "60"},
        {QDate(999, 1, 2), "yyyy/mm/dd", "en_US", "0999/01/02"},  // four-digit years sort as text
        // numbers as day numbers since 30 December 1899
        {37187, "yyyy-mm-dd", "en_US", "2001-10-23"},
        {37187.75, "yyyy-mm-dd hh:nn", "en_US", "2001-10-23 18:00"},
        {61, "yyyy-mm-dd", "en_US", "1900-03-01"},
        {-1.25, "yyyy-mm-dd hh:nn", "en_US", "1899-12-29 06:00"},
        {kDay, "0.00", "en_US", "37187.00"},               // a date in a number format
        // texts that read as dates
        {QStringLiteral("10/23/2001"), "yyyy/mm/dd", "en_US", "2001/10/23"},
        {QStringLiteral("23.10.2001"), "YYYY/MM/DD", "de_DE", "2001.10.23"},
        {QStringLiteral("23/10/2001"), "yyyy-mm-dd", "fr_FR", "2001-10-23"},
        {QStringLiteral("2001-10-23"), "dd/mm/yyyy", "fr_FR", "23/10/2001"},
        {QStringLiteral("Oct 23, 2001 17:04"), "yyyy-mm-dd hh:nn", "en_US", "2001-10-23 17:04"},
        {QStringLiteral("not a date"), "yyyy-mm-dd", "en_US", "not a date"},
    });
}

// "@" stands for a character or a space and fills from the right, so shorter texts are padded on
// the left; "!" fills from the left instead, and "&" adds no padding. A longer text comes out
// whole, "<" and ">" lower or raise the case, and numbers and dates are first turned into their
// standard text. The second section serves an empty text or Null.
TEST(ValueFormat, CharacterPlaceholders)
{
    check({
        {QStringLiteral("abc"), "@@@@@", "en_US", "  abc"},
        {QStringLiteral("abcdef"), "@@@", "en_US", "abcdef"},       // a longer text comes out whole
        {QStringLiteral("3.14"), "@@@@@@", "en_US", "  3.14"},      // a number's text is kept as written
        {QStringLiteral("1,234.50"), "@@@@@@@@@@", "en_US", "  1,234.50"},
        {QStringLiteral("1.234,50"), "@@@@@@@@@@", "de_DE", "  1.234,50"},
        {3.14, "@@@@@@", "en_US", "  3.14"},
        {-5, "@@@@", "en_US", "  -5"},
        {kDay, "@@@@@@@@@@@@", "en_US", "  10/23/2001"},
        {QStringLiteral("abc"), "&&&&&", "en_US", "abc"},
        {QStringLiteral("abc"), "!@@@@@", "en_US", "abc  "},
        {QStringLiteral("abcdef"), "!@@@", "en_US", "abcdef"},
        {QStringLiteral("abc"), ">", "en_US", "ABC"},
        {QStringLiteral("ABC"), "<@@@@", "en_US", " abc"},
        {QStringLiteral("5551234567"), "(@@@) @@@-@@@@", "en_US", "(555) 123-4567"},
        {QStringLiteral("1234567"), "(@@@) @@@-@@@@", "en_US", "(   ) 123-4567"},
        {QStringLiteral(""), "@;\"empty\"", "en_US", "empty"},
        {QVariant(), "@;\"empty\"", "en_US", "empty"},
        {QStringLiteral("abc"), "@;\"empty\"", "en_US", "abc"},
    });
}

// A text under a number format is read as a number in the locale when it can be. Surrounding
// spaces, a currency sign and grouping are skipped, a trailing "%" divides by 100, and parentheses
// make the number negative. Texts that are not numbers, the empty one included, come back
// unchanged, and a QByteArray is read as its text.
TEST(ValueFormat, TextsReadAsNumbersOrLeftAlone)
{
    check({
        {QStringLiteral("3.14159"), "0.00", "en_US", "3.14"},
        {QStringLiteral("abc"), "0.00", "en_US", "abc"},
        {QStringLiteral(""), "0.00", "en_US", ""},
        {QStringLiteral(" $1,234.5 "), "#,##0.00", "en_US", "1,234.50"},
        {QStringLiteral("12.5%"), "0.000", "en_US", "0.125"},
        {QStringLiteral("3,14159"), "0.00", "de_DE", "3,14"},
        {QStringLiteral("(1,234.50)"), "#,##0.00;(#,##0.00)", "en_US", "(1,234.50)"},
        {QStringLiteral("2001"), "0", "en_US", "2001"},
        {QByteArray("2.5"), "0", "en_US", "3"},
    });
}

// Null raises 94 with a number code, with the empty format and with a named one, and so does an
// invalid date. A number outside the range of dates raises 6 under a date code, and a list raises
// 13. Each error must name ValueFormat.Format as its source.
TEST(ValueFormat, FailuresRaiseAutomationErrors)
{
    const QString source = QStringLiteral("ValueFormat.Format");
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(QVariant(), QStringLiteral("0.00")); }, 94, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(QVariant(), QString()); }, 94, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(QVariant::fromValue(nullptr), QStringLiteral("Currency")); },
                                      94, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(QVariant(QDate()), QStringLiteral("yyyy")); }, 94, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(1e10, QStringLiteral("yyyy")); }, 6, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(-1e6, QStringLiteral("Short Date")); }, 6, source));
    EXPECT_TRUE(raisesAutomationError([] { ValueFormat::Format(QStringList{QStringLiteral("a")}, QString()); }, 13,
                                      source));
    // The Null error also carries its description text.
    try {
        ValueFormat::Format(QVariant(), QStringLiteral("0"));
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Invalid use of Null"));
    }

    // tryFormat gives std::nullopt for Null, where Format raises, and gives the text for a valid
    // value: 1.5 under "0" rounds half away from zero to 2.
    EXPECT_EQ(ValueFormat::tryFormat(QVariant(), QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(ValueFormat::tryFormat(1.5, QStringLiteral("0"), QLocale(QStringLiteral("en_US"))), QStringLiteral("2"));
}

// Without a locale argument, Format uses QLocale's default at the time of each call, so the same
// value and code give German and then American grouping. The default is restored before the
// checks, so a failing check cannot leave it changed for later tests.
TEST(ValueFormat, LocaleDefaultsToTheApplicationLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString german = ValueFormat::Format(1234.5, QStringLiteral("#,##0.00"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QString american = ValueFormat::Format(1234.5, QStringLiteral("#,##0.00"));
    QLocale::setDefault(saved);
    EXPECT_EQ(german, QStringLiteral("1.234,50"));
    EXPECT_EQ(american, QStringLiteral("1,234.50"));
}

TEST(ValueFormat, AnyFormatCodeGivesATextOrAnAutomationError)
{
    // Format codes come from the host: random mixes of every code character must neither crash
    // nor raise anything but an AutomationError.
    const QString alphabet = QStringLiteral("0#.,%E+-e;\"\\@&<>!/:dmyhnswqctAMP ()$x");
    // Values of every kind the codes meet: numbers at double's extremes, a 64-bit integer, a
    // boolean, a date before 1900, a time, a leap-day date-time, texts that read as a number, as a
    // date or as neither, an empty text, Null and a day number with a fraction.
    const QVariant values[] = {0,      -1234.5678, 1e300,          -1e-300, QVariant::fromValue(qint64(-42)),
                               true,   QDate(1850, 2, 28), QTime(23, 59, 59), QDateTime(QDate(2000, 2, 29), QTime(12, 0)),
                               QStringLiteral("abc"), QStringLiteral("1,234.5"), QStringLiteral("10/23/2001"),
                               QString(), QVariant(), 37187.5};
    const QLocale locales[] = {QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")),
                               QLocale(QStringLiteral("fr_FR"))};
    // A fixed seed makes every run try the same 20000 codes, value choices and locales.
    std::mt19937 random(20011023);
    int texts = 0;
    for (int i = 0; i < 20000; ++i) {
        QString format;
        // random() % 16 gives lengths from 0 to 15, so the empty format is among the codes tried.
        const int length = static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k)
            format += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        const QVariant& value = values[random() % std::size(values)];
        try {
            ValueFormat::Format(value, format, locales[random() % std::size(locales)]);
            ++texts;
        } catch (const AutomationError& e) {
            // Any exception other than AutomationError escapes this catch and fails the test.
            EXPECT_TRUE(e.number() == 94 || e.number() == 6) << format.toStdString() << ": " << e.what();
        }
    }
    // Requiring more than 15000 texts keeps the mixes from passing only through errors.
    EXPECT_GT(texts, 15000);
}
