/*
 * Decides, per font and per character, whether a line can be placed from the face's character map
 * and advances alone, and places such lines. The constructor rules out the whole font for spacing,
 * capitals or decorations, or for substitution and kerning features found in its GSUB, GPOS and
 * kern tables. place looks up each UTF-16 unit through character(). character() caches the verdict
 * of examine in 256-entry blocks, each allocated on first use. examine first filters by Unicode
 * script, category and direction, then compares the face's glyph and advance with a one-character
 * QTextLayout; only an exact match is marked plain.
 */
#include "files/pdfwriter/PlainLineGlyphs.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtEndian>
#include <cmath>

namespace quireline {

namespace {

/// The feature tags of a GSUB or GPOS table.
std::vector<QByteArray> featureTags(const QByteArray& table)
{
    std::vector<QByteArray> tags;
    const auto u16 = [&table](qsizetype at) -> int {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
    };
    // u16 gives -1 past the end, so a table shorter than eight bytes, or a zero FeatureList
    // offset, yields no tags; a count of -1 skips the loop.
    const int list = u16(6);
    if (list <= 0)
        return tags;
    const int count = u16(list);
    for (int i = 0; i < count; ++i) {
        // Each feature record is six bytes, a four-byte tag and then an offset, after the two-byte
        // count; for example, record 2 of a list at 10 starts at 10 + 2 + 12 = 24.
        const qsizetype at = list + 2 + qsizetype(i) * 6;
        // A truncated list stops at its last whole tag.
        if (at + 4 > table.size())
            break;
        tags.push_back(table.mid(at, 4));
    }
    return tags;
}

// True on the first tag equal to any wanted one.
bool hasAnyFeature(const QByteArray& table, std::initializer_list<const char*> wanted)
{
    for (const QByteArray& tag : featureTags(table))
        for (const char* w : wanted)
            if (tag == w)
                return true;
    return false;
}

} // namespace

PlainLineGlyphs::PlainLineGlyphs(const QFont& font, QPaintDevice* device)
    : font_(font), device_(device), face_(QRawFont::fromFont(font))
{
    // Spacing, capitals and turned-off hinting aside, the font must draw its characters as its
    // face maps them.
    usable_ = face_.isValid() && font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
              font.capitalization() == QFont::MixedCase && !font.underline() && !font.strikeOut() &&
              !font.overline() && !faceReordersGlyphs();
}

PlainLineGlyphs::~PlainLineGlyphs() = default;

bool PlainLineGlyphs::faceReordersGlyphs() const
{
    // Features a layout applies by default that join or change glyphs by their neighbours; a
    // single character's layout cannot show them, so such a face always takes the full layout.
    if (hasAnyFeature(face_.fontTable("GSUB"), {"liga", "clig", "calt", "rlig", "rclt"}))
        return true;
    // Kerning matters only while the font asks for it; then a GPOS kern or dist feature, or an old
    // kern table, rules the face out.
    if (font_.kerning() && (hasAnyFeature(face_.fontTable("GPOS"), {"kern", "dist"}) || !face_.fontTable("kern").isEmpty()))
        return true;
    return false;
}

bool PlainLineGlyphs::mayBePlain(char16_t c)
{
    // Controls (C0, DEL and C1), the soft hyphen and surrogate halves are never plain, so a
    // supplementary character, which arrives as two surrogates, always takes the full layout.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || QChar::isSurrogate(c))
        return false;
    // Printable ASCII needs no further checks.
    if (c < 0x7F)
        return true;
    // Beyond ASCII: letters, digits, punctuation and symbols of left-to-right scripts that are
    // drawn letter by letter.
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        break;
    default:
        return false;
    }
    // Even within those scripts, marks, line and paragraph separators, controls, format,
    // private-use and unassigned characters are excluded.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    // Only left-to-right and neutral classes pass: European numbers with their separators and
    // terminators, common separators, other neutrals and white space. Right-to-left, Arabic and
    // embedding classes fail.
    switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        return true;
    default:
        return false;
    }
}

PlainLineGlyphs::Character PlainLineGlyphs::examine(char16_t c) const
{
    // Every early return below leaves NeedsLayout, and character() caches it, so a failed check is
    // never retried.
    Character result;
    result.state = Character::NeedsLayout;
    if (!mayBePlain(c))
        return result;
    const QChar ch(c);
    quint32 glyph = 0;
    int count = 1;
    // A count other than one, or glyph 0, means the face cannot map this character by itself.
    if (!face_.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1 || glyph == 0)
        return result;  // the face lacks it: a fallback font draws it
    const QList<QPointF> advances = face_.advancesForGlyphIndexes(QList<quint32>{glyph});
    if (advances.size() != 1)
        return result;

    // The character laid out alone as the full layout does it.
    QTextLayout layout(QString(ch), font_, device_);
    // No wrapping and a forced left-to-right direction, so the single character forms one line in
    // the direction place assumes.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return result;
    }
    // One column holds the single character.
    line.setNumColumns(1);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A second run, or a run in another raw font, means the layout split the character or drew it
    // in another face.
    if (runs.size() != 1 || runs.front().rawFont() != face_)
        return result;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    // The layout must show the very glyph from the character map, at pen position 0.
    if (glyphs.size() != 1 || glyphs.front() != glyph || positions.size() != 1 || positions.front().x() != 0)
        return result;
    // The doubles are compared exactly: any difference between the layout's advance and the table
    // advance sends the character to the full layout.
    if (line.horizontalAdvance() != advances.front().x())
        return result;
    result.state = Character::Plain;
    result.glyph = glyph;
    result.advance = advances.front().x();
    return result;
}

const PlainLineGlyphs::Character& PlainLineGlyphs::character(char16_t c)
{
    // The high byte picks a block and the low byte an entry; for example, U+00E9 is entry 0xE9 of
    // block 0. So 256 blocks of 256 cover every UTF-16 unit.
    std::unique_ptr<Block>& block = blocks_[c >> 8];
    if (!block)
        block = std::make_unique<Block>();
    Character& entry = (*block)[c & 0xFF];
    // Each entry is examined once and keeps its verdict for the life of this object. Blocks are
    // never freed, so the returned reference stays valid.
    if (entry.state == Character::Unknown)
        entry = examine(c);
    return entry;
}

bool PlainLineGlyphs::place(QStringView text, std::vector<quint32>& glyphs, std::vector<double>& x)
{
    if (!usable_)
        return false;
    glyphs.resize(size_t(text.size()));
    x.resize(size_t(text.size()));
    // Each glyph starts where the previous one's advance ends: advances 5 and 6 give x values 0
    // and 5, with the pen at 11.
    double pen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Character& entry = character(text[i].unicode());
        // One character that needs the layout sends the whole line there.
        if (entry.state != Character::Plain)
            return false;
        glyphs[size_t(i)] = entry.glyph;
        x[size_t(i)] = pen;
        pen += entry.advance;
    }
    return true;
}

} // namespace quireline
