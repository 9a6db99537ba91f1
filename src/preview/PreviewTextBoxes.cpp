// Preview members that flow text into boxes and lay out lines of words.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "recording/TextTokenizer.h"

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

bool Preview::IsWhiteSpace(const QString& ch) const
{
    return TextTokenizer::IsWhiteSpace(ch);
}

void Preview::JustifyLine(int32_t width, bool bChevron, int32_t jtType)
{
    DocumentEngine& engine = d->engine();
    LexToken& tokens = d->tokens;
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
        if (!t.TXT.startsWith(u'<') || !bChevron) {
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
            AddTextAt(piece.TXT, saturated(x), y, prLeft);
            x += engine.textWidth(piece.TXT);
            if (piece.BR)
                x += gap;
        }
    }
    if (blank)
        AddTextAt();
}

void Preview::DrawBoxFile(const QString& Filname, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                          int32_t jtType)
{
    QString text = ReadWholeTextFile(Filname);
    qsizetype leading = 0;  // empty lines at the start of the file are dropped
    while (leading < text.size() && text.at(leading) == u'\n')
        ++leading;
    text.remove(0, leading);
    DrawBoxText(text, Left, Top, Right, Bottom, jtType, true);
}

void Preview::DrawBoxText(const QString& Text, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                          int32_t jtType, bool Chevron)
{
    if (Right < Left)
        return;
    TextTokenizer::StringToTokens(d->tokens, Text, true);
    DocumentEngine& engine = d->engine();
    engine.state().nCurrentY = Top;
    while (d->tokens.Count() > 0) {
        engine.state().nCurrentX = Left;
        if (int64_t(engine.state().nCurrentY) + engine.textHeight(QStringLiteral("A")) > Bottom)
            break;
        const int32_t before = d->tokens.Count();
        JustifyLine(saturated(int64_t(Right) - Left), Chevron, jtType);
        if (d->tokens.Count() == before)
            break;  // the first word is wider than the box
    }
}

} // namespace quireline
