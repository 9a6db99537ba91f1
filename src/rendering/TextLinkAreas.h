#pragma once
#include <QPointF>

class QPainter;
class QTextBlock;
class QTextLine;

namespace quireline {

class LinkAreaReceiver;

/// The links of a laid-out text (characters whose format is an anchor with a target): where
/// each lies on a line, handed to the device drawn on.
class TextLinkAreas {
public:
    /// Hands `receiver` the links on `line` of `block`, the line drawn at `offset` with the
    /// painter's transform.
    static void report(LinkAreaReceiver& receiver, const QPainter& painter, const QTextBlock& block,
                       const QTextLine& line, QPointF offset);
};

} // namespace quireline
