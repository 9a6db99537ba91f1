#pragma once
#include <QTextFormat>
#include <vector>

class QPainter;
class QTextBlock;
class QTextBlockFormat;
class QTextLine;

namespace quireline {

/// The leaders of a paragraph's tab stops: what is drawn in the space a tab fills up to the
/// stop it reaches (a row of dots, hyphens or equals signs, a thin or thick line).
///
/// They are kept in the paragraph's block format (Qt's tab stops have no leader) and drawn
/// with the line, in the font and colour of the tab.
class TabLeaders {
public:
    enum class Kind { None, Dots, MiddleDots, Hyphens, Underline, ThickLine, Equals };
    /// A stop with a leader; its position as the block format's tab position.
    struct Stop {
        double position = 0;
        Kind kind = Kind::None;
    };
    static constexpr int Property = QTextFormat::UserProperty + 0x5110;

    /// Keeps the leaders of a paragraph's stops, in order, those without one included (when no
    /// stop has a leader the property is left out).
    static void set(QTextBlockFormat& format, const std::vector<Stop>& stops);
    static std::vector<Stop> of(const QTextBlockFormat& format);
    /// Draws the leaders of the tabs of `line` (of `block`, drawn at `offset`).
    static void draw(QPainter& painter, const QTextBlock& block, const QTextLine& line, QPointF offset);
};

} // namespace quireline
