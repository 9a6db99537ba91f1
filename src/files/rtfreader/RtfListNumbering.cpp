/*
 * Builds the numbering of list paragraphs in two phases. While the parser reads the list table and
 * the override table, beginList, addLevel, setListId and endList (and beginOverride through
 * endOverride) fill a working list or override and then store it by list id or by \ls number;
 * currentLevel hands the parser the level whose words it is reading. Later, for each paragraph,
 * levelsOf follows its \ls through the overrides to the list's levels, and label advances
 * counters_, keyed by \ls number (or -1 for \pn lists) and level, to make the label text.
 * blockFormat, labelFollower and labelAlignment read the same levels without touching the
 * counters.
 */
#include "files/rtfreader/RtfListNumbering.h"

namespace quireline {

namespace {

// Limits on the distinct ids each table keeps, on the levels kept per list, and on start numbers.
constexpr size_t kMaxEntries = 4096;
constexpr size_t kMaxLevels = 9;
constexpr int kMaxStart = 1 << 20;

// Maps a \pn numbering style to the RtfListLevel format code given to formatNumber; anything else
// falls to Decimal, and bullets never reach it because olderStyleLabel returns for them first.
int formatOf(RtfParagraphProperties::Numbering numbering)
{
    using N = RtfParagraphProperties::Numbering;
    switch (numbering) {
    case N::UpperRoman:
        return RtfListLevel::UpperRoman;
    case N::LowerRoman:
        return RtfListLevel::LowerRoman;
    case N::UpperLetter:
        return RtfListLevel::UpperLetter;
    case N::LowerLetter:
        return RtfListLevel::LowerLetter;
    default:
        return RtfListLevel::Decimal;
    }
}

} // namespace

// Starts a new working list: its levels and id are cleared, so a list without \listid is stored
// under id 0.
void RtfListNumbering::beginList()
{
    levels_.clear();
    levelsRead_ = 0;
    listId_ = 0;
}

// Every \listlevel is counted but at most nine are kept; levelsRead_ running ahead of
// levels_.size() is how currentLevel tells that the level being read was not kept.
void RtfListNumbering::addLevel()
{
    ++levelsRead_;
    if (levels_.size() < kMaxLevels)
        levels_.emplace_back();
}

RtfListLevel* RtfListNumbering::currentLevel()
{
    // The words of levels past the last a list can have go nowhere.
    return levels_.empty() || levelsRead_ > levels_.size() ? nullptr : &levels_.back();
}

void RtfListNumbering::setListId(int id)
{
    listId_ = id;
}

// Starts are clamped to 0..kMaxStart before storing. Once kMaxEntries ids are stored a new id is
// dropped, but an id already present is still replaced, so a repeated \listid keeps the last list
// read under it.
void RtfListNumbering::endList()
{
    for (RtfListLevel& level : levels_)
        level.startAt = std::clamp(level.startAt, 0, kMaxStart);
    if (lists_.size() < kMaxEntries || lists_.count(listId_))
        lists_[listId_] = levels_;
}

// Resets the working override: no list, no starts, \ls 0 and no \lfolevel read yet (-1).
void RtfListNumbering::beginOverride()
{
    override_ = Override();
    overrideNumber_ = 0;
    overrideLevel_ = -1;
}

void RtfListNumbering::setOverrideList(int id)
{
    override_.listId = id;
}

void RtfListNumbering::setOverrideNumber(int ls)
{
    overrideNumber_ = ls;
}

// Each \lfolevel moves to the next level index, up to the ninth; later \lfolevel groups stay on
// that last index.
void RtfListNumbering::beginOverrideLevel()
{
    if (overrideLevel_ + 1 < int(kMaxLevels))
        ++overrideLevel_;
}

// Starts given before any \lfolevel are ignored. The vector grows to reach the level, new slots
// holding 0 for "not given". E.g. \levelstartat5 in the second \lfolevel gives startAt {0, 6};
// label then reads 6 - 1 = 5 for level 1 and the list's own start for level 0.
void RtfListNumbering::setOverrideStart(int startAt)
{
    if (overrideLevel_ < 0)
        return;
    if (override_.startAt.size() <= size_t(overrideLevel_))
        override_.startAt.resize(size_t(overrideLevel_) + 1, 0);
    // Stored one up, so that 0 can say "not given".
    override_.startAt[size_t(overrideLevel_)] = std::clamp(startAt, 0, kMaxStart) + 1;
}

// The same cap as for lists: new \ls numbers past kMaxEntries are dropped, known ones replaced.
void RtfListNumbering::endOverride()
{
    if (overrides_.size() < kMaxEntries || overrides_.count(overrideNumber_))
        overrides_[overrideNumber_] = override_;
}

// Only paragraphs numbered through the list table get levels: a \pn numbering or an \ls of 0 gives
// nullptr, as does an \ls without override or an override naming a list id never stored.
const std::vector<RtfListLevel>* RtfListNumbering::levelsOf(const RtfParagraphProperties& p) const
{
    if (p.numbering != Numbering::None || p.listOverride <= 0)
        return nullptr;
    const auto found = overrides_.find(p.listOverride);
    if (found == overrides_.end())
        return nullptr;
    const auto levels = lists_.find(found->second.listId);
    return levels == lists_.end() ? nullptr : &levels->second;
}

// The level's alignment code 1 centres and 2 right-aligns; any other code, an unknown list or
// level, or a label not followed by a tab gives left.
Qt::Alignment RtfListNumbering::labelAlignment(const RtfParagraphProperties& p) const
{
    const std::vector<RtfListLevel>* levels = levelsOf(p);
    if (!levels || p.listLevel < 0 || size_t(p.listLevel) >= levels->size())
        return Qt::AlignLeft;
    // The label is measured up to its tab: a label followed by no tab is not moved.
    if ((*levels)[size_t(p.listLevel)].follower != RtfListLevel::Follower::Tab)
        return Qt::AlignLeft;
    switch ((*levels)[size_t(p.listLevel)].alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// A paragraph that named \li or \fi keeps its own indents, as does one of no list. Otherwise a
// level with indents replaces the paragraph's left and first-line indents; everything else in the
// format still comes from the paragraph.
QTextBlockFormat RtfListNumbering::blockFormat(const RtfParagraphProperties& p, int32_t defaultTab) const
{
    if (p.indentsGiven || p.listOverride <= 0)
        return p.format(defaultTab);
    const std::vector<RtfListLevel>* levels = levelsOf(p);
    if (!levels || p.listLevel < 0 || size_t(p.listLevel) >= levels->size() || !(*levels)[size_t(p.listLevel)].hasIndents)
        return p.format(defaultTab);
    RtfParagraphProperties indented = p;
    indented.leftIndent = (*levels)[size_t(p.listLevel)].leftIndent;
    indented.firstIndent = (*levels)[size_t(p.listLevel)].firstIndent;
    return indented.format(defaultTab);
}

// A paragraph whose list or level is unknown gets a tab after its label.
QString RtfListNumbering::labelFollower(const RtfParagraphProperties& p) const
{
    const std::vector<RtfListLevel>* levels = levelsOf(p);
    if (!levels || p.listLevel < 0 || size_t(p.listLevel) >= levels->size())
        return QStringLiteral("\t");
    return (*levels)[size_t(p.listLevel)].followingText();
}

// The shift is the whole label width for right alignment and half of it for centring. E.g. a
// right-aligned label 300 twips wide with text indent -360 gets -660, and a tab stop at 360 moves
// to 660 so it stays where it was on the page; leader stops move with it.
void RtfListNumbering::placeLabel(QTextBlockFormat& format, qreal labelWidth, Qt::Alignment alignment)
{
    const qreal shift = alignment & Qt::AlignRight ? labelWidth : alignment & Qt::AlignHCenter ? labelWidth / 2 : 0;
    if (shift <= 0)
        return;
    format.setTextIndent(format.textIndent() - shift);
    // Tab stops count from the first line's start, which moved left.
    QList<QTextOption::Tab> tabs = format.tabPositions();
    for (QTextOption::Tab& tab : tabs)
        tab.position += shift;
    format.setTabPositions(tabs);
    std::vector<TabLeaders::Stop> leaders = TabLeaders::of(format);
    for (TabLeaders::Stop& leader : leaders)
        leader.position += shift;
    TabLeaders::set(format, leaders);
}

// A bullet shows its before-text when that is one character (a surrogate pair counts as one), else
// U+2022. Numbered \pn paragraphs share the counter keyed {-1, 0}: created at numberingStart - 1
// and raised before use, so the first shows numberingStart, and a later \pnstart does not reset
// it. The before and after texts wrap the formatted number.
QString RtfListNumbering::olderStyleLabel(const RtfParagraphProperties& p)
{
    if (p.numbering == Numbering::Bullet) {
        // A bullet level's text is its bullet: one character. Longer text is not a bullet.
        const QString bullet = p.numberingBefore.trimmed();
        const bool oneCharacter = bullet.size() == 1 || (bullet.size() == 2 && bullet.front().isHighSurrogate());
        return oneCharacter ? bullet : QStringLiteral("\u2022");
    }
    // \pn lists share one counter per level
    auto counter = counters_.try_emplace({-1, 0}, p.numberingStart - 1).first;
    const int number = ++counter->second;
    return p.numberingBefore + RtfListLevel::formatNumber(number, formatOf(p.numbering)) + p.numberingAfter;
}

// Counters are keyed by the \ls number, not the list id, so two overrides of one list count apart.
// The level is clamped to 0..8 before lookup.
QString RtfListNumbering::label(const RtfParagraphProperties& p)
{
    if (p.numbering != Numbering::None)
        return olderStyleLabel(p);
    if (p.listOverride <= 0)
        return QString();
    const int list = p.listOverride;
    const size_t level = size_t(std::clamp(p.listLevel, 0, int(kMaxLevels) - 1));
    const std::vector<RtfListLevel>* levels = levelsOf(p);
    if (!levels || level >= levels->size())
        return QStringLiteral("\u2022");  // a list the table does not describe shows bullets
    const auto found = overrides_.find(list);
    // The find succeeds here because levelsOf found the same override. startOf prefers a start the
    // override gave (stored one up) over the list's own.
    const std::vector<int>& overrideStarts = found->second.startAt;
    const auto startOf = [&](size_t k) {
        if (k < overrideStarts.size() && overrideStarts[k] > 0)
            return overrideStarts[k] - 1;
        return (*levels)[k].startAt;
    };
    const RtfListLevel& own = (*levels)[level];
    if (own.numberFormat == RtfListLevel::NoNumber)
        return QString();
    std::vector<int> numbers(level + 1, 0);
    // Bullet levels neither advance nor reset counters. Other levels create their counter at start
    // - 1 and raise it, so with start 1 the first label shows 1 and the next 2.
    if (own.numberFormat != RtfListLevel::Bullet) {
        auto counter = counters_.try_emplace({list, int(level)}, startOf(level) - 1).first;
        numbers[level] = ++counter->second;
        // upper_bound of (list, level) is the first counter of a deeper level of this list, since
        // the map orders by list then level. Deeper counters are erased, so their next label
        // begins again from their start, except levels marked noRestart, which go on counting.
        for (auto deeper = counters_.upper_bound({list, int(level)});
             deeper != counters_.end() && deeper->first.first == list;) {
            const size_t k = size_t(deeper->first.second);
            if (k < levels->size() && (*levels)[k].noRestart)
                ++deeper;
            else
                deeper = counters_.erase(deeper);
        }
    }
    // Higher levels show their current counter, or their start when none has counted yet: a
    // level-1 paragraph before any level-0 one reads level 0 as its start.
    for (size_t k = 0; k < level; ++k) {
        const auto higher = counters_.find({list, int(k)});
        numbers[k] = higher != counters_.end() ? higher->second : startOf(k);
    }
    return RtfListLevel::label(*levels, level, numbers);
}

} // namespace quireline
