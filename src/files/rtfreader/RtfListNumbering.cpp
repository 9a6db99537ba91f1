#include "files/rtfreader/RtfListNumbering.h"

namespace quireline {

namespace {

constexpr size_t kMaxEntries = 4096;
constexpr size_t kMaxLevels = 9;

QString romanNumeral(int n)
{
    static const std::pair<int, const char*> kParts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                         {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                         {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                         {1, "I"}};
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    QString text;
    for (const auto& [value, letters] : kParts)
        for (; n >= value; n -= value)
            text += QLatin1String(letters);
    return text;
}

QString letterNumber(int n)
{
    if (n <= 0)
        return QString::number(n);
    QString text;
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(u'A' + (n - 1) % 26));
    return text;
}

QString formattedNumber(int n, RtfParagraphProperties::Numbering style)
{
    using N = RtfParagraphProperties::Numbering;
    switch (style) {
    case N::UpperRoman:
        return romanNumeral(n);
    case N::LowerRoman:
        return romanNumeral(n).toLower();
    case N::UpperLetter:
        return letterNumber(n);
    case N::LowerLetter:
        return letterNumber(n).toLower();
    default:
        return QString::number(n);
    }
}

} // namespace

void RtfListNumbering::beginList()
{
    levels_.clear();
    alignments_.clear();
    listId_ = 0;
}

void RtfListNumbering::addLevel()
{
    if (levels_.size() < kMaxLevels) {
        levels_.push_back(0);
        alignments_.push_back(0);
    }
}

void RtfListNumbering::setLevelAlignment(int alignment)
{
    if (!alignments_.empty())
        alignments_.back() = alignment;
}

void RtfListNumbering::setLevelFormat(int numberFormat)
{
    if (!levels_.empty())
        levels_.back() = numberFormat;
}

void RtfListNumbering::setListId(int id)
{
    listId_ = id;
}

void RtfListNumbering::endList()
{
    if (listFormats_.size() < kMaxEntries || listFormats_.count(listId_)) {
        listFormats_[listId_] = levels_;
        listAlignments_[listId_] = alignments_;
    }
}

void RtfListNumbering::beginOverride()
{
    overrideList_ = 0;
    override_ = 0;
}

void RtfListNumbering::setOverrideList(int id)
{
    overrideList_ = id;
}

void RtfListNumbering::setOverrideNumber(int ls)
{
    override_ = ls;
}

void RtfListNumbering::endOverride()
{
    if (overrideLists_.size() < kMaxEntries || overrideLists_.count(override_))
        overrideLists_[override_] = overrideList_;
}

RtfListNumbering::Numbering RtfListNumbering::numberingOf(int numberFormat)
{
    switch (numberFormat) {
    case 1:
        return Numbering::UpperRoman;
    case 2:
        return Numbering::LowerRoman;
    case 3:
        return Numbering::UpperLetter;
    case 4:
        return Numbering::LowerLetter;
    case 23:
        return Numbering::Bullet;
    case 255:
        return Numbering::None;
    default:
        return Numbering::Decimal;
    }
}

Qt::Alignment RtfListNumbering::labelAlignment(const RtfParagraphProperties& p) const
{
    if (p.numbering != Numbering::None || p.listOverride <= 0)
        return Qt::AlignLeft;
    const auto id = overrideLists_.find(p.listOverride);
    if (id == overrideLists_.end())
        return Qt::AlignLeft;
    const auto alignments = listAlignments_.find(id->second);
    if (alignments == listAlignments_.end() || size_t(p.listLevel) >= alignments->second.size())
        return Qt::AlignLeft;
    switch (alignments->second[size_t(p.listLevel)]) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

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

QString RtfListNumbering::label(const RtfParagraphProperties& p)
{
    Numbering numbering = p.numbering;
    int list = -1;  // \pn lists share one counter per level
    int level = 0;
    int start = p.numberingStart;
    if (numbering == Numbering::None && p.listOverride > 0) {
        list = p.listOverride;
        level = p.listLevel;
        start = 1;
        numbering = Numbering::Bullet;  // a list the table does not describe shows bullets
        if (const auto id = overrideLists_.find(p.listOverride); id != overrideLists_.end()) {
            const auto formats = listFormats_.find(id->second);
            if (formats != listFormats_.end() && size_t(level) < formats->second.size())
                numbering = numberingOf(formats->second[size_t(level)]);
        }
    }
    if (numbering == Numbering::None)
        return QString();
    if (numbering == Numbering::Bullet)
        return p.numberingBefore.isEmpty() ? QStringLiteral("\u2022") : p.numberingBefore;
    auto counter = counters_.try_emplace({list, level}, start - 1).first;
    const int number = ++counter->second;
    for (auto deeper = counters_.upper_bound({list, level}); deeper != counters_.end() && deeper->first.first == list;)
        deeper = counters_.erase(deeper);
    QString text = p.numberingBefore + formattedNumber(number, numbering) + p.numberingAfter;
    if (list >= 0)
        text += u'.';
    return text;
}

} // namespace quireline
