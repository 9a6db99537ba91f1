#include "files/rtfreader/RtfCharacterProperties.h"

#include "files/rtfreader/RtfColorTable.h"
#include "files/rtfreader/RtfFontTable.h"
#include "rendering/FontCatalog.h"

namespace quireline {

QTextCharFormat RtfCharacterProperties::format(const RtfFontTable& fonts, const RtfColorTable& colors,
                                               int defaultFont) const
{
    const RtfFontTable::Font* entry = fonts.find(fontNumber(defaultFont));
    FontSpec face;
    face.name = entry ? entry->layoutFace : QStringLiteral("Times New Roman");
    face.size = float(std::clamp(halfPoints, 2, 3276)) / 2.0f;
    face.bold = bold;
    face.italic = italic;
    face.underline = underline;
    face.strikeout = strikeout;
    QTextCharFormat f;
    f.setFont(FontCatalog::twipsFont(face));
    if (const QColor c = colors.color(color); c.isValid())
        f.setForeground(c);
    else
        f.setForeground(Qt::black);
    if (const QColor c = colors.color(highlight ? highlight : background); c.isValid())
        f.setBackground(c);
    if (position == Position::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (position == Position::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (capitals == Capitals::All)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (capitals == Capitals::Small)
        f.setFontCapitalization(QFont::SmallCaps);
    return f;
}

} // namespace quireline
