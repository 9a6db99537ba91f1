#pragma once
#include "files/rtfwriter/RtfKeyedList.h"
#include "files/rtfwriter/RtfFont.h"

namespace quireline {

class SystemFontList;

/// A document's font table: fonts keyed by name (any case), in order of addition, each with
/// its id "f0", "f1", ... Only fonts the system has can be added.
class RtfFontTable {
public:
    using Entry = std::shared_ptr<RtfFont>;

    /// A table that starts with its default font (see Clear).
    explicit RtfFontTable(std::shared_ptr<const SystemFontList> systemFonts);

    /// The entry of that name, unchanged, when there is one; else a new entry with the system
    /// font's family, pitch and character set, the size and styles given and the next id; null
    /// (nothing added) when the system has no such font.
    Entry Add(const QString& FontName, float Size = 10, bool Bold = false, bool Underline = false,
              bool Italic = false);
    /// Empties the table and adds the default font: "Times New Roman" when the system has it,
    /// else the system's first font, at 10 points without styles, as f0.
    void Clear();
    bool DoesExist(const QString& FontName) const { return list_.contains(FontName); }
    /// By position from 1; raises error 9 when there is none.
    Entry Item(int32_t Position) const;
    /// By name; raises error 5 when there is none.
    Entry Item(const QString& FontName) const;
    int32_t Count() const { return list_.count(); }
    /// Removes an entry; the others keep their ids, and later fonts never reuse one. False
    /// when there is no such entry.
    bool Remove(int32_t Position) { return list_.removeAt(Position); }
    bool Remove(const QString& FontName) { return list_.remove(FontName); }
    RtfKeyedList<RtfFont>::const_iterator begin() const { return list_.begin(); }
    RtfKeyedList<RtfFont>::const_iterator end() const { return list_.end(); }

private:
    std::shared_ptr<const SystemFontList> systemFonts_;
    RtfKeyedList<RtfFont> list_;
    int32_t nextId_ = 0;
};

} // namespace quireline
