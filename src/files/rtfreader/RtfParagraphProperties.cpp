#include "files/rtfreader/RtfParagraphProperties.h"

#include "rendering/TextDocumentPages.h"

#include <algorithm>

namespace quireline {

namespace {
constexpr int kMaxTabs = 64;
} // namespace

void RtfParagraphProperties::addTab(int32_t position)
{
    if (tabs.size() < kMaxTabs && position >= 0)
        tabs.append(QTextOption::Tab(position, nextTabType));
    nextTabType = QTextOption::LeftTab;
}

QTextBlockFormat RtfParagraphProperties::format() const
{
    QTextBlockFormat f;
    f.setAlignment(alignment);
    f.setLeftMargin(leftIndent);
    f.setRightMargin(rightIndent);
    f.setTextIndent(firstIndent);
    f.setTopMargin(std::max(spaceBefore, 0));
    f.setBottomMargin(std::max(spaceAfter, 0));
    if (lineSpacing < 0)
        f.setLineHeight(-qreal(lineSpacing), QTextBlockFormat::FixedHeight);
    else if (lineSpacing > 0 && lineMultiple)
        f.setLineHeight(qreal(lineSpacing) * 100 / 240, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        f.setLineHeight(lineSpacing, QTextBlockFormat::MinimumHeight);
    if (keepTogether)
        f.setNonBreakableLines(true);
    if (pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (keepWithNext)
        f.setProperty(TextDocumentPages::KeepWithNextProperty, true);
    if (widowControl)
        f.setProperty(TextDocumentPages::WidowControlProperty, true);
    QList<QTextOption::Tab> stops = tabs;
    // A hanging indent is a tab stop too: a list label's tab reaches the text.
    if (firstIndent < 0 && leftIndent > 0 &&
        std::none_of(stops.begin(), stops.end(), [this](const QTextOption::Tab& t) { return t.position == leftIndent; }))
        stops.append(QTextOption::Tab(leftIndent, QTextOption::LeftTab));
    if (!stops.isEmpty()) {
        std::sort(stops.begin(), stops.end(),
                  [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
        f.setTabPositions(stops);
    }
    return f;
}

} // namespace quireline
