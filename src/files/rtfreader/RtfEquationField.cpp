/*
 * Turns the instruction of an EQ field into a flat list of text runs, each plain, raised or
 * lowered by some points. EquationReader walks the text once with a single position at_.
 * readSequence copies characters and hands each letter-led backslash to readSwitch. readSwitch
 * reads the options, then the bracketed arguments (each a nested readSequence), and lays them out
 * as text. Neighbouring runs with the same position and points merge, and nesting deeper than 32
 * is skipped rather than read, so the recursion stays bounded.
 */
#include "files/rtfreader/RtfEquationField.h"

#include <algorithm>

namespace quireline {

namespace {

constexpr int kMaxDepth = 32;

using Run = RtfEquationField::Run;
using Position = RtfEquationField::Position;
using Runs = std::vector<Run>;

// Empty text adds nothing; text with the same position and points as the last run joins it, so "a"
// then "b" stays one run "ab".
void append(Runs& runs, const QString& text, Position position, int points = 0)
{
    if (text.isEmpty())
        return;
    if (!runs.empty() && runs.back().position == position && runs.back().points == points)
        runs.back().text += text;
    else
        runs.push_back(Run{text, position, points});
}

// With `over` other than Normal, every run of `more` takes that position and those points,
// flattening any shift inside; the limits of an integral become one lowered run this way.
void appendAll(Runs& runs, const Runs& more, Position over = Position::Normal, int points = 0)
{
    for (const Run& run : more) {
        if (over != Position::Normal)
            append(runs, run.text, over, points);
        else
            append(runs, run.text, run.position, run.points);
    }
}

// Gives the closing partner of an opening bracket; any other character closes itself, so \bc\|
// puts | on both sides.
QChar closingOf(QChar c)
{
    switch (c.unicode()) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'<':
        return u'>';
    default:
        return c;
    }
}

/// Reads the instruction text after EQ: plain characters, and switches (\f, \r, \b ...) with
/// their options and their arguments in brackets.
class EquationReader {
public:
    explicit EquationReader(const QString& text) : text_(text) {}

    /// Reads up to the end, or up to an argument's end (',' ';' or ')') when `inArgument`.
    Runs readSequence(bool inArgument, int depth)
    {
        Runs runs;
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            // Inside an argument these characters end it and are left for the caller to consume.
            if (inArgument && (c == u',' || c == u';' || c == u')'))
                break;
            if (c == u'\\') {
                ++at_;
                // A lone backslash at the end of the text is dropped.
                if (at_ >= text_.size())
                    break;
                if (!text_[at_].isLetter()) {  // an escaped character, as in \( or \,
                    append(runs, QString(text_[at_++]), Position::Normal);
                    continue;
                }
                appendAll(runs, readSwitch(depth));
                continue;
            }
            // A bracket outside any switch is kept, and its contents are read as arguments and
            // rejoined with commas (a ';' between them also becomes ','); a missing ')' is still
            // written.
            if (c == u'(') {  // brackets of the text itself
                ++at_;
                append(runs, QStringLiteral("("), Position::Normal);
                appendAll(runs, readJoined(depth + 1, QStringLiteral(",")));
                if (at_ < text_.size() && text_[at_] == u')')
                    ++at_;
                append(runs, QStringLiteral(")"), Position::Normal);
                continue;
            }
            append(runs, QString(c), Position::Normal);
            ++at_;
        }
        return runs;
    }

private:
    // Lower-cased, so switch and option names match in any case.
    QString word()
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && text_[at_].isLetter())
            ++at_;
        return text_.mid(start, at_ - start).toLower();
    }

    void skipSpaces()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    // The arguments of a switch, "(a,b,...)": each read as a sequence of its own.
    std::vector<Runs> readArguments(int depth)
    {
        std::vector<Runs> arguments;
        skipSpaces();
        // A switch without '(' has no arguments.
        if (at_ >= text_.size() || text_[at_] != u'(')
            return arguments;
        ++at_;
        for (;;) {
            // Past depth 32 the argument is taken as empty and skipped by counting brackets, which
            // bounds recursion on deeply nested input.
            arguments.push_back(depth < kMaxDepth ? readSequence(true, depth + 1) : Runs());
            if (depth >= kMaxDepth)
                skipArgument();
            if (at_ >= text_.size())
                break;
            // Consumes the ',' ';' or ')' that ended the argument; only ')' ends the list.
            const QChar c = text_[at_++];
            if (c == u')')
                break;
        }
        return arguments;
    }

    // Skips what is too deep to read, keeping count of brackets.
    void skipArgument()
    {
        int open = 0;
        for (; at_ < text_.size(); ++at_) {
            const QChar c = text_[at_];
            // A backslash skips the next character, so escaped brackets are not counted.
            if (c == u'\\') {
                ++at_;
            } else if (c == u'(') {
                ++open;
            } else if (c == u')') {
                // A ')' at the outer level ends the argument and is left unconsumed, because the
                // return comes before at_ advances.
                if (open-- == 0)
                    return;
            } else if ((c == u',' || c == u';') && open == 0) {
                return;
            }
        }
    }

    Runs readJoined(int depth, const QString& separator)
    {
        Runs runs;
        bool first = true;
        // Reads arguments up to a ')' that the caller consumes; each ',' or ';' between them is
        // consumed here.
        while (at_ < text_.size() && text_[at_] != u')') {
            if (!first)
                append(runs, separator, Position::Normal);
            first = false;
            appendAll(runs, depth < kMaxDepth ? readSequence(true, depth + 1) : Runs());
            if (depth >= kMaxDepth)
                skipArgument();
            if (at_ < text_.size() && (text_[at_] == u',' || text_[at_] == u';'))
                ++at_;
        }
        return runs;
    }

    Runs readSwitch(int depth)
    {
        const QString name = word();
        // Options: \up3, \do5, \bc\{, \lc\(, \rc\), \fc\c, \co2, \al, \su ...
        Position shift = Position::Normal;
        int points = 0;
        QChar left = u'(', right = u')';
        QString sign = QString(QChar(0x222B));  // an integral sign
        for (;;) {
            skipSpaces();
            // Options are backslash-letter words following the switch name; anything else ends
            // them.
            if (at_ + 1 >= text_.size() || text_[at_] != u'\\' || !text_[at_ + 1].isLetter())
                break;
            ++at_;
            const QString option = word();
            const qsizetype digits = at_;
            while (at_ < text_.size() && text_[at_].isDigit())
                ++at_;
            const int number = std::min(text_.mid(digits, at_ - digits).left(4).toInt(), 1000);
            if (option == QLatin1String("bc") || option == QLatin1String("lc") || option == QLatin1String("rc") ||
                option == QLatin1String("fc") || option == QLatin1String("vc")) {
                skipSpaces();
                // The character may be escaped, as in \bc\{; at the end of the text a space is
                // used, which \b treats as no bracket.
                if (at_ < text_.size() && text_[at_] == u'\\')
                    ++at_;
                const QChar c = at_ < text_.size() ? text_[at_++] : QChar(u' ');
                if (option == QLatin1String("bc")) {
                    left = c;
                    right = closingOf(c);
                } else if (option == QLatin1String("lc")) {
                    left = c;
                } else if (option == QLatin1String("rc")) {
                    right = c;
                } else if (option == QLatin1String("fc")) {
                    sign = QString(c);
                }
            } else if (option == QLatin1String("up")) {
                shift = Position::Raised;
                points = number;
            } else if (option == QLatin1String("do")) {
                shift = Position::Lowered;
                points = number;
            } else if (option == QLatin1String("su")) {
                sign = QString(QChar(0x2211));
            } else if (option == QLatin1String("pr")) {
                sign = QString(QChar(0x220F));
            }
        }
        const std::vector<Runs> args = readArguments(depth);
        const auto joined = [&](const QString& separator) {
            Runs runs;
            for (size_t i = 0; i < args.size(); ++i) {
                if (i > 0)
                    append(runs, separator, Position::Normal);
                appendAll(runs, args[i]);
            }
            return runs;
        };
        Runs runs;
        if (name == QLatin1String("f")) {  // a fraction
            runs = joined(QStringLiteral("/"));
        } else if (name == QLatin1String("r")) {  // a root, of a degree when two arguments
            // With two or more arguments the first is the raised degree and the last is under the
            // root: \r(3,x) gives a raised "3", then √x.
            if (args.size() >= 2)
                appendAll(runs, args[0], Position::Raised);
            append(runs, QString(QChar(0x221A)), Position::Normal);
            if (!args.empty())
                appendAll(runs, args.back());
        } else if (name == QLatin1String("b")) {  // brackets
            if (left != u' ')
                append(runs, QString(left), Position::Normal);
            appendAll(runs, joined(QStringLiteral(",")));
            if (right != u' ')
                append(runs, QString(right), Position::Normal);
        } else if (name == QLatin1String("s")) {  // raised, lowered or stacked text
            appendAll(runs, joined(QStringLiteral(" ")), shift, points);
        } else if (name == QLatin1String("i")) {  // an integral, sum or product with its limits
            // \i(a,b,c) gives the sign, then a lowered, b raised and c plain; \su or \pr swap the
            // integral sign for a sum or product.
            append(runs, sign, Position::Normal);
            if (!args.empty())
                appendAll(runs, args[0], Position::Lowered);
            if (args.size() >= 2)
                appendAll(runs, args[1], Position::Raised);
            if (args.size() >= 3)
                appendAll(runs, args[2]);
        } else if (name == QLatin1String("l")) {  // a list
            runs = joined(QStringLiteral(","));
        } else if (name == QLatin1String("d")) {  // a move along the line: a space
            append(runs, QStringLiteral(" "), Position::Normal);
        } else if (name == QLatin1String("a")) {  // an array: its elements in reading order
            runs = joined(QStringLiteral(" "));
        } else {  // \o overstruck characters, \x a box, and switches of no known meaning
            // Arguments are run together without a separator.
            runs = joined(QString());
        }
        return runs;
    }

    const QString& text_;
    qsizetype at_ = 0;
};

// Drops the two letters EQ from the trimmed instruction.
QString afterName(const QString& instruction)
{
    const QString trimmed = instruction.trimmed();
    return trimmed.mid(2);
}

} // namespace

bool RtfEquationField::isEquation(const QString& instruction)
{
    const QString trimmed = instruction.trimmed();
    // EQ, in any case, must stand alone or be followed by a space or a backslash, so a word like
    // EQUAL is not an equation.
    return trimmed.size() >= 2 && trimmed.left(2).compare(QLatin1String("EQ"), Qt::CaseInsensitive) == 0 &&
           (trimmed.size() == 2 || trimmed[2].isSpace() || trimmed[2] == u'\\');
}

std::vector<RtfEquationField::Run> RtfEquationField::text(const QString& instruction)
{
    // Any other instruction yields no runs.
    if (!isEquation(instruction))
        return {};
    const QString body = afterName(instruction).trimmed();
    EquationReader reader(body);
    return reader.readSequence(false, 0);
}

} // namespace quireline
