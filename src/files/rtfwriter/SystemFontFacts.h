#pragma once
#include <QByteArray>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <cstdint>

namespace quireline {

/// What an RTF font table says about an installed font family: its family class, pitch and
/// character set, read from the font's own tables through Qt's font database.
struct SystemFontFacts {
    QString familyName = QStringLiteral("Dont Care");  ///< "Roman", "Swiss", "Modern", ...
    int16_t pitch = 2;                                 ///< 1 fixed, 2 variable
    int32_t charset = 0;                               ///< RTF \fcharset number
    QString script = QStringLiteral("Western");

    /// The facts of an installed family (remembered per family for the process); needs a
    /// QGuiApplication.
    static SystemFontFacts of(const QString& family);
    /// The facts from what the font reports: whether it is fixed-pitch, its "OS/2" table
    /// (family class and PANOSE numbers; may be empty) and its writing systems.
    static SystemFontFacts fromTables(bool fixedPitch, const QByteArray& os2,
                                      const QList<QFontDatabase::WritingSystem>& writingSystems);
    /// The family name without the foundry Qt appends to tell equal names apart
    /// ("C059 [urw]" gives "C059").
    static QString faceName(const QString& family);
};

} // namespace quireline
