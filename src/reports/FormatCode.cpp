/*
 * Parses number, date and text format codes. parse splits the code at unquoted, unescaped
 * semicolons, and parseSection turns each section into tokens. classify then gives each section a
 * kind from its tokens. cached keeps parsed codes per thread, and section() treats a missing or
 * empty section as absent.
 */
#include "reports/FormatCode.h"

#include <QHash>

#include <algorithm>

namespace quireline {

namespace {

bool startsWithNoCase(const QString& code, qsizetype at, QLatin1String word)
{
    // mid clips at the end of the code, so a tail shorter than the word never matches.
    return QStringView(code).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The longest date-part codes, longest first: a run of one letter is cut into these pieces.
int largestPiece(QChar letter, int run)
{
    switch (letter.unicode()) {
    // "dddddddd" splits into "dddddd" and "dd".
    case 'd': return std::min(run, 6);
    // "yyyyy" gives "yyyy" + "y", and "yyy" gives "yy" + "y".
    case 'y': return run >= 4 ? 4 : run >= 2 ? 2 : 1;
    case 'm': return std::min(run, 4);
    case 'h': case 'n': case 's': case 'w': return std::min(run, 2);
    default: return 1;  // 'q', 'c'
    }
}

FormatSection::Kind classify(const FormatSection& section, qsizetype rawLength)
{
    // Raw length, not tokens, marks Empty: a code of just two quotes yields an empty literal and
    // counts as LiteralOnly.
    if (rawLength == 0)
        return FormatSection::Empty;
    bool digits = false, text = false;
    for (const FormatToken& token : section.tokens) {
        switch (token.kind) {
        case FormatToken::DatePart:
        case FormatToken::AmPm:
            // Any date part or AM/PM makes the section a date, and digit placeholders rank above
            // text markers.
            return FormatSection::Date;
        case FormatToken::DigitZero:
        case FormatToken::DigitHash:
            digits = true;
            break;
        case FormatToken::CharAt:
        case FormatToken::CharAmpersand:
        case FormatToken::LowerCase:
        case FormatToken::UpperCase:
        case FormatToken::LeftToRight:
            text = true;
            break;
        default:
            break;
        }
    }
    return digits ? FormatSection::Number : text ? FormatSection::Text : FormatSection::LiteralOnly;
}

FormatSection parseSection(const QString& code)
{
    FormatSection section;
    auto add = [&section](FormatToken::Kind kind, QString text) {
        section.tokens.append(FormatToken{kind, std::move(text)});
    };
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = code[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the section.
            const qsizetype end = close < 0 ? n : close;
            add(FormatToken::Literal, code.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == u'\\') {
            // A trailing backslash with nothing after it adds nothing.
            if (i + 1 < n)
                add(FormatToken::Literal, code.mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (startsWithNoCase(code, i, QLatin1String("am/pm")) || startsWithNoCase(code, i, QLatin1String("ampm"))
            || startsWithNoCase(code, i, QLatin1String("a/p"))) {
            // "a/p" takes 3 characters, "am/pm" 5 and "ampm" 4. The indexes are in range because
            // at least three characters matched.
            const qsizetype length = code[i + 1].toLower() == u'/' ? 3 : code[i + 2] == u'/' ? 5 : 4;
            add(FormatToken::AmPm, code.mid(i, length));
            section.hasAmPm = true;
            i += length;
            continue;
        }
        // An "e" without a sign is not a date letter and falls through to a literal.
        if (lower == u'e' && i + 1 < n && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            add(FormatToken::Exponent, code.mid(i, 2));
            i += 2;
            continue;
        }
        // "t" is not among the date letters, so "ttttt" needs its own check.
        if (lower == u't' && startsWithNoCase(code, i, QLatin1String("ttttt"))) {
            add(FormatToken::DatePart, QStringLiteral("ttttt"));
            i += 5;
            continue;
        }
        if (QStringView(u"dmyhnswqc").contains(lower)) {
            int run = 1;
            // Date letters are matched case-insensitively and stored lower-case.
            while (i + run < n && code[i + run].toLower() == lower)
                ++run;
            i += run;
            while (run > 0) {
                const int piece = largestPiece(lower, run);
                add(FormatToken::DatePart, QString(piece, lower));
                run -= piece;
            }
            continue;
        }
        FormatToken::Kind kind = FormatToken::Literal;
        switch (c.unicode()) {
        case '0': kind = FormatToken::DigitZero; break;
        case '#': kind = FormatToken::DigitHash; break;
        case '.': kind = FormatToken::DecimalPoint; break;
        case ',': kind = FormatToken::Thousands; break;
        case '%': kind = FormatToken::Percent; break;
        case '/': kind = FormatToken::DateSeparator; break;
        case ':': kind = FormatToken::TimeSeparator; break;
        case '@': kind = FormatToken::CharAt; break;
        case '&': kind = FormatToken::CharAmpersand; break;
        case '<': kind = FormatToken::LowerCase; break;
        case '>': kind = FormatToken::UpperCase; break;
        case '!': kind = FormatToken::LeftToRight; break;
        default: break;
        }
        add(kind, QString(c));
        ++i;
    }
    section.kind = classify(section, n);
    return section;
}

} // namespace

FormatCode FormatCode::parse(const QString& code)
{
    FormatCode result;
    // Sections end at semicolons outside quotes and not escaped.
    qsizetype start = 0;
    bool quoted = false;
    // Running to i == size always adds the last section, so "0;;" yields three sections, the last
    // two Empty.
    for (qsizetype i = 0; i <= code.size(); ++i) {
        if (i == code.size() || (!quoted && code[i] == u';')) {
            result.sections.append(parseSection(code.mid(start, i - start)));
            start = i + 1;
        } else if (code[i] == u'"') {
            quoted = !quoted;
        } else if (!quoted && code[i] == u'\\' && i + 1 < code.size()) {
            ++i;  // the escaped character cannot end the section
        }
    }
    return result;
}

std::shared_ptr<const FormatCode> FormatCode::cached(const QString& code)
{
    // Reports format every cell of a column with the same code; a small cache spares the parse.
    thread_local QHash<QString, std::shared_ptr<const FormatCode>> cache;
    auto found = cache.constFind(code);
    if (found != cache.constEnd())
        return *found;
    // Clearing the whole cache at 256 entries bounds it, and pointers already handed out stay
    // alive through shared ownership.
    if (cache.size() >= 256)
        cache.clear();
    auto parsed = std::make_shared<const FormatCode>(parse(code));
    cache.insert(code, parsed);
    return parsed;
}

const FormatSection* FormatCode::section(int index) const
{
    // nullptr covers an out-of-range index and an empty section alike.
    if (index < 0 || index >= sections.size() || sections[index].kind == FormatSection::Empty)
        return nullptr;
    return &sections[index];
}

} // namespace quireline
