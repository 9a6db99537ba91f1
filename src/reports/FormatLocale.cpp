/*
 * Gathers from a QLocale the separators, signs, names and locale-dependent format codes that the
 * formatting and reading of values use, and keeps the entries built last for each thread. The
 * constructor reads the symbols and takes the date and time separators and the day-month-year
 * order from the short patterns. It turns Qt's short date, long date and long time patterns into
 * format codes and parses them, collects month and weekday words, and builds a currency code from
 * how the locale writes 1 and -1. of() hands entries out as shared const objects.
 */
#include "reports/FormatLocale.h"

#include <algorithm>

namespace quireline {

namespace {

// Every character of `text` as a literal of the format-code language.
QString escaped(const QString& text)
{
    // A backslash before each character keeps letters and marks such as d, y, / or . from being
    // read as codes, so "de" becomes \d\e.
    QString result;
    for (QChar c : text) {
        result += u'\\';
        result += c;
    }
    return result;
}

// A Qt date or time pattern written in the host's format-code language. In a short date the
// locale's date separator becomes "/" and the year always has four digits.
QString codeFromQtPattern(const QString& pattern, const QString& dateSeparator, bool shortDate)
{
    QString code;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Quoted text; two quotes stand for one.
            qsizetype j = i + 1;
            QString literal;
            while (j < n) {
                if (pattern[j] == u'\'') {
                    if (j + 1 < n && pattern[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += pattern[j++];
            }
            // Two quotes in a row outside quoted text stand for one quote. The inner loop stops at
            // once on the second quote, which leaves j just past the opening quote.
            if (j == i + 1 && j < n)  // '' outside quotes
                literal = QStringLiteral("'");
            code += escaped(literal);
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < n && pattern[i + run] == c)
            ++run;
        switch (c.unicode()) {
        // Qt's M is the month and m the minute, which the host writes as m and n. Runs are capped
        // at the longest forms the host reads: four for day and month, two for time parts.
        case 'd': code += QString(std::min(run, 4), u'd'); break;
        case 'M': code += QString(std::min(run, 4), u'm'); break;
        // A short date always gets a four-digit year, so "d/M/yy" becomes d/m/yyyy. Elsewhere only
        // a run of exactly two stays two digits.
        case 'y': code += shortDate || run != 2 ? QStringLiteral("yyyy") : QStringLiteral("yy"); break;
        case 'h': case 'H': code += QString(std::min(run, 2), u'h'); break;
        case 'm': code += QString(std::min(run, 2), u'n'); break;
        case 's': code += QString(std::min(run, 2), u's'); break;
        case 'z': break;
        // Qt's ap or AP is one mark, so the p is taken into the run and is not left behind as a
        // literal.
        case 'a': case 'A': code += QStringLiteral("AMPM"); if (i + run < n && pattern[i + run].toLower() == u'p') ++run; break;
        case 't':
            // The time zone: left out, with the blanks before it.
            while (code.endsWith(QLatin1String("\\ ")))
                code.chop(2);
            break;
        default:
            // The separator here is one character, so "dd.MM.yy" with "." as separator gives
            // dd/mm/yyyy. In the long patterns all such characters stay escaped literals.
            if (shortDate && QString(c) == dateSeparator)
                code += QString(run, u'/');
            else
                code += escaped(QString(run, c));
            break;
        }
        i += run;
    }
    while (code.startsWith(QLatin1String("\\ ")))
        code.remove(0, 2);
    return code;
}

// The first character of a pattern that is neither a letter nor quoted.
QString firstSeparator(const QString& pattern, const QString& fallback)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

// Text before the first digit and after the last digit of an amount written by the locale.
void currencyAround(const QString& amount, QString& before, QString& after, int& decimals,
                    const QString& decimalPoint)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < amount.size(); ++i) {
        if (amount[i].isDigit()) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        before = after = QString();
        return;
    }
    before = amount.left(first);
    after = amount.mid(last + 1);
    // The point is searched for from the first digit, past any symbol before it, so "$1.00" gives
    // before "$", after "" and 2 decimals. An amount with no digit at all keeps the caller's
    // decimals.
    const qsizetype point = amount.indexOf(decimalPoint, first);
    decimals = point >= 0 && point < last ? static_cast<int>(last - point) : 0;
}

} // namespace

// The list is kept most recent first, with at most eight entries: a hit moves to the front, and a
// miss drops the last entry when the list is full. An entry dropped here lives on in the shared
// pointers that callers hold.
std::shared_ptr<const FormatLocale> FormatLocale::of(const QLocale& locale)
{
    // A few locales per thread, the one used last first.
    thread_local QList<std::shared_ptr<const FormatLocale>> recent;
    for (qsizetype i = 0; i < recent.size(); ++i) {
        if (recent[i]->locale == locale) {
            if (i > 0)
                recent.move(i, 0);
            return recent.front();
        }
    }
    if (recent.size() >= 8)
        recent.removeLast();
    recent.prepend(std::make_shared<const FormatLocale>(locale));
    return recent.front();
}

FormatLocale::FormatLocale(const QLocale& l) : locale(l)
{
    decimalPoint = locale.decimalPoint();
    groupSeparator = locale.groupSeparator();
    if (groupSeparator == QStringView(u"\u202F"))
        groupSeparator = QStringLiteral("\u00A0");
    groupIsSpace = groupSeparator.size() == 1 && groupSeparator[0].isSpace();
    negativeSign = locale.negativeSign();
    positiveSign = locale.positiveSign();
    percent = locale.percent();
    currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    amText = locale.amText();
    pmText = locale.pmText();

    const QString shortPattern = locale.dateFormat(QLocale::ShortFormat);
    dateSeparator = firstSeparator(shortPattern, QStringLiteral("/"));
    timeSeparator = firstSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    int found = 0;
    bool quoted = false;
    // Each of d, M and y is taken at its first unquoted place, so "dd.MM.yyyy" gives d, m, y and
    // "yyyy-MM-dd" gives y, m, d. A pattern lacking one of them falls back to month, day, year.
    for (QChar c : shortPattern) {
        if (c == u'\'')
            quoted = !quoted;
        const char part = c == u'd' ? 'd' : c == u'M' ? 'm' : c == u'y' ? 'y' : 0;
        if (quoted || part == 0 || found == 3 || std::find(dateOrder.begin(), dateOrder.begin() + found, part)
                                                     != dateOrder.begin() + found)
            continue;
        dateOrder[found++] = part;
    }
    if (found != 3)
        dateOrder = {{'m', 'd', 'y'}};

    shortDate = FormatCode::parse(codeFromQtPattern(shortPattern, dateSeparator, true));
    longDate = FormatCode::parse(codeFromQtPattern(locale.dateFormat(QLocale::LongFormat), dateSeparator, false));
    longTime = FormatCode::parse(codeFromQtPattern(locale.timeFormat(QLocale::LongFormat), dateSeparator, false));

    collectNameWords();

    // Currency: the locale's own placement of the symbol and of the sign, grouped digits.
    QString before, after, negativeBefore, negativeAfter;
    int decimals = 2, unused = 2;
    // Decimals come from the positive amount only. A locale writing "$1.00" and "-$1.00" gives
    // \$#,##0.00;\-\$#,##0.00, whose "," and "." are the code's own marks, shown later with the
    // locale's separators.
    currencyAround(locale.toCurrencyString(1.0), before, after, decimals, locale.decimalPoint());
    currencyAround(locale.toCurrencyString(-1.0), negativeBefore, negativeAfter, unused, locale.decimalPoint());
    QString digits = QStringLiteral("#,##0");
    if (decimals > 0)
        digits += u'.' + QString(decimals, u'0');
    currencyCode = escaped(before) + digits + escaped(after) + u';' + escaped(negativeBefore) + digits
                 + escaped(negativeAfter);
}

void FormatLocale::collectNameWords()
{
    // A word already present is kept, so the first meaning added wins: the locale's names come
    // before those of QLocale::c(), and months before weekdays.
    auto add = [this](const QString& name, int meaning) {
        QString word = name.toLower();
        while (word.endsWith(u'.'))
            word.chop(1);
        if (!word.isEmpty() && !nameWords.contains(word))
            nameWords.insert(word, meaning);
    };
    for (const QLocale& names : {locale, QLocale::c()}) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (int month = 1; month <= 12; ++month) {
                add(names.monthName(month, type), month);
                add(names.standaloneMonthName(month, type), month);
            }
        }
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (int day = 1; day <= 7; ++day) {
                add(names.dayName(day, type), -1);
                add(names.standaloneDayName(day, type), -1);
            }
        }
    }
    // Words quoted in the locale's long date ("de" in "23 de octubre de 2001") are passed over
    // like weekdays.
    const QString longPattern = locale.dateFormat(QLocale::LongFormat);
    QString quoted;
    bool inQuotes = false;
    // The appended blank flushes a word that ends the pattern. A word ends at any non-letter, the
    // closing quote included.
    for (QChar ch : longPattern + u' ') {
        if (ch == u'\'')
            inQuotes = !inQuotes;
        if (inQuotes && ch.isLetter()) {
            quoted += ch;
        } else if (!quoted.isEmpty()) {
            add(quoted, -1);
            quoted.clear();
        }
    }
}

QString FormatLocale::monthName(int month, bool abbreviated) const
{
    return locale.monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString FormatLocale::dayName(int dayOfWeek, bool abbreviated) const
{
    return locale.dayName(dayOfWeek, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

} // namespace quireline
