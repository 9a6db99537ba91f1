#pragma once
#include <QFont>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPaintDevice;

namespace quireline {

/// The glyphs of a plain line of text straight from a face's tables, without a text layout:
/// each character is one glyph of the face's character map, the glyphs one after the other by
/// their advances. A line qualifies when every character does: no marks, nothing right to
/// left, no control or format characters, nothing the face lacks (a fallback font's), and the
/// face changes no sequence of glyphs by default (ligatures, contextual forms, kerning while
/// the font asks for it).
///
/// Each character is checked once, on first use, against Qt's own layout of it alone (glyph,
/// face and advance); a character whose layout differs takes the full layout from then on. So
/// what this gives is what the full layout gives for lines that qualify.
class PlainLineGlyphs {
public:
    /// For lines in `font` laid out on `device` (its resolution decides point sizes).
    PlainLineGlyphs(const QFont& font, QPaintDevice* device);
    ~PlainLineGlyphs();

    /// Whether any line at all can be placed this way in this font.
    bool usable() const { return usable_; }
    /// The font this is for.
    const QFont& font() const { return font_; }
    /// The face the glyphs are of.
    const QRawFont& face() const { return face_; }

    /// The glyphs of `text` and where each starts (from the start of the line, in the font's
    /// pixels); false, with the vectors in any state, when the line must be laid out in full.
    bool place(QStringView text, std::vector<quint32>& glyphs, std::vector<double>& x);

private:
    struct Character {
        enum State : uint8_t { Unknown, Plain, NeedsLayout };
        State state = Unknown;
        quint32 glyph = 0;
        double advance = 0;
    };
    using Block = std::array<Character, 256>;

    const Character& character(char16_t c);
    Character examine(char16_t c) const;
    static bool mayBePlain(char16_t c);
    bool faceReordersGlyphs() const;

    QFont font_;
    QPaintDevice* device_;
    QRawFont face_;
    bool usable_ = false;
    std::array<std::unique_ptr<Block>, 256> blocks_;
};

} // namespace quireline
