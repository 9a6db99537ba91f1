/*
 * Fills a face-keyed list of RtfFont entries from Qt's font database. GetSystemFonts() walks the
 * public families first, then Qt's substitution names. For each it asks SystemFontFacts for the
 * family's facts and passes them to AddFont(). AddFont() keeps the first entry per face and gives
 * it an RTF id. Item() returns entries by position or face name and raises an automation error
 * when none exists.
 */
#include "files/rtfwriter/SystemFontList.h"

#include "files/rtfwriter/SystemFontFacts.h"

#include <quireline/AutomationError.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QThread>

namespace quireline {

void SystemFontList::GetSystemFonts()
{
    // AddFont() calls processEvents(), which can dispatch code that calls GetSystemFonts() again;
    // enumerating_ makes such a nested call return at once.
    if (enumerating_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    enumerating_ = true;
    // Done resets enumerating_ on every way out, including exceptions thrown from of() or
    // AddFont().
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{enumerating_};

    const auto report = [this](const QString& face, const QString& family) {
        const SystemFontFacts facts = SystemFontFacts::of(family);
        AddFont(face, facts.familyName, facts.pitch, QStringLiteral("Regular"), facts.script, facts.charset, false);
    };
    QHash<QString, QString> familyOfFace;  // case-folded face name -> Qt's family name
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const QString face = SystemFontFacts::faceName(family);
        // Families that fold to the same face overwrite each other here, so the last one is kept
        // for substitution, while AddFont() keeps only the first report of that face.
        familyOfFace.insert(face.toCaseFolded(), family);
        report(face, family);
    }
    // Names that stand for an installed family (the metric-compatible faces, for instance).
    const QStringList substituted = QFont::substitutions();
    // Substitution names come after the installed families, so a name that is itself installed
    // keeps its own facts and AddFont() drops the later report.
    for (const QString& name : substituted) {
        const QStringList substitutes = QFont::substitutes(name);
        for (const QString& substitute : substitutes) {
            // Substitutes are tried in Qt's order, and the first whose face is installed supplies
            // the facts; e.g. "Arial" substituted by "Liberation Sans" is listed as "Arial" with
            // Liberation Sans's facts.
            const QString family = familyOfFace.value(SystemFontFacts::faceName(substitute).toCaseFolded());
            if (!family.isEmpty()) {
                report(name, family);
                break;
            }
        }
    }
}

SystemFontList::Entry SystemFontList::Item(int32_t Position) const
{
    // list_.at() yields an empty pointer for a position out of range, which becomes error 9.
    if (Entry entry = list_.at(Position))
        return entry;
    throw AutomationError(9, QStringLiteral("winRTFSystemFonts.Item"));
}

SystemFontList::Entry SystemFontList::Item(const QString& FaceName) const
{
    if (Entry entry = list_.find(FaceName))
        return entry;
    throw AutomationError(5, QStringLiteral("winRTFSystemFonts.Item"));
}

void SystemFontList::AddFont(const QString& FaceName, const QString& FamilyName, int16_t Pitch,
                                const QString& Style, const QString& Script, int32_t Charset, bool PrinterFont)
{
    // Enumerating can take a while on a machine with many fonts: keep windows drawn.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
    const QString face = FaceName.trimmed();
    // The face is trimmed before the duplicate test, so " Arial" and "Arial" count as one face.
    if (face.isEmpty() || list_.contains(face))
        return;
    auto font = std::make_shared<RtfFont>();
    font->setFontName(face);
    font->setSize(10);
    font->setFontFamily(FamilyName);
    font->setPitch(Pitch);
    font->setCharset(Charset);
    // The id is taken from the count before appending: the first font gets "f0", the second "f1".
    font->rtfId_ = QStringLiteral("f%1").arg(list_.count());
    list_.append(face, std::move(font));
}

} // namespace quireline
