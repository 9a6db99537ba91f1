/*
 * Reads dates and times in three passes that share the pieces' `used` flags. split turns the text
 * into numbers, words, time separators and collapsed separators. readTime finds the time and marks
 * what it consumes. read gives the unmarked numbers and any month name the roles of year, month
 * and day. A leftover unknown word, stray time separator or wrong count of numbers rejects the
 * whole text.
 */
#include "reports/DateTextReader.h"

#include "reports/AsciiDigit.h"

#include <QList>

namespace quireline {

namespace {

// `value` and `digits` matter only for numbers; the digit count tells years of three or more
// digits from days, months and two-digit years.
struct Piece {
    enum Kind { Number, Word, TimeSeparator, Separator };
    Kind kind;
    QString word;    ///< lower case, without a closing abbreviation dot
    int value = 0;
    int digits = 0;
    bool used = false;
};

// Drops trailing dots after lower-casing, so "AM." compares as "am", matching how split drops a
// word's closing dot.
QString bare(const QString& name)
{
    QString result = name.toLower();
    while (result.endsWith(u'.'))
        result.chop(1);
    return result;
}

std::optional<QList<Piece>> split(const QString& text, const FormatLocale& locale)
{
    // The locale's time separator counts only as one character that cannot be mistaken for date
    // punctuation or for the date separator.
    const bool ownTimeSeparator = locale.timeSeparator != QLatin1String(":") && locale.timeSeparator.size() == 1
                                  && !QStringView(u"/-., ").contains(locale.timeSeparator[0])
                                  && locale.timeSeparator != locale.dateSeparator;
    QList<Piece> pieces;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            qsizetype j = i;
            int value = 0;
            // A fifth digit is let in only to detect overlong numbers: "12345" is rejected.
            while (j < n && isAsciiDigit(text[j]) && j - i <= 4)
                value = value * 10 + (text[j++].unicode() - '0');
            if (j - i > 4)
                return std::nullopt;
            pieces.append(Piece{Piece::Number, {}, value, static_cast<int>(j - i)});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < n && text[j].isLetter())
                ++j;
            pieces.append(Piece{Piece::Word, text.mid(i, j - i).toLower()});
            // Consuming the dot here keeps "Oct." from producing a separator piece.
            if (j < n && text[j] == u'.')  // an abbreviation's dot
                ++j;
            i = j;
        } else if (c == u':' || (ownTimeSeparator && c == locale.timeSeparator[0])) {
            pieces.append(Piece{Piece::TimeSeparator, {}});
            ++i;
        } else if (c.isSpace() || QStringView(u"/-.,").contains(c) || QStringView(text).mid(i).startsWith(locale.dateSeparator)) {
            // Adjacent separators collapse into one, so ", " yields a single Separator and
            // takeAmPm needs to skip only one.
            if (pieces.isEmpty() || pieces.back().kind != Piece::Separator)
                pieces.append(Piece{Piece::Separator, {}});
            // Built-in separators advance one character; otherwise the locale's date separator
            // matched, so its whole length is skipped.
            i += c.isSpace() || QStringView(u"/-.,").contains(c) ? 1 : locale.dateSeparator.size();
        } else {
            return std::nullopt;
        }
    }
    return pieces;
}

// 1 for a morning designator, 2 for an afternoon one, 0 otherwise.
int amPmOf(const QString& word, const FormatLocale& locale)
{
    if (word == QLatin1String("am") || word == QLatin1String("a") || word == bare(locale.amText))
        return 1;
    if (word == QLatin1String("pm") || word == QLatin1String("p") || word == bare(locale.pmText))
        return 2;
    return 0;
}

// The designator right after position k (a blank between allowed); marks what it uses.
int takeAmPm(QList<Piece>& pieces, qsizetype k, const FormatLocale& locale)
{
    // Skipping one separator accepts both "10PM" and "10 PM".
    if (k < pieces.size() && pieces[k].kind == Piece::Separator)
        ++k;
    if (k >= pieces.size() || pieces[k].kind != Piece::Word)
        return 0;
    const int designator = amPmOf(pieces[k].word, locale);
    if (designator != 0)
        pieces[k].used = true;
    return designator;
}

int fullYear(const Piece& piece)
{
    // Up to two digits are windowed: 29 gives 2029 and 30 gives 1930.
    if (piece.digits <= 2)
        return piece.value < 30 ? 2000 + piece.value : 1900 + piece.value;
    return piece.value;
}

// nullopt means a malformed time; an invalid QTime with `found` false means no time was present.
std::optional<QTime> readTime(QList<Piece>& pieces, bool& found, const FormatLocale& locale)
{
    found = false;
    int hour = -1, minute = 0, second = 0;
    qsizetype after = -1;
    // The first number, time separator, number triple becomes hour and minute.
    for (qsizetype k = 0; k + 2 < pieces.size(); ++k) {
        if (pieces[k].kind == Piece::Number && pieces[k + 1].kind == Piece::TimeSeparator
            && pieces[k + 2].kind == Piece::Number) {
            if (pieces[k].digits > 2 || pieces[k + 2].digits > 2)
                return std::nullopt;
            hour = pieces[k].value;
            minute = pieces[k + 2].value;
            for (qsizetype u = k; u <= k + 2; ++u)
                pieces[u].used = true;
            after = k + 3;
            if (after + 1 < pieces.size() && pieces[after].kind == Piece::TimeSeparator
                && pieces[after + 1].kind == Piece::Number) {
                if (pieces[after + 1].digits > 2)
                    return std::nullopt;
                second = pieces[after + 1].value;
                pieces[after].used = pieces[after + 1].used = true;
                after += 2;
            }
            // The "t" before an ISO time is consumed so read does not reject it as an unknown
            // word.
            if (k > 0 && pieces[k - 1].kind == Piece::Word && pieces[k - 1].word == QLatin1String("t"))
                pieces[k - 1].used = true;  // ISO "2001-10-23T10:30"
            break;
        }
    }
    if (hour < 0) {
        // An hour alone needs its designator: "10 PM".
        for (qsizetype k = 0; k < pieces.size() && hour < 0; ++k) {
            if (pieces[k].kind == Piece::Number && pieces[k].digits <= 2) {
                // The trial copy tests for a designator without marking it; the real marking
                // happens below, once `after` is known.
                QList<Piece> trial = pieces;
                if (takeAmPm(trial, k + 1, locale) != 0) {
                    hour = pieces[k].value;
                    pieces[k].used = true;
                    after = k + 1;
                }
            }
        }
        if (hour < 0)
            return QTime();
    }
    found = true;
    const int designator = takeAmPm(pieces, after, locale);
    if (designator != 0) {
        if (hour > 12)
            return std::nullopt;
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        hour = hour % 12 + (designator == 2 ? 12 : 0);
    }
    // "10:30:15:20" leaves its last separator unused and is rejected.
    for (Piece& piece : pieces)
        if (!piece.used && piece.kind == Piece::TimeSeparator)
            return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

} // namespace

std::optional<DateTextReader::Result> DateTextReader::read(const QString& text, const FormatLocale& locale)
{
    auto split_ = split(text.trimmed(), locale);
    if (!split_)
        return std::nullopt;
    QList<Piece>& pieces = *split_;

    bool hasTime = false;
    const std::optional<QTime> time = readTime(pieces, hasTime, locale);
    if (!time)
        return std::nullopt;

    // Pointers into `pieces` stay valid because the list is not changed after this point.
    QList<const Piece*> numbers;
    int month = 0;
    for (const Piece& piece : pieces) {
        if (piece.used || piece.kind == Piece::Separator)
            continue;
        if (piece.kind == Piece::Number) {
            numbers.append(&piece);
        } else if (piece.kind == Piece::Word) {
            // A positive value is a month and an unknown word maps to 0 and rejects the text;
            // negative entries are accepted and carry no month.
            const int named = locale.nameWords.value(piece.word, 0);
            if (named == 0 || (named > 0 && month != 0))
                return std::nullopt;
            if (named > 0)
                month = named;
        } else {
            // A time separator left over when no time was found ends here.
            return std::nullopt;
        }
    }

    Result result;
    if (hasTime)
        result.time = *time;
    if (numbers.isEmpty() && month == 0)
        return hasTime ? std::optional<Result>(result) : std::nullopt;

    int year = 0, day = 0;
    if (month != 0) {
        if (numbers.size() != 2)
            return std::nullopt;
        // "2001 Oct 23" reads the year first; "23 Oct 01" gives day 23 of 2001.
        const bool yearFirst = numbers[0]->digits >= 3;
        year = fullYear(*numbers[yearFirst ? 0 : 1]);
        day = numbers[yearFirst ? 1 : 0]->value;
        if (numbers[yearFirst ? 1 : 0]->digits > 2)
            return std::nullopt;
    } else {
        if (numbers.size() != 3)
            return std::nullopt;
        // A first number of three or more digits forces ISO year-month-day; otherwise the locale's
        // order applies.
        const std::array<char, 3> order = numbers[0]->digits >= 3 ? std::array<char, 3>{{'y', 'm', 'd'}} : locale.dateOrder;
        for (int k = 0; k < 3; ++k) {
            const Piece& piece = *numbers[k];
            if (order[k] != 'y' && piece.digits > 2)
                return std::nullopt;
            if (order[k] == 'y')
                year = fullYear(piece);
            else if (order[k] == 'm')
                month = piece.value;
            else
                day = piece.value;
        }
    }
    // QDate::isValid rejects impossible days such as 31 February.
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    result.date = QDate(year, month, day);
    return result;
}

} // namespace quireline
