/*
 * Holds the paragraph state of one RTF group and turns it into a QTextBlockFormat. apply takes one
 * word at a time and returns false for words it does not own, so the parser can offer the word to
 * its next handler; tab-type and leader words only set nextTabType and nextTabLeader, which addTab
 * attaches to the following \tx stop. format converts indents, spacing and keep and outline flags,
 * and rebuilds the tab stops relative to the first line's start.
 */
#include "files/rtfreader/RtfParagraphProperties.h"

#include "rendering/TextDocumentPages.h"

#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// kMaxTabs bounds both the given stops and the default stops made per paragraph.
constexpr int kMaxTabs = 64;
constexpr int kDeepestOutlineLevel = 8;
constexpr int kMaxTableDepth = 16;  // tables inside cells, deeper ones join the deepest
constexpr qreal kDefaultStopsEnd = 31680;  // default stops are made up to 22 inches
} // namespace

bool RtfParagraphProperties::apply(RtfKeyword k, const RtfToken& t)
{
    switch (k) {
    case RtfKeyword::ql:
        alignment = Qt::AlignLeft;
        break;
    case RtfKeyword::qc:
        alignment = Qt::AlignHCenter;
        break;
    case RtfKeyword::qr:
        alignment = Qt::AlignRight;
        break;
    case RtfKeyword::qj:
    case RtfKeyword::qd:
        alignment = Qt::AlignJustify;
        break;
    // Only \li and \fi mark indentsGiven, so a list level's indents still replace a paragraph's
    // that named only \ri.
    case RtfKeyword::li:
    case RtfKeyword::lin:
        leftIndent = t.length();
        indentsGiven = true;
        break;
    case RtfKeyword::ri:
    case RtfKeyword::rin:
        rightIndent = t.length();
        break;
    case RtfKeyword::fi:
        firstIndent = t.length();
        indentsGiven = true;
        break;
    case RtfKeyword::sb:
        spaceBefore = t.length(0);
        break;
    case RtfKeyword::sa:
        spaceAfter = t.length(0);
        break;
    case RtfKeyword::sl:
        lineSpacing = t.length();
        break;
    case RtfKeyword::slmult:
        lineMultiple = t.toggle();
        break;
    case RtfKeyword::keep:
        keepTogether = t.toggle();
        break;
    case RtfKeyword::keepn:
        keepWithNext = t.toggle();
        break;
    case RtfKeyword::outlinelevel:
        outlineLevel = t.parameter;
        break;
    case RtfKeyword::pagebb:
        pageBreakBefore = t.toggle();
        break;
    case RtfKeyword::widctlpar:
        widowControl = true;
        break;
    case RtfKeyword::nowidctlpar:
        widowControl = false;
        break;
    case RtfKeyword::intbl:
        inTable = true;
        break;
    // \itap0 takes the paragraph out of tables; tableDepth stays clamped to at least 1 either way,
    // and depth() reports 0 through inTable.
    case RtfKeyword::itap:
        inTable = t.parameter > 0;
        tableDepth = std::clamp(t.parameter, 1, kMaxTableDepth);
        break;
    case RtfKeyword::tx:
        addTab(t.length(0));
        break;
    case RtfKeyword::tqr:
        nextTabType = QTextOption::RightTab;
        break;
    case RtfKeyword::tqc:
        nextTabType = QTextOption::CenterTab;
        break;
    case RtfKeyword::tqdec:
        nextTabType = QTextOption::DelimiterTab;
        break;
    case RtfKeyword::tldot:
        nextTabLeader = TabLeaders::Kind::Dots;
        break;
    case RtfKeyword::tlmdot:
        nextTabLeader = TabLeaders::Kind::MiddleDots;
        break;
    case RtfKeyword::tlhyph:
        nextTabLeader = TabLeaders::Kind::Hyphens;
        break;
    case RtfKeyword::tlul:
        nextTabLeader = TabLeaders::Kind::Underline;
        break;
    case RtfKeyword::tlth:
        nextTabLeader = TabLeaders::Kind::ThickLine;
        break;
    case RtfKeyword::tleq:
        nextTabLeader = TabLeaders::Kind::Equals;
        break;
    // A negative \ls counts as 0, no list; \ilvl is clamped to the nine levels 0..8.
    case RtfKeyword::ls:
        listOverride = std::max(t.parameter, 0);
        break;
    case RtfKeyword::ilvl:
        listLevel = std::clamp(t.parameter, 0, 8);
        break;
    // Words not taken return false so the caller can pass them on.
    default:
        return false;
    }
    return true;
}

// A negative position or a stop past kMaxTabs is dropped, but the pending type and leader are
// reset regardless so they do not cling to the next \tx. tabLeaders grows in step with tabs,
// keeping both index-aligned.
void RtfParagraphProperties::addTab(int32_t position)
{
    if (tabs.size() < kMaxTabs && position >= 0) {
        // A decimal stop aligns the decimal point of the number after the tab.
        tabs.append(QTextOption::Tab(position, nextTabType, nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        tabLeaders.append(nextTabLeader);
    }
    nextTabType = QTextOption::LeftTab;
    nextTabLeader = TabLeaders::Kind::None;
}

QTextBlockFormat RtfParagraphProperties::format(int32_t defaultTab) const
{
    QTextBlockFormat f;
    f.setAlignment(alignment);
    f.setLeftMargin(leftIndent);
    f.setRightMargin(rightIndent);
    f.setTextIndent(firstIndent);
    f.setTopMargin(std::max(spaceBefore, 0));
    f.setBottomMargin(std::max(spaceAfter, 0));
    // \sl below 0 is an exact height of its magnitude; above 0 with \slmult it is a percentage in
    // 240ths of a line (\sl360\slmult1 gives 360 * 100 / 240 = 150%); above 0 alone a minimum; 0
    // leaves single spacing.
    if (lineSpacing < 0)
        f.setLineHeight(-qreal(lineSpacing), QTextBlockFormat::FixedHeight);
    else if (lineSpacing > 0 && lineMultiple)
        f.setLineHeight(qreal(lineSpacing) * 100 / 240, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        f.setLineHeight(lineSpacing, QTextBlockFormat::MinimumHeight);
    if (keepTogether)
        f.setProperty(TextDocumentPages::KeepTogetherProperty, true);
    if (pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (keepWithNext)
        f.setProperty(TextDocumentPages::KeepWithNextProperty, true);
    if (widowControl)
        f.setProperty(TextDocumentPages::WidowControlProperty, true);
    // Outline levels 0..8 become heading levels 1..9; other values leave the paragraph as body
    // text.
    if (outlineLevel >= 0 && outlineLevel <= kDeepestOutlineLevel)  // 9 is RTF's body text
        f.setHeadingLevel(outlineLevel + 1);
    // Tab stops count from the text's left edge; Qt counts them from where the paragraph's
    // first line starts, so they move by that line's indent, default stops included.
    QList<QTextOption::Tab> stops = tabs;
    // A hanging indent is a tab stop too: a list label's tab reaches the text.
    if (firstIndent < 0 && leftIndent > 0 &&
        std::none_of(stops.begin(), stops.end(), [this](const QTextOption::Tab& t) { return t.position == leftIndent; }))
        stops.append(QTextOption::Tab(leftIndent, QTextOption::LeftTab));
    // origin is where the first line starts, from the text's left edge: \li720\fi-360 gives 360,
    // so a stop at 720 moves to 360, and the added hanging stop lands where the later lines start.
    const qreal origin = qreal(leftIndent) + firstIndent;
    // Every stop's leader, none included, so that a tab finds the leader of the stop it reaches.
    std::vector<TabLeaders::Stop> leaders;
    // Only stops right of the first line's start get a leader entry; stops past the end of
    // tabLeaders, such as the added hanging stop, get None.
    for (qsizetype i = 0; i < stops.size(); ++i)
        if (stops[i].position - origin > 0)
            leaders.push_back(TabLeaders::Stop{stops[i].position - origin, i < tabLeaders.size() ? tabLeaders[i] : TabLeaders::Kind::None});
    std::sort(leaders.begin(), leaders.end(),
              [](const TabLeaders::Stop& a, const TabLeaders::Stop& b) { return a.position < b.position; });
    TabLeaders::set(f, leaders);
    std::sort(stops.begin(), stops.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    // With origin 0 and no stops, no tab list is set and Qt's own defaults stay. Stops at or left
    // of the first line's start are dropped after moving.
    if (origin != 0 || !stops.isEmpty()) {
        QList<QTextOption::Tab> moved;
        for (QTextOption::Tab stop : stops) {
            stop.position -= origin;
            if (stop.position > 0)
                moved.append(stop);
        }
        // Default stops are made only for an indented first line, on the defaultTab grid after the
        // last given stop or the origin, whichever is further right. E.g. defaultTab 720, origin
        // 360, last stop 720: next is 1440, giving moved stops at 1080, 1800 ... until 31680 or 64
        // stops.
        if (origin != 0 && defaultTab > 0) {
            const qreal last = stops.isEmpty() ? origin : std::max<qreal>(origin, stops.back().position);
            qreal next = (std::floor(last / defaultTab) + 1) * defaultTab;
            for (int i = 0; i < kMaxTabs && next <= kDefaultStopsEnd; ++i, next += defaultTab)
                moved.append(QTextOption::Tab(next - origin, QTextOption::LeftTab));
        }
        f.setTabPositions(moved);
    }
    return f;
}

} // namespace quireline
