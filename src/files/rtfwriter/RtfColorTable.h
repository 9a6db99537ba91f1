#pragma once
#include "files/rtfwriter/RtfKeyedList.h"
#include "files/rtfwriter/RtfColor.h"

namespace quireline {

/// A document's colour table: colours in order of addition with their indexes 1, 2, ...,
/// keyed by name (any case) where they have one.
class RtfColorTable {
public:
    using Entry = std::shared_ptr<RtfColor>;

    /// A table that starts with "black" (see Clear).
    RtfColorTable();

    /// The entry of that name when ColorName is not empty and present; else a new entry with
    /// the value, the name and the next index.
    Entry Add(int32_t Value, const QString& ColorName = QString());
    /// Empties the table and adds the value 0 under the name "black", as index 1.
    void Clear();
    bool DoesExist(const QString& ColorName) const { return list_.contains(ColorName); }
    /// By position from 1; raises error 9 when there is none.
    Entry Item(int32_t Position) const;
    /// By name; raises error 5 when there is none.
    Entry Item(const QString& ColorName) const;
    int32_t Count() const { return list_.count(); }
    /// Removes an entry, except one named "Automatic"; the others keep their indexes, and
    /// later colours never reuse one. False when nothing was removed.
    bool Remove(int32_t Position);
    bool Remove(const QString& ColorName);
    RtfKeyedList<RtfColor>::const_iterator begin() const { return list_.begin(); }
    RtfKeyedList<RtfColor>::const_iterator end() const { return list_.end(); }

private:
    RtfKeyedList<RtfColor> list_;
    int32_t nextIndex_ = 1;
};

} // namespace quireline
