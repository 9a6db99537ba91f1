#pragma once
#include "files/pdfwriter/TrueTypeSubset.h"

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quireline {

class PdfObjectWriter;

/// The fonts of a PDF file. Each face used is embedded as a few small subset fonts of up to 255
/// glyphs, so a page names a glyph with one byte; each subset carries a map from its codes to
/// the text they stand for, so the file stays searchable.
class PdfFontSet {
public:
    PdfFontSet();
    ~PdfFontSet();

    /// Where a glyph lives: the subset font (its resource number) and the byte that shows it.
    struct GlyphCode {
        int32_t font = -1;
        uint8_t code = 0;
        double advance = 0;  // thousandths of the em
    };

    /// Whether glyphs of this face can be embedded (it has TrueType outlines).
    bool canEmbed(const QRawFont& face);
    /// The code of `glyph` of `face`, given a place in a subset on first use. `text` is what the
    /// glyph shows (empty when it is not known); a glyph keeps the first text it was given.
    GlyphCode code(const QRawFont& face, uint32_t glyph, QStringView text, PdfObjectWriter& writer);

    /// What each glyph of a run of `text` in `face` stands for, as the face's character map
    /// gives it: true when every glyph is one character of the text (most text); otherwise the
    /// glyphs made from several characters or changed by shaping are left empty.
    static bool glyphCharacters(const QString& text, const QRawFont& face, const QList<quint32>& glyphs,
                                std::vector<QStringView>& shows);
    /// The character the face's own character map gives this glyph (such as a joined form of
    /// an Arabic letter), or nothing.
    QStringView characterOf(const QRawFont& face, uint32_t glyph);

    /// Writes every subset font; the page resources then name them by resourceEntries().
    void writeFonts(PdfObjectWriter& writer);
    /// "/F1 12 0 R/F2 15 0 R..." for the /Font dictionary of the page resources.
    QByteArray resourceEntries() const;

private:
    struct Subset;
    struct Face;
    Face* faceOf(const QRawFont& face);
    static QByteArray faceKey(const QRawFont& face);

    QHash<QByteArray, std::shared_ptr<Face>> faces_;
    std::vector<Subset*> subsets_;  // by resource number; owned by their faces
    QHash<QRawFont, Face*> byRawFont_;  // each size of a face is a raw font of its own
    QRawFont lastFont_;                 // most glyphs come from the face of the glyph before
    Face* lastFace_ = nullptr;
};

} // namespace quireline
