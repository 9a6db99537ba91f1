/*
 * Places one row of values field by field from the left margin. Each field starts where the
 * previous one ended, plus its gap, and the first letter of the definition sets where the text
 * sits inside the field. Widths and gaps are read leniently, so unreadable numbers count as 0. The
 * callback records each value; this code only works out positions and keeps the current X.
 */
#include "recording/TabulatedRow.h"

#include "recording/DocumentEngine.h"

#include <cmath>

namespace quireline {

namespace {

// A decimal number at the start of a text, as far as it goes ("12abc" reads 12, "x" reads 0).
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // Reads an optional sign, then digits and points. A second point makes the whole prefix
    // unreadable, so "1.2.3" gives 0, not 1.2.
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

int32_t wholeTwips(const QString& text)
{
    // nearbyint rounds under the current rounding mode, so 2.5 becomes 2 in the default mode.
    return saturated(static_cast<int64_t>(std::nearbyint(leadingNumber(text))));
}

} // namespace

bool TabulatedRow::record(DocumentEngine& engine, const QVariantList& values, const QStringList& definitions,
                          const PlaceText& place)
{
    if (definitions.size() < values.size())
        return false;
    int64_t x = engine.geometry().marginLeft;
    const int32_t y = engine.state().nCurrentY;
    const int32_t oldX = engine.state().nCurrentX;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString def = definitions.at(i).trimmed();
        // An empty definition or an unknown letter places nothing. Its field still moves x on by
        // its parsed width, and its gap stays 0.
        const QChar kind = def.isEmpty() ? QChar() : def.at(0).toLower();
        const QStringList numbers = def.mid(1).split(u';');
        const int32_t width = wholeTwips(numbers.value(0));
        const QString value = values.at(i).toString();
        const int64_t w = engine.textWidth(value);
        int64_t gap = 0;
        if (kind == u'l') {
            place(value, saturated(x), y);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'r') {
            place(value, saturated(x + width - w), y);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'c') {
            // Centred text is shifted by half the spare room. For example, x 1440, width 1000 and
            // text width 400 place it at 1740.
            place(value, saturated(std::llround(std::nearbyint(double(x) + double(width - w) / 2))), y);
            gap = wholeTwips(numbers.value(1));
        } else if (kind == u'd') {
            const int32_t offset = wholeTwips(numbers.value(1));
            const qsizetype point = value.indexOf(u'.');
            // The alignment line meets the middle of the point: "12.5" uses the width of "12" plus
            // half the width of ".". A value with no point has its right edge on the line.
            const int64_t alignWidth =
                point < 0 ? w
                          : engine.textWidth(value.left(point))
                                + std::llround(std::nearbyint(engine.textWidth(QStringLiteral(".")) / 2.0));
            place(value, saturated(x + width - alignWidth - offset), y);
            gap = wholeTwips(numbers.value(2));
        }
        x += int64_t(width) + gap;
    }
    // X is put back after the row, so the caller's position is as before the call.
    engine.state().nCurrentX = oldX;
    return true;
}

} // namespace quireline
