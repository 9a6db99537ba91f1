/*
 * Keeps the named styles in a KeyedCollection keyed by the upper-cased name, so AddStyle, find and
 * GetStyle match a name in any case. AddStyle overwrites a style of the same key where it stands,
 * so each style keeps the list position it first got. GetStyle and GetAllStyles turn the list into
 * texts.
 */
#include "model/StyleList.h"

#include <QLocale>
#include <charconv>

namespace quireline {

namespace {
// Upper-casing makes "normal" and "NORMAL" one key; the stored sStyle keeps the spelling the last
// AddStyle gave.
QString key(const QString& name)
{
    return name.toUpper();
}

QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

StyleList::StyleList() = default;

QList<TextStyle> StyleList::defaults()
{
    const QString serif = QStringLiteral("Times New Roman");
    const QString sans = QStringLiteral("Arial");
    return {
        {QStringLiteral("Normal"), serif, 10, false, false, false, 0, 0xFFFFFF},
        {QStringLiteral("Heading1"), sans, 14, true, true, false, 0, 0xFFFFFF},
        {QStringLiteral("Heading2"), sans, 12, true, false, true, 0, 0xFFFFFF},
        {QStringLiteral("Heading3"), sans, 12, false, true, false, 0, 0xFFFFFF},
        {QStringLiteral("Heading4"), sans, 12, true, false, true, 0, 0xFFFFFF},
        {QStringLiteral("Heading5"), sans, 11, true, true, false, 0, 0xFFFFFF},
    };
}

void StyleList::AddStyle(const TextStyle& style)
{
    // Replacing in place rather than appending keeps the style at its first position in
    // GetAllStyles.
    if (TextStyle* existing = styles_.find(key(style.sStyle))) {
        *existing = style;
        return;
    }
    styles_.Add(style, key(style.sStyle));
}

const TextStyle* StyleList::find(const QString& name) const
{
    return styles_.find(key(name));
}

QString StyleList::GetStyle(const QString& name) const
{
    const TextStyle* s = find(name);
    if (!s)
        return QStringLiteral("Non existing style : ") + name;
    // The size with only the digits it needs (10, 10.5), in the user's decimal separator.
    char digits[32];
    // std::to_chars with no format writes the shortest text that reads back as the same float: 10
    // gives "10", 10.5 gives "10.5".
    const auto end = std::to_chars(digits, digits + sizeof digits, s->dFontSize).ptr;
    QString size = QString::fromLatin1(digits, end - digits);
    // Only the '.' that to_chars wrote is swapped: "10.5" becomes "10,5" where the locale uses a
    // comma.
    size.replace(u'.', QLocale().decimalPoint());
    return QStringLiteral("Style: %1,Font: %2,Size: %3,Bold: %4,Underline: %5,Italic: %6,Fore: %7,Back: %8")
        .arg(s->sStyle, s->sFontName, size, flag(s->bFontBold), flag(s->bFontUnderline), flag(s->bFontItalic))
        .arg(s->nForeColor)
        .arg(s->nBackColor);
}

QString StyleList::GetAllStyles() const
{
    QStringList names;
    // Positions in styles_ run from 1 to Count.
    for (int32_t i = 1; i <= styles_.Count(); ++i)
        names << styles_.at(i).sStyle;
    return names.join(QStringLiteral(" / "));
}

} // namespace quireline
