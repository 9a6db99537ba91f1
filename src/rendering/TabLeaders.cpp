/*
 * Keeps the leader kinds of a paragraph's tab stops in a user property of its block format, as a
 * list of points (x is the stop position, y the kind number). It reads them back, dropping entries
 * it cannot use, and paints them for each tab of a laid-out line. draw matches each tab to the
 * first stored stop at or past the tab's end. It then fills the tab's span with a row of the
 * leader character, or with a rule at the underline position, in the tab's own font and colour.
 */
#include "rendering/TabLeaders.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// A tab ends this close to its stop (fractions of a twip in the advances).
constexpr double kStopTolerance = 1;

// Kinds with no character here (None, Underline, ThickLine) give a null character, and draw rules
// a line for those.
QChar leaderCharacter(TabLeaders::Kind kind)
{
    switch (kind) {
    case TabLeaders::Kind::Dots:
        return u'.';
    case TabLeaders::Kind::MiddleDots:
        return QChar(0x00B7);
    case TabLeaders::Kind::Hyphens:
        return u'-';
    case TabLeaders::Kind::Equals:
        return u'=';
    default:
        return QChar();
    }
}

// Scans the block's fragments in order; a position in none of them gets the block's char format.
QTextCharFormat formatAt(const QTextBlock& block, int position)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return block.charFormat();
}
} // namespace

void TabLeaders::set(QTextBlockFormat& format, const std::vector<Stop>& stops)
{
    QVariantList list;
    // When every stop is None the list stays empty, so the property is cleared and no storage is
    // kept.
    if (std::any_of(stops.begin(), stops.end(), [](const Stop& s) { return s.kind != Kind::None; }))
        for (const Stop& stop : stops)
            list.append(QPointF(stop.position, double(int(stop.kind))));
    if (list.isEmpty())
        format.clearProperty(Property);
    else
        format.setProperty(Property, list);
}

std::vector<TabLeaders::Stop> TabLeaders::of(const QTextBlockFormat& format)
{
    std::vector<Stop> stops;
    if (!format.hasProperty(Property))
        return stops;
    for (const QVariant& v : format.property(Property).toList()) {
        const QPointF p = v.toPointF();
        const int kind = int(p.y());
        // A kind outside the enum or a non-finite position is dropped; a stored kind of 2.7 is cut
        // to 2 (MiddleDots).
        if (std::isfinite(p.x()) && kind >= int(Kind::None) && kind <= int(Kind::Equals))
            stops.push_back(Stop{p.x(), Kind(kind)});
    }
    return stops;
}

void TabLeaders::draw(QPainter& painter, const QTextBlock& block, const QTextLine& line, QPointF offset)
{
    const std::vector<Stop> stops = of(block.blockFormat());
    if (stops.empty())
        return;
    const QString text = block.text();
    // Clamped to the block's text, so the index never runs past it.
    const int end = std::min<int>(line.textStart() + line.textLength(), int(text.size()));
    for (int i = line.textStart(); i < end; ++i) {
        if (text.at(i) != u'\t')
            continue;
        const double from = line.cursorToX(i);
        const double to = line.cursorToX(i + 1);
        // A tab that takes no width has no room for a leader.
        if (to - from <= 0)
            continue;
        // The stop the tab reached: the first at or past the tab's end (a right, centred or
        // decimal stop lies past it, by the text it aligns).
        const Stop* stop = nullptr;
        for (const Stop& s : stops) {
            // Stop positions run from the line's start, hence the subtraction of line.x().
            // Example: a tab ending at 2879.6 after it matches a stop at 2880, and also one at
            // 2879.
            if (s.position >= to - line.x() - kStopTolerance) {
                stop = &s;
                break;
            }
        }
        if (!stop || stop->kind == Kind::None)
            continue;
        // The tab character's own format gives the leader its font and colour.
        const QTextCharFormat format = formatAt(block, block.position() + i);
        const QFont font = format.font();
        const QFontMetricsF metrics(font);
        const QBrush brush = format.foreground().style() == Qt::NoBrush ? QBrush(Qt::black) : format.foreground();
        const double baseline = offset.y() + line.y() + line.ascent();
        painter.save();
        if (const QChar c = leaderCharacter(stop->kind); !c.isNull()) {
            const double advance = metrics.horizontalAdvance(c);
            // One character fewer than fits: a span of 1000 with an advance of 90 gives
            // floor(11.1) - 1 = 10.
            const int count = advance > 0 ? int(std::floor((to - from) / advance)) - 1 : 0;
            if (count > 0) {
                // Ends a character short of the text that follows, as the text aligns there.
                painter.setFont(font);
                painter.setPen(QPen(brush, 0));
                // With 10 dots of 90, the row runs from to - 945 to to - 45, half an advance short
                // of the text.
                painter.drawText(QPointF(offset.x() + to - (count + 0.5) * advance, baseline), QString(count, c));
            }
        } else {
            // The font's line width, at least 1 and doubled for ThickLine, drawn at its underline
            // position across the whole span.
            const double width = std::max(metrics.lineWidth(), 1.0) * (stop->kind == Kind::ThickLine ? 2 : 1);
            const double y = baseline + metrics.underlinePos();
            painter.setPen(QPen(brush, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(offset.x() + from, y), QPointF(offset.x() + to, y));
        }
        painter.restore();
    }
}

} // namespace quireline
