#pragma once
#include "files/rtfwriter/RtfKeyedList.h"
#include "files/rtfwriter/RtfFont.h"

namespace quireline {

class SystemFontList;

/// The system's font entries keyed by name, for asking whether a font is installed.
class InstalledFontList {
public:
    using Entry = std::shared_ptr<RtfFont>;

    InstalledFontList() = default;
    /// Holds every font of the system list (the same entries).
    explicit InstalledFontList(const SystemFontList& systemFonts);

    bool IsInstalled(const QString& FontName) const { return list_.contains(FontName); }
    /// By position from 1; raises error 9 when there is none.
    Entry Item(int32_t Position) const;
    /// By name; raises error 5 when there is none.
    Entry Item(const QString& FontName) const;
    int32_t Count() const { return list_.count(); }
    RtfKeyedList<RtfFont>::const_iterator begin() const { return list_.begin(); }
    RtfKeyedList<RtfFont>::const_iterator end() const { return list_.end(); }

private:
    RtfKeyedList<RtfFont> list_;
};

} // namespace quireline
