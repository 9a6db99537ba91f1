// Preview members that flow text into boxes and lay out lines of words.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "recording/TextBoxLayout.h"
#include "recording/TextTokenizer.h"

namespace quireline {

namespace {
// The layout records its pieces as the host's own left-aligned AddTextAt (nothing while the
// window shows the document).
TextBoxLayout::PlaceText placeLeft(Preview& host)
{
    return [&host](const QVariant& text, int32_t x, int32_t y) { host.AddTextAt(text, x, y, prLeft); };
}
} // namespace


bool Preview::IsWhiteSpace(const QString& ch) const
{
    return TextTokenizer::IsWhiteSpace(ch);
}

void Preview::JustifyLine(int32_t width, bool bChevron, int32_t jtType)
{
    TextBoxLayout(d->engine(), d->tokens, placeLeft(*this)).justifyLine(width, bChevron, jtType);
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
    TextBoxLayout(d->engine(), d->tokens, placeLeft(*this)).drawBox(Text, Left, Top, Right, Bottom, jtType, Chevron);
}

} // namespace quireline
