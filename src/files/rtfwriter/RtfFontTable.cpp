/*
 * Builds a document's font table over an RtfKeyedList and admits only names the shared system font
 * list has, copying from it the family, pitch and character set. Clear resets ids to f0 and seeds
 * the default font. The lookups raise automation errors when nothing is found.
 */
#include "files/rtfwriter/RtfFontTable.h"

#include "files/rtfwriter/SystemFontList.h"

#include <quireline/AutomationError.h>

namespace quireline {

RtfFontTable::RtfFontTable(std::shared_ptr<const SystemFontList> systemFonts)
    : systemFonts_(std::move(systemFonts))
{
    Clear();
}

RtfFontTable::Entry RtfFontTable::Add(const QString& FontName, float Size, bool Bold, bool Underline, bool Italic)
{
    // A name already present returns its entry even when the size or styles asked for differ;
    // nothing is changed.
    if (Entry existing = list_.find(FontName))
        return existing;
    // Without a system font list every Add returns null.
    if (!systemFonts_ || !systemFonts_->DoesExist(FontName))
        return {};
    const Entry system = systemFonts_->Item(FontName);
    auto font = std::make_shared<RtfFont>();
    font->setFontName(FontName);
    font->setSize(Size);
    font->setBold(Bold);
    font->setUnderline(Underline);
    font->setItalic(Italic);
    font->setFontFamily(system->FontFamily());
    font->setPitch(system->Pitch());
    font->setCharset(system->Charset());
    // Ids are never reused, so a removal cannot make two fonts share one.
    font->rtfId_ = QStringLiteral("f%1").arg(nextId_++);
    list_.append(FontName, font);
    return font;
}

void RtfFontTable::Clear()
{
    list_.clear();
    // Reset before the default font is added, so the default font gets f0.
    nextId_ = 0;
    // With no system fonts the table stays empty.
    if (!systemFonts_ || systemFonts_->Count() == 0)
        return;
    const QString timesNewRoman = QStringLiteral("Times New Roman");
    Add(systemFonts_->DoesExist(timesNewRoman) ? timesNewRoman : systemFonts_->Item(1)->FontName());
}

RtfFontTable::Entry RtfFontTable::Item(int32_t Position) const
{
    if (Entry entry = list_.at(Position))
        return entry;
    throw AutomationError(9, QStringLiteral("winRTFFonts.Item"));
}

RtfFontTable::Entry RtfFontTable::Item(const QString& FontName) const
{
    if (Entry entry = list_.find(FontName))
        return entry;
    throw AutomationError(5, QStringLiteral("winRTFFonts.Item"));
}

} // namespace quireline
