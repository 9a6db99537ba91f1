#pragma once
#include "files/rtfwriter/RtfKeyedList.h"
#include "files/rtfwriter/winRTFFont.h"

namespace quireline {

class winRTFSystemFonts;

/// The system's font entries keyed by name, for asking whether a font is installed.
class winRTFInstalledFonts {
public:
    using Entry = std::shared_ptr<winRTFFont>;

    winRTFInstalledFonts() = default;
    /// Holds every font of the system list (the same entries).
    explicit winRTFInstalledFonts(const winRTFSystemFonts& systemFonts);

    bool IsInstalled(const QString& FontName) const { return list_.contains(FontName); }
    /// By position from 1; raises error 9 when there is none.
    Entry Item(int32_t Position) const;
    /// By name; raises error 5 when there is none.
    Entry Item(const QString& FontName) const;
    int32_t Count() const { return list_.count(); }
    RtfKeyedList<winRTFFont>::const_iterator begin() const { return list_.begin(); }
    RtfKeyedList<winRTFFont>::const_iterator end() const { return list_.end(); }

private:
    RtfKeyedList<winRTFFont> list_;
};

} // namespace quireline
