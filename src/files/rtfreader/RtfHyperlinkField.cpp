#include "files/rtfreader/RtfHyperlinkField.h"

#include <QStringList>

namespace quireline {

namespace {

// The words of an instruction: quoted arguments whole (without their quotes; \\ and \" in them
// stand for a backslash and a quote), others split at spaces.
QStringList instructionWords(const QString& instruction)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < instruction.size(); ++i) {
        const QChar c = instruction.at(i);
        if (quoted && c == u'\\' && i + 1 < instruction.size() &&
            (instruction.at(i + 1) == u'\\' || instruction.at(i + 1) == u'"')) {
            word += instruction.at(++i);
        } else if (c == u'"') {
            if (quoted) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            quoted = !quoted;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = !quoted;
        }
    }
    if (inWord || quoted)
        words.append(word);
    return words;
}

// Switches of the field that take an argument of their own (not the address).
bool takesArgument(const QString& option)
{
    return option == QLatin1String("\\o") || option == QLatin1String("\\t") || option == QLatin1String("\\l");
}

} // namespace

QString RtfHyperlinkField::target(const QString& instruction)
{
    const QStringList words = instructionWords(instruction);
    if (words.isEmpty() || words.front().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return QString();
    QString address;
    QString bookmark;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word.startsWith(u'\\')) {
            const QString option = word.left(2).toLower();
            if (!takesArgument(option))
                continue;
            // "\lname" and "\l name" both name the argument.
            const QString argument = word.size() > 2 ? word.mid(2) : (i + 1 < words.size() ? words.at(++i) : QString());
            if (option == QLatin1String("\\l"))
                bookmark = argument.trimmed();
        } else if (address.isEmpty()) {
            address = word.trimmed();
        }
    }
    if (bookmark.isEmpty())
        return address;
    return address + u'#' + bookmark;
}

} // namespace quireline
