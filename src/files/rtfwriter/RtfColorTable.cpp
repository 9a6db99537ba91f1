/*
 * Numbers a document's colours over an RtfKeyedList. Clear restarts the count at 1 and re-adds
 * black, and Add gives each new colour the next index. The lookups raise automation errors when
 * nothing is found.
 */
#include "files/rtfwriter/RtfColorTable.h"

#include <quireline/AutomationError.h>

namespace quireline {

namespace {
bool isAutomatic(const RtfColorTable::Entry& entry)
{
    // A null entry counts as not automatic, so Remove goes on to the list, which then reports
    // false.
    return entry && entry->ColorName().compare(QLatin1String("Automatic"), Qt::CaseInsensitive) == 0;
}
} // namespace

RtfColorTable::RtfColorTable()
{
    Clear();
}

RtfColorTable::Entry RtfColorTable::Add(int32_t Value, const QString& ColorName)
{
    // An empty name is never found, so every unnamed colour is added anew.
    if (Entry existing = list_.find(ColorName))
        return existing;
    auto color = std::make_shared<RtfColor>();
    color->setValue(Value);
    color->setColorName(ColorName);
    color->rtfIndex_ = nextIndex_++;
    list_.append(ColorName, color);
    return color;
}

void RtfColorTable::Clear()
{
    list_.clear();
    // Reset before black is added, so black takes index 1.
    nextIndex_ = 1;
    Add(0, QStringLiteral("black"));
}

RtfColorTable::Entry RtfColorTable::Item(int32_t Position) const
{
    if (Entry entry = list_.at(Position))
        return entry;
    throw AutomationError(9, QStringLiteral("winRTFColors.Item"));
}

RtfColorTable::Entry RtfColorTable::Item(const QString& ColorName) const
{
    if (Entry entry = list_.find(ColorName))
        return entry;
    throw AutomationError(5, QStringLiteral("winRTFColors.Item"));
}

bool RtfColorTable::Remove(int32_t Position)
{
    return !isAutomatic(list_.at(Position)) && list_.removeAt(Position);
}

bool RtfColorTable::Remove(const QString& ColorName)
{
    return !isAutomatic(list_.find(ColorName)) && list_.remove(ColorName);
}

} // namespace quireline
