#pragma once
#include "files/rtfwriter/FontEnumerationSink.h"
#include "files/rtfwriter/RtfKeyedList.h"
#include "files/rtfwriter/RtfFont.h"

namespace quireline {

/// Every font face of the system, keyed by face name (any case), in the order found.
class SystemFontList : public FontEnumerationSink {
public:
    using Entry = std::shared_ptr<RtfFont>;

    /// Adds the families of Qt's font database (fontconfig), and the names that Qt substitutes
    /// by one of them ("Arial" when it stands for an installed font). Needs a QGuiApplication;
    /// without one nothing is found. A call made while one is running returns at once.
    void GetSystemFonts();
    bool DoesExist(const QString& FaceName) const { return list_.contains(FaceName); }
    /// By position from 1; raises error 9 when there is none.
    Entry Item(int32_t Position) const;
    /// By face name; raises error 5 when there is none.
    Entry Item(const QString& FaceName) const;
    int32_t Count() const { return list_.count(); }
    RtfKeyedList<RtfFont>::const_iterator begin() const { return list_.begin(); }
    RtfKeyedList<RtfFont>::const_iterator end() const { return list_.end(); }

    bool HasFont(const QString& Name) const override { return DoesExist(Name); }
    /// Keeps the face once: a face reported again (for another character set) is ignored.
    void AddFont(const QString& FaceName, const QString& FamilyName, int16_t Pitch, const QString& Style,
                 const QString& Script, int32_t Charset, bool PrinterFont) override;

private:
    RtfKeyedList<RtfFont> list_;
    bool enumerating_ = false;
};

} // namespace quireline
