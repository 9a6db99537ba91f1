/*
 * Finds where the anchors with a target fall on one laid-out line and reports each as a device
 * rectangle with its target.
 */
#include "rendering/TextLinkAreas.h"

#include "rendering/LinkAreaReceiver.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLine>
#include <algorithm>
#include <cmath>

namespace quireline {

void TextLinkAreas::report(LinkAreaReceiver& receiver, const QPainter& painter, const QTextBlock& block,
                           const QTextLine& line, QPointF offset)
{
    const int lineStart = block.position() + line.textStart();
    const int lineEnd = lineStart + line.textLength();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        // Clips the fragment to the line's character range, so a link that wraps is reported once
        // per line it covers.
        const int start = std::max(fragment.position(), lineStart);
        const int end = std::min(fragment.position() + fragment.length(), lineEnd);
        if (start >= end)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isAnchor() || format.anchorHref().isEmpty())
            continue;
        // Positions are block-relative for cursorToX; min and abs keep the area right when `to`
        // lies left of `from`, as in right-to-left text.
        const double from = line.cursorToX(start - block.position());
        const double to = line.cursorToX(end - block.position());
        const QRectF area(offset.x() + std::min(from, to), offset.y() + line.y(), std::abs(to - from), line.height());
        // Empty areas are skipped.
        if (area.width() > 0 && area.height() > 0)
            receiver.addLinkArea(painter.deviceTransform().mapRect(area), format.anchorHref());
    }
}

} // namespace quireline
