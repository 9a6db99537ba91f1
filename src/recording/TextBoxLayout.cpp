#include "recording/TextBoxLayout.h"

#include "recording/DocumentEngine.h"
#include "recording/TextTokenizer.h"

#include <quireline/Enums.h>

#include <cmath>

namespace quireline {

namespace {

// The number of a marker "<bd 1>": from its fifth character to the one before ">".
double markerNumber(const QString& marker)
{
    const QString digits = marker.mid(4, marker.size() - 5).trimmed();
    qsizetype end = 0;
    if (end < digits.size() && (digits[end] == u'-' || digits[end] == u'+'))
        ++end;
    while (end < digits.size() && (digits[end].isDigit() || digits[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = digits.left(end).toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

TextBoxLayout::TextBoxLayout(DocumentEngine& engine, LexToken& tokens, PlaceText place)
    : engine_(engine), tokens_(tokens), place_(std::move(place))
{
}

void TextBoxLayout::justifyLine(int32_t width, bool chevron, int32_t jtType)
{
    DocumentEngine& engine = engine_;
    LexToken& tokens = tokens_;
    const bool bold = engine.state().bFontBold;
    const bool italic = engine.state().bFontItalic;
    int32_t mode = jtType;
    int32_t gaps = -1;
    int64_t used = 0;
    int64_t pending = 0;
    bool blank = false;
    LineToken line;

    // A piece gets the space owed before it: one space width when white space stood between
    // its token and the one before (markers included), so words keep their spacing around
    // style switches and the first word starts at the line's start.
    const auto addPiece = [&](const QString& text, bool followedByWhite, int64_t width) {
        line.Add(LineToken::TextPiece, text, saturated(pending), followedByWhite);
        used += pending + width;
        pending = followedByWhite ? engine.textWidth(QStringLiteral(" ")) : 0;
        if (followedByWhite)
            ++gaps;
    };
    while (tokens.Count() > 0) {
        const LexToken t = tokens.Item(1);
        if (t.TXT == QLatin1String("\n")) {
            tokens.Delete(1);
            blank = tokens.Count() > 0 && tokens.Item(1).TXT == QLatin1String("\n");
            if (mode == jtJustify)
                mode = jtLeft;  // the last line of a paragraph
            break;
        }
        if (!t.TXT.startsWith(u'<') || !chevron) {
            const int64_t w = engine.textWidth(t.TXT);
            if (used + w > width)
                break;  // the word stays for the next line
            addPiece(t.TXT, t.BR, w);
        } else {
            const QString letters = t.TXT.mid(1, 2);
            const int32_t on = markerNumber(t.TXT) != 0 ? 1 : 0;
            if (letters == QLatin1String("bd")) {
                line.Add(LineToken::BoldSwitch, QString(), on, false);
                engine.state().bFontBold = on;
            } else if (letters == QLatin1String("it")) {
                line.Add(LineToken::ItalicSwitch, QString(), on, false);
                engine.state().bFontItalic = on;
            } else if (letters == QLatin1String("xp")) {
                // The next piece starts exactly there; the line is no longer justified.
                const int64_t target = roundedSaturated(markerNumber(t.TXT));
                line.Add(LineToken::TextPiece, QString(), saturated(target - used), false);
                used = target;
                pending = 0;
                mode = jtLeft;
            }
            addPiece(QString(), t.BR, 0);
        }
        tokens.Delete(1);
    }
    if (tokens.Count() == 0 && mode == jtJustify)
        mode = jtLeft;
    if (gaps < 0)
        gaps = 0;

    // The alignment goes before the first text piece (a line may start with a style switch).
    const int64_t room = int64_t(width) - used;
    for (int32_t i = 1; i <= line.Count(); ++i) {
        LineToken& piece = line.Item(i);
        if (piece.TP != LineToken::TextPiece)
            continue;
        if (mode == jtRight)
            piece.SP = saturated(room);
        else if (mode == jtCenter)
            piece.SP = roundedSaturated(double(room) / 2);
        break;
    }
    const int32_t gap = (mode == jtJustify && gaps > 1) ? roundedSaturated(double(room) / gaps) : 0;

    engine.state().bFontBold = bold;
    engine.state().bFontItalic = italic;
    int64_t x = engine.state().nCurrentX;
    const int32_t y = engine.state().nCurrentY;
    for (int32_t i = 1; i <= line.Count(); ++i) {
        const LineToken& piece = line.Item(i);
        switch (piece.TP) {
        case LineToken::BoldSwitch:
            engine.state().bFontBold = piece.SP != 0;
            break;
        case LineToken::ItalicSwitch:
            engine.state().bFontItalic = piece.SP != 0;
            break;
        default:
            x += piece.SP;
            place_(piece.TXT, saturated(x), y);
            x += engine.textWidth(piece.TXT);
            if (piece.BR)
                x += gap;
        }
    }
    if (blank)
        place_(QVariant(), -1, -1);
}

void TextBoxLayout::drawBox(const QString& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            int32_t jtType, bool chevron)
{
    if (right < left)
        return;
    TextTokenizer::StringToTokens(tokens_, text, true);
    engine_.state().nCurrentY = top;
    while (tokens_.Count() > 0) {
        engine_.state().nCurrentX = left;
        if (int64_t(engine_.state().nCurrentY) + engine_.textHeight(QStringLiteral("A")) > bottom)
            break;
        const int32_t before = tokens_.Count();
        justifyLine(saturated(int64_t(right) - left), chevron, jtType);
        if (tokens_.Count() == before)
            break;  // the first word is wider than the box
    }
}


} // namespace quireline
