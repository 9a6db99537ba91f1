#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// Receives the fonts of a font enumeration, one call per face and character set.
class FontEnumerationSink {
public:
    virtual ~FontEnumerationSink() = default;
    /// Whether a face of this name (any case) has been received already.
    virtual bool HasFont(const QString& Name) const = 0;
    /// One face: its name, family ("Roman", "Swiss", ...), pitch (0 default, 1 fixed,
    /// 2 variable), style, script name, character set and whether it is a printer font.
    virtual void AddFont(const QString& FaceName, const QString& FamilyName, int16_t Pitch, const QString& Style,
                         const QString& Script, int32_t Charset, bool PrinterFont) = 0;
};

} // namespace quireline
