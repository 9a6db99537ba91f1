/*
 * Holds the character formatting an RTF group has reached and turns it into a Qt character format.
 * apply changes one property per recognised keyword and returns false for any other keyword,
 * leaving it untouched. format looks up the font in the document's font table and sizes it from
 * half points, then resolves colour indexes through the document's colour table.
 */
#include "files/rtfreader/RtfCharacterProperties.h"

#include "files/rtfreader/RtfDocumentColors.h"
#include "files/rtfreader/RtfDocumentFonts.h"
#include "fonts/FontCatalog.h"

namespace quireline {

namespace {
// Twips: 1,584 points at 20 twips each.
constexpr int maxSpacing = 31680;  // 1,584 points, the widest a word processor spaces letters
}

bool RtfCharacterProperties::apply(RtfKeyword k, const RtfToken& t)
{
    switch (k) {
    case RtfKeyword::plain:
        *this = RtfCharacterProperties();
        break;
    case RtfKeyword::b:
        bold = t.toggle();
        break;
    case RtfKeyword::i:
        italic = t.toggle();
        break;
    case RtfKeyword::ul:
    case RtfKeyword::ulw:
    case RtfKeyword::uld:
    case RtfKeyword::uldb:
    case RtfKeyword::uldash:
    case RtfKeyword::uldashd:
    case RtfKeyword::uldashdd:
    case RtfKeyword::ulth:
    case RtfKeyword::ulwave:
    case RtfKeyword::ulhwave:
    case RtfKeyword::ululdbwave:
    case RtfKeyword::ulthd:
    case RtfKeyword::ulthdash:
    case RtfKeyword::ulldash:
    case RtfKeyword::ulthldash:
    case RtfKeyword::ulthdashd:
    case RtfKeyword::ulthdashdd:
        // Every underline style becomes the same single on/off underline.
        underline = t.toggle();
        break;
    case RtfKeyword::ulnone:
        underline = false;
        break;
    case RtfKeyword::strike:
    case RtfKeyword::striked:
        strikeout = t.toggle();
        break;
    case RtfKeyword::fs:
        // Without a positive parameter, the size returns to 24 half points (12 pt). Otherwise it
        // is clamped to 2..3276; for example, \fs25 gives 12.5 pt.
        halfPoints = t.hasParameter && t.parameter > 0 ? std::clamp(t.parameter, 2, 3276) : 24;
        break;
    case RtfKeyword::f:
        // A negative or missing font number leaves the font as it was.
        if (t.hasParameter && t.parameter >= 0)
            font = t.parameter;
        break;
    case RtfKeyword::cf:
        // Negative colour indexes become 0.
        color = std::max(t.parameter, 0);
        break;
    case RtfKeyword::highlight:
        highlight = std::max(t.parameter, 0);
        break;
    case RtfKeyword::cb:
    case RtfKeyword::chcbpat:
        background = std::max(t.parameter, 0);
        break;
    case RtfKeyword::super:
        position = Position::Super;
        break;
    case RtfKeyword::sub:
        position = Position::Sub;
        break;
    case RtfKeyword::nosupersub:
        position = Position::Normal;
        break;
    case RtfKeyword::caps:
        // Capitals and small capitals share one field, so turning either off clears both.
        capitals = t.toggle() ? Capitals::All : Capitals::None;
        break;
    case RtfKeyword::scaps:
        capitals = t.toggle() ? Capitals::Small : Capitals::None;
        break;
    case RtfKeyword::v:
        hidden = t.toggle();
        break;
    case RtfKeyword::expnd:  // quarter points
        // \expnd counts quarter points of 5 twips each. Clamping before multiplying keeps the
        // result within ±maxSpacing; for example, \expnd4 gives 20 twips (1 pt).
        spacing = std::clamp(t.parameter, -maxSpacing / 5, maxSpacing / 5) * 5;
        break;
    case RtfKeyword::expndtw:
        // \expndtw is already in twips.
        spacing = std::clamp(t.parameter, -maxSpacing, maxSpacing);
        break;
    default:
        return false;
    }
    return true;
}

QTextCharFormat RtfCharacterProperties::format(const RtfDocumentFonts& fonts, const RtfDocumentColors& colors,
                                               int defaultFont) const
{
    const RtfDocumentFonts::Font* entry = fonts.find(fontNumber(defaultFont));
    FontSpec face;
    // A font number the table lacks is set in Times New Roman.
    face.name = entry ? entry->layoutFace : QStringLiteral("Times New Roman");
    // Half points to points, clamped again: 24 gives 12 pt.
    face.size = float(std::clamp(halfPoints, 2, 3276)) / 2.0f;
    face.bold = bold;
    face.italic = italic;
    face.underline = underline;
    face.strikeout = strikeout;
    QTextCharFormat f;
    f.setFont(FontCatalog::twipsFont(face));
    // A colour index the table cannot resolve gives black text.
    if (const QColor c = colors.color(color); c.isValid())
        f.setForeground(c);
    else
        f.setForeground(Qt::black);
    // A nonzero highlight wins over the background index; when neither resolves, no background is
    // set.
    if (const QColor c = colors.color(highlight ? highlight : background); c.isValid())
        f.setBackground(c);
    if (position == Position::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (position == Position::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (spacing != 0) {  // the text's fonts are twips fonts: a pixel is a twip
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(spacing);
    }
    // All capitals and small capitals are left to Qt's font capitalization.
    if (capitals == Capitals::All)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (capitals == Capitals::Small)
        f.setFontCapitalization(QFont::SmallCaps);
    return f;
}

} // namespace quireline
