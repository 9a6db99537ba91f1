#pragma once
#include "fonts/FontSpec.h"

#include <QFont>

namespace quireline {

/// Turns record fonts into Qt fonts whose metrics do not depend on the machine.
///
/// "Times New Roman", "Arial", "Courier New", "MS Sans Serif" and "Symbol" resolve to the
/// metric-compatible Liberation 2 fonts (and Standard Symbols PS), registered with Qt's font
/// database inside any host. Characters these fonts lack (Arabic, Devanagari, Chinese,
/// Japanese, emoji ...) come from fallback fonts, in a fixed order, so every script shows and
/// is measured the same way on every machine; text the metric fonts cover never uses them.
/// A twips font has one pixel per twip (pixel size = points x 20) and no hinting or kerning,
/// so its metrics read directly in twips.
class FontCatalog {
public:
    /// The fallback families, in the order a missing character is looked for in them.
    static const QStringList& fallbackFamilies();
    /// Registers the font files and substitutions once per process; needs a QGuiApplication.
    static void ensureRegistered();
    /// The family a face name resolves to ("Liberation Serif" for "Times New Roman").
    static QString resolvedFamily(const QString& faceName);
    /// The pixel size of a point size in a twips font: twentyfold, rounded, at least 1.
    static int twipsPixelSize(float points);
    /// The font of a record, sized in twips.
    static QFont twipsFont(const FontSpec& spec);
};

} // namespace quireline
