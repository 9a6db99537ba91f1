// Preview members that record and measure text.
#include <quireline/Preview.h>

#include "model/PageGeometry.h"
#include "preview/Preview_p.h"

#include <cmath>

namespace quireline {

void Preview::AddTextAt(const QVariant& Text, int32_t X, int32_t Y, int32_t Align)
{
    if (d->visibleOrMinimized())
        return;
    DocumentEngine& engine = d->engine();
    DrawingRecord& s = engine.state();
    // An X or Y of -1 keeps the current position on that axis.
    if (X != -1)
        s.nCurrentX = X;
    if (Y != -1)
        s.nCurrentY = Y;
    const int32_t x0 = s.nCurrentX;
    if (Align == prRight || Align == prCenter) {
        // Without a valid Text, the width is measured from the drawing state's own text.
        const QString text = Text.isValid() ? Text.toString() : s.sText;
        const double width = engine.textWidth(text);
        // Right alignment ends the text at the anchor and centring puts its middle there; for
        // example, anchor 1000 and width 300 give 700 for right and 850 for centre.
        const double x = Align == prRight ? double(x0) - width : std::nearbyint(double(x0) - width / 2);
        s.nCurrentX = saturated(static_cast<int64_t>(x));
    }
    engine.recordText(Text);
    // Only X is restored to the anchor after recording; Y keeps whatever the recording left.
    engine.state().nCurrentX = x0;
}

int32_t Preview::TextWidth(const QString& Text) const
{
    return d->engine().textWidth(Text);
}

int32_t Preview::TextHeight(const QString& Text) const
{
    return d->engine().textHeight(Text);
}

} // namespace quireline
