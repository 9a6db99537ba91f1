/*
 * Scans the text once, growing a word until white space, a marker start or the end closes it. Each
 * line feed is also its own token, so paragraph breaks survive. Other white space only sets the BR
 * flag of the word before it.
 */
#include "recording/TextTokenizer.h"

#include <quireline/AutomationError.h>

namespace quireline {

namespace {
bool white(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}
} // namespace

bool TextTokenizer::IsWhiteSpace(const QString& ch)
{
    return ch.size() == 1 && white(ch.at(0));
}

void TextTokenizer::StringToTokens(LexToken& list, const QString& text, bool markers)
{
    if (text.size() > kMaxLength)
        throw AutomationError(6, QStringLiteral("Preview.StringToTokens"));
    list.Clear();
    QString word;
    bool inMarker = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inMarker) {
            word += c;
            if (c == u'>') {
                inMarker = false;
                // A marker counts as followed by white space only when the next character is white
                // or the text ends.
                const bool followedByWhite = i + 1 >= text.size() || white(text.at(i + 1));
                list.Add(1, word, followedByWhite);
                word.clear();
            }
        } else if (white(c)) {
            if (!word.isEmpty()) {
                list.Add(1, word, true);
                word.clear();
            }
            if (c == u'\n')
                list.Add(1, QStringLiteral("\n"), true);
        } else if (c == u'<') {
            // Without markers, "<" is just skipped, so "a<b" yields the single word "ab".
            if (!markers)
                continue;
            // A word cut off by a marker gets BR false, so no gap is owed before the marker.
            if (!word.isEmpty())
                list.Add(1, word, false);
            word = QStringLiteral("<");
            inMarker = true;
        } else {
            word += c;
        }
    }
    // An unclosed marker at the end becomes a token as it stands, for example "<bd 1".
    if (!word.isEmpty())
        list.Add(1, word, true);
}

} // namespace quireline
