#pragma once
#include <QByteArray>
#include <QRawFont>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace quireline {

/// A TrueType face read from its tables, from which small font files holding only some of its
/// glyphs are built for embedding in a PDF file.
///
/// A subset renumbers the glyphs it holds 0, 1, 2 ... in the order given and maps the one-byte
/// codes a PDF page shows to them through its own character map, so a page names each glyph
/// with one byte.
class TrueTypeSubset {
public:
    explicit TrueTypeSubset(const QRawFont& font);

    /// Whether the face has TrueType outlines that can be subset (not CFF or bitmap glyphs).
    bool isValid() const { return valid_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int glyphCount() const { return glyphCount_; }
    /// The advance of a glyph in thousandths of the em.
    double advance(uint32_t glyph) const;
    /// The glyphs a composite glyph is built from (and theirs, and so on), not the glyph itself.
    std::vector<uint32_t> components(uint32_t glyph) const;

    /// Descriptor facts, in thousandths of the em.
    QRectF boundingBox() const { return box_; }
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double capHeight() const { return capHeight_; }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }

    /// A font file with `glyphs` (glyph numbers of this face; the first should be 0, the
    /// missing glyph) as its glyphs 0 .. n-1, every composite's parts among them, and a
    /// character map from byte `c` to glyph `codeToGlyph[c]`. At most 256 glyphs.
    QByteArray build(const std::vector<uint32_t>& glyphs, const std::vector<uint16_t>& codeToGlyph) const;

private:
    QByteArray glyphData(uint32_t glyph) const;

    bool valid_ = false;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int horizontalMetrics_ = 0;
    bool longOffsets_ = false;
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_, post_, os2_, cvt_, fpgm_, prep_;
    QRectF box_;
    double ascent_ = 800;
    double descent_ = -200;
    double capHeight_ = 700;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
};

} // namespace quireline
