#pragma once
#include "recording/LexToken.h"

namespace quireline {

/// Cuts a text into words, paragraph breaks and inline markers for text boxes.
class TextTokenizer {
public:
    static constexpr qsizetype kMaxLength = 32767;

    /// Fills the list with the tokens of the text (the list is emptied first). With markers,
    /// "<...>" is one token; without, "<" is dropped. Texts longer than kMaxLength raise an
    /// overflow (AutomationError 6, source "Preview.StringToTokens") and leave the list alone.
    static void StringToTokens(LexToken& list, const QString& text, bool markers);
    /// A space, a carriage return, a line feed or a tab.
    static bool IsWhiteSpace(const QString& ch);
};

} // namespace quireline
