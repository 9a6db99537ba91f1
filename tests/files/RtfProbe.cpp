/*
 * Reads RTF bytes in one pass and sorts each piece of text into the body, into a font-table entry,
 * or drops it. It keeps a stack of open groups, and each group records where its text goes. Braces
 * push and pop that stack, control words can retarget the innermost group, and put routes decoded
 * characters by the innermost group's place. A refusal returns a probe holding only the error. A
 * document whose outer group closes, followed by nothing but line ends, returns its text, its body
 * control words and its font names.
 */
#include "RtfProbe.h"

#include <QStringDecoder>
#include <cctype>
#include <vector>

namespace quireline {

namespace {
// Body text is kept and Hidden text is dropped. FontTable is the \fonttbl group itself. A group
// directly inside it, and any group nested in such an entry, is a FontEntry whose text becomes a
// font name.
enum class Where { Body, Hidden, FontTable, FontEntry };

// Only a group's first control word can turn it into a table or a hidden group.
struct Group {
    Where where;
    bool fresh = true;  // no control word seen yet
};

// Text, words and font names read before the fault are not returned.
RtfProbe failed(const QString& why)
{
    RtfProbe probe;
    probe.error = why;
    return probe;
}

// The cast keeps negative char values away from std::isalpha, which must not receive them.
bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
} // namespace

RtfProbe RtfProbe::parse(const QByteArray& rtf)
{
    RtfProbe probe;
    QStringDecoder windows1252("windows-1252");
    // If Qt offers no Windows-1252 decoder, the probe reports that instead of parsing.
    if (!windows1252.isValid()) {
        probe.error = QStringLiteral("no Windows-1252 decoder");
        return probe;
    }
    // Bytes of 0x80 and above are refused first, so each remaining char is one Latin-1 character
    // when wrapped in a QChar below.
    for (char c : rtf)
        if (static_cast<unsigned char>(c) >= 0x80)
            return failed(QStringLiteral("byte above 127"));
    if (!rtf.startsWith("{\\rtf1"))
        return failed(QStringLiteral("does not start with {\\rtf1"));

    std::vector<Group> groups;
    QString fontName;
    int skipFallback = 0;
    const auto put = [&](const QString& s) {
        if (groups.empty())
            return;
        if (skipFallback > 0) {
            --skipFallback;
            return;
        }
        if (groups.back().where == Where::Body)
            probe.text += s;
        else if (groups.back().where == Where::FontEntry)
            fontName += s;
    };

    const qsizetype n = rtf.size();
    qsizetype i = 0;
    bool ended = false;
    while (i < n) {
        const char c = rtf[i];
        if (ended) {
            if (c != '\r' && c != '\n')
                return failed(QStringLiteral("text after the document at %1").arg(i));
            ++i;
            continue;
        }
        if (c == '{') {
            // A new group inherits its parent's place, except that a group directly inside the
            // font table starts a new font name. The first group has no parent and counts as body.
            const Where parent = groups.empty() ? Where::Body : groups.back().where;
            groups.push_back(Group{parent == Where::FontTable ? Where::FontEntry : parent});
            if (groups.back().where == Where::FontEntry)
                fontName.clear();
            ++i;
        } else if (c == '}') {
            if (groups.empty())
                return failed(QStringLiteral("unbalanced } at %1").arg(i));
            // "{\f0\froman Times;}" has gathered "Times;", because the space after \froman was the
            // word's delimiter. The trailing semicolon is cut, giving "Times".
            if (groups.back().where == Where::FontEntry && groups.size() >= 2 &&
                groups[groups.size() - 2].where == Where::FontTable) {
                if (fontName.endsWith(u';'))
                    fontName.chop(1);
                probe.fontNames << fontName;
            }
            groups.pop_back();
            // After the outer group closes, a stray } is reported as text after the document.
            ended = groups.empty();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            put(QString(QChar(c)));
            ++i;
        } else if (i + 1 >= n) {
            return failed(QStringLiteral("backslash at the end"));
        } else if (const char s = rtf[i + 1]; s == '\\' || s == '{' || s == '}') {
            put(QString(QChar(s)));
            i += 2;
        } else if (s == '\'') {
            // \' needs hexadecimal digits at i+2 and i+3, so both "\'4" at the end and "\'4g" are
            // refused at the backslash.
            if (i + 3 >= n || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
                !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
                return failed(QStringLiteral("bad \\' at %1").arg(i));
            put(windows1252(QByteArray::fromHex(rtf.mid(i + 2, 2))));
            i += 4;
        } else if (s == '*') {
            // \* hides the whole current group whatever word follows, so {\*\pn ...} and its
            // subgroups add no text and no words.
            groups.back().where = Where::Hidden;
            i += 2;
        } else if (isLetter(s)) {
            // A word is letters, then an optional minus and digits. "\fs21" gives "fs" and "21",
            // and "\li-360" gives "li" and "-360". The number may be empty.
            qsizetype j = i + 1;
            while (j < n && isLetter(rtf[j]))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            const qsizetype digits = j;
            if (j < n && rtf[j] == '-')
                ++j;
            while (j < n && std::isdigit(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray number = rtf.mid(digits, j - digits);
            if (j < n && rtf[j] == ' ')
                ++j;  // the delimiter belongs to the word
            i = j;

            Group& group = groups.back();
            // "{\b\info}" stays body, because \info is not the group's first word.
            const bool fresh = std::exchange(group.fresh, false);
            if (fresh && (word == "fonttbl"))
                group.where = Where::FontTable;
            else if (fresh && (word == "colortbl" || word == "pntext" || word == "stylesheet" || word == "info"))
                group.where = Where::Hidden;
            if (word == "u" && (group.where == Where::Body || group.where == Where::FontEntry)) {
                put(QString(QChar(char16_t(int16_t(number.toInt())))));
                skipFallback = 1;
            }
            // Words in the font table, in its entries and in hidden groups are not recorded, and
            // there \par and \tab add nothing.
            if (group.where != Where::Body)
                continue;
            probe.words << QString::fromLatin1(word + number);
            if (word == "par" || word == "line")
                put(QStringLiteral("\n"));
            else if (word == "tab")
                put(QStringLiteral("\t"));
        } else {
            return failed(QStringLiteral("unknown control symbol at %1").arg(i));
        }
    }
    // For example, "{\rtf1 x" reports 1 group left open.
    if (!ended)
        return failed(QStringLiteral("%1 groups left open").arg(groups.size()));
    return probe;
}

} // namespace quireline
