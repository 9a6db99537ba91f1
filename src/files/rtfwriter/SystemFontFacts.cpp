/*
 * Derives the RTF font-table facts of an installed family (family name such as "Roman" or "Swiss",
 * pitch, character set number and script name) from three inputs: the bytes of its "OS/2" table,
 * Qt's fixed-pitch flag and the writing systems Qt reports. of() gathers those inputs through
 * QRawFont and QFontDatabase, hands them to fromTables(), and keeps the result per family name in
 * a process-wide cache guarded by a mutex. faceName() strips the bracketed suffix Qt adds to
 * family names.
 */
#include "files/rtfwriter/SystemFontFacts.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <mutex>

namespace quireline {

namespace {
// Offsets in the "OS/2" table.
constexpr int kFamilyClass = 30;    // high byte of sFamilyClass
constexpr int kPanose = 32;         // ten PANOSE bytes
// A table shorter than 42 bytes cannot hold the ten PANOSE bytes, so fromTables() then reads every
// value as zero.
constexpr int kOs2MinimumSize = kPanose + 10;

// Pairs a Qt writing system with its RTF charset number and script name; the order of kScripts
// decides which one wins for a font with several of them.
struct Script {
    QFontDatabase::WritingSystem system;
    int32_t charset;
    const char* name;
};
// The character sets that RTF readers know, for fonts without Latin letters.
constexpr Script kScripts[] = {
    {QFontDatabase::Greek, 161, "Greek"},
    {QFontDatabase::Cyrillic, 204, "Cyrillic"},
    {QFontDatabase::Hebrew, 177, "Hebrew"},
    {QFontDatabase::Arabic, 178, "Arabic"},
    {QFontDatabase::Vietnamese, 163, "Vietnamese"},
    {QFontDatabase::Thai, 222, "Thai"},
    {QFontDatabase::Japanese, 128, "Japanese"},
    {QFontDatabase::Korean, 129, "Hangul"},
    {QFontDatabase::SimplifiedChinese, 134, "GB2312"},
    {QFontDatabase::TraditionalChinese, 136, "Big5"},
};

// Used only when the PANOSE bytes decide nothing; for example class 8 gives "Swiss", while 0, 6 or
// 11 give "Dont Care".
QString familyFromClass(int familyClass)
{
    switch (familyClass) {
    case 1: case 2: case 3: case 4: case 5: case 7:  // the serif classes
        return QStringLiteral("Roman");
    case 8:
        return QStringLiteral("Swiss");
    case 9: case 12:  // ornamental, symbolic
        return QStringLiteral("Decorative");
    case 10:
        return QStringLiteral("Script");
    default:
        return QStringLiteral("Dont Care");
    }
}
} // namespace

SystemFontFacts SystemFontFacts::fromTables(bool fixedPitch, const QByteArray& os2,
                                            const QList<QFontDatabase::WritingSystem>& writingSystems)
{
    SystemFontFacts facts;
    int familyClass = 0;
    int panoseFamily = 0, serifStyle = 0, proportion = 0;
    // An empty or short table, as when QRawFont is invalid, leaves all four at zero: the family
    // then comes from class 0 ("Dont Care") and the pitch is 2 unless Qt reports fixed pitch.
    if (os2.size() >= kOs2MinimumSize) {
        familyClass = uchar(os2[kFamilyClass]);
        panoseFamily = uchar(os2[kPanose]);
        serifStyle = uchar(os2[kPanose + 1]);
        proportion = uchar(os2[kPanose + 3]);
    }
    const bool textFamily = panoseFamily == 2;
    const bool monospaced = fixedPitch || (textFamily && proportion == 9);
    facts.pitch = monospaced ? 1 : 2;

    // The order of the tests matters: monospacing is checked first, so a text font with proportion
    // 9 and serif style 12 becomes "Modern", not "Swiss".
    if (monospaced)
        facts.familyName = QStringLiteral("Modern");
    else if (textFamily && serifStyle >= 11 && serifStyle <= 13)  // the sans-serif styles
        facts.familyName = QStringLiteral("Swiss");
    else if (textFamily && serifStyle >= 2 && serifStyle <= 10)
        facts.familyName = QStringLiteral("Roman");
    else if (panoseFamily == 3)
        facts.familyName = QStringLiteral("Script");
    else if (panoseFamily == 4 || panoseFamily == 5)
        facts.familyName = QStringLiteral("Decorative");
    else
        facts.familyName = familyFromClass(familyClass);

    // Symbol fonts keep their own encoding; any font with Latin letters reads Windows-1252.
    if (writingSystems.contains(QFontDatabase::Symbol) || familyClass == 12 || panoseFamily == 5) {
        // Symbol is tested before Latin, so a symbol font that also reports Latin still gets
        // charset 2.
        facts.charset = 2;
        facts.script = QStringLiteral("Symbol");
    } else if (writingSystems.contains(QFontDatabase::Latin)) {
        facts.charset = 0;
        facts.script = QStringLiteral("Western");
    } else {
        // Charset 1 "Default" remains when no kScripts entry matches; otherwise the first match in
        // table order wins, e.g. a font with Japanese and SimplifiedChinese gets 128 "Japanese".
        facts.charset = 1;
        facts.script = QStringLiteral("Default");
        for (const Script& s : kScripts) {
            if (writingSystems.contains(s.system)) {
                facts.charset = s.charset;
                facts.script = QLatin1String(s.name);
                break;
            }
        }
    }
    return facts;
}

SystemFontFacts SystemFontFacts::of(const QString& family)
{
    // Function-local statics: one cache for all threads for the whole process.
    static std::mutex mutex;
    static QHash<QString, SystemFontFacts> known;
    {
        // The lock covers only the lookup; the font is read unlocked, so two threads may compute
        // the same family and the later insert overwrites it with equal facts.
        const std::lock_guard lock(mutex);
        const auto it = known.constFind(family);
        if (it != known.constEnd())
            return *it;
    }
    QFont font(family);
    // Without font merging Qt does not pull in other fonts, so QRawFont reads this family's own
    // tables.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    const SystemFontFacts facts = fromTables(QFontDatabase::isFixedPitch(family),
                                             raw.isValid() ? raw.fontTable("OS/2") : QByteArray(),
                                             QFontDatabase::writingSystems(family));
    const std::lock_guard lock(mutex);
    known.insert(family, facts);
    return facts;
}

QString SystemFontFacts::faceName(const QString& family)
{
    QString name = family.trimmed();
    // Only a trailing "[...]" is cut: "C059 [urw]" gives "C059", and "Foo [a] b" stays whole.
    if (name.endsWith(u']')) {
        const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
        // open > 0 keeps a name that starts with " [" (after trimming that cannot occur) or has no
        // " [" at all, as with "[x]".
        if (open > 0)
            name.truncate(open);
    }
    // The second trim removes extra spaces left before the bracket, e.g. "Foo  [urw]" → "Foo".
    return name.trimmed();
}

} // namespace quireline
