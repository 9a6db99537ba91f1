/*
 * Collects the glyphs a PDF draws into simple TrueType subsets, each with at most 256 glyphs and
 * 255 one-byte codes. writeFonts then writes each subset as a font program, descriptor, ToUnicode
 * map and font dictionary. Faces are shared by family, style name, weight and style. code hands
 * out a code per glyph, opening a new subset when the face's last one is full. Each subset's
 * object number is reserved when it is created but written only by writeFonts, so every code call
 * must come first.
 */
#include "files/pdfwriter/PdfFontSet.h"

#include "files/pdfwriter/PdfObjectWriter.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdio>

namespace quireline {

struct PdfFontSet::Subset {
    // The n of its /Fn resource name, equal to its index in subsets_.
    int32_t resource = 0;
    // Reserved when the subset is created; writeFonts writes the font dictionary into this object.
    int32_t object = 0;
    // Holds the face's glyph 0 from the start, so subset glyph 0 is always the missing glyph.
    std::vector<uint32_t> glyphs{0};             // this subset's glyph i is the face's glyphs[i]
    // Codes never handed out map to subset glyph 0.
    std::vector<uint16_t> codeToGlyph = std::vector<uint16_t>(256, 0);
    // The text each code stands for, read by the ToUnicode map; an empty text gets no entry.
    std::array<QString, 256> texts;
    std::array<double, 256> widths{};
    std::array<bool, 256> used{};
    // The number of true entries in used, at most 255 since code 0 is never handed out.
    int usedCodes = 0;
    QHash<uint32_t, uint16_t> subsetGlyph;       // the face's glyph -> this subset's

    // Glyph 0 is present from the start without an entry in subsetGlyph.
    bool hasGlyph(uint32_t glyph) const { return glyph == 0 || subsetGlyph.contains(glyph); }
};

struct PdfFontSet::Face {
    QRawFont font;
    QString postScriptName;
    std::unique_ptr<TrueTypeSubset> tables;
    std::vector<std::unique_ptr<Subset>> subsets;
    // Lets a glyph met again reuse its code instead of taking a new one.
    std::vector<GlyphCode> codes;  // by glyph; font -1 while the glyph has no code
    QHash<uint32_t, QString> characters;  // filled on first need: glyph -> lowest character
    bool charactersRead = false;
};

PdfFontSet::PdfFontSet() = default;
PdfFontSet::~PdfFontSet() = default;

// Two QRawFonts with equal family, style name, weight and style share one Face and so the same
// subsets.
QByteArray PdfFontSet::faceKey(const QRawFont& face)
{
    return (face.familyName() + QLatin1Char('\n') + face.styleName() + QLatin1Char('\n') +
            QString::number(face.weight()) + QLatin1Char('\n') + QString::number(int(face.style())))
        .toUtf8();
}

PdfFontSet::Face* PdfFontSet::faceOf(const QRawFont& font)
{
    // One-entry cache: consecutive glyphs mostly come from the same font, and this skips both hash
    // look-ups.
    if (lastFace_ && font == lastFont_)
        return lastFace_;
    if (Face* known = byRawFont_.value(font)) {
        lastFont_ = font;
        lastFace_ = known;
        return known;
    }
    const QByteArray key = faceKey(font);
    // operator[] inserts an empty pointer for a new key, which the branch below fills.
    auto& face = faces_[key];
    if (!face) {
        face = std::make_shared<Face>();
        face->font = font;
        face->tables = std::make_unique<TrueTypeSubset>(font);
        QString name = font.familyName() + QLatin1Char('-') + font.styleName();
        name.remove(QLatin1Char(' '));
        // For example family "My Face" with style "Bold" becomes MyFace-Bold; characters outside
        // printable ASCII or among the PDF delimiters become '-'.
        for (QChar& c : name)  // a PDF name: printable ASCII without delimiters
            if (c.unicode() < 0x21 || c.unicode() > 0x7E || QStringLiteral("()<>[]{}/%#").contains(c))
                c = QLatin1Char('-');
        face->postScriptName = name.isEmpty() ? QStringLiteral("Font") : name;
    }
    // Registered for this exact QRawFont even when the face was found by key, so the next look-up
    // by it skips faceKey.
    byRawFont_.insert(font, face.get());
    lastFont_ = font;
    lastFace_ = face.get();
    return lastFace_;
}

bool PdfFontSet::canEmbed(const QRawFont& face)
{
    return faceOf(face)->tables->isValid();
}

bool PdfFontSet::glyphCharacters(const QString& text, const QRawFont& face, const QList<quint32>& glyphs,
                                 std::vector<QStringView>& shows)
{
    // Every glyph's slot starts as an empty view, which a glyph with no character found keeps.
    shows.assign(size_t(glyphs.size()), QStringView());
    // Called for every item of text drawn, mostly a few words: no heap for those.
    QVarLengthArray<quint32, 128> mapped(text.size() + 1, 0);
    int count = int(mapped.size());
    if (!face.glyphIndexesForChars(text.constData(), int(text.size()), mapped.data(), &count))
        return false;
    QVarLengthArray<QStringView, 128> characters;
    characters.reserve(count);
    // Splits the text into characters, a surrogate pair counting as one, so that character i lines
    // up with mapped[i].
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters.push_back(QStringView(text).mid(i, length));
        i += length;
    }
    count = std::min<int>(count, int(characters.size()));
    // Fast path: the glyphs drawn are exactly the text's own glyphs in order, so each shows its
    // own character.
    if (glyphs.size() == count && std::equal(glyphs.begin(), glyphs.end(), mapped.begin())) {
        std::copy(characters.begin(), characters.begin() + count, shows.begin());
        return true;
    }
    // Otherwise each glyph is looked up by index; when two characters map to the same glyph, the
    // later one wins.
    QHash<quint32, QStringView> byGlyph;
    for (int i = 0; i < count; ++i)
        if (mapped[i])
            byGlyph.insert(mapped[i], characters[i]);
    bool all = true;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const auto found = byGlyph.constFind(glyphs[i]);
        if (found == byGlyph.constEnd())
            all = false;
        else
            shows[size_t(i)] = *found;
    }
    // False when any glyph got no character; the views that were found are filled in all the same.
    return all;
}

QStringView PdfFontSet::characterOf(const QRawFont& font, uint32_t glyph)
{
    Face& face = *faceOf(font);
    // Built once per face, on the first call.
    if (!face.charactersRead) {
        face.charactersRead = true;
        // The Basic Multilingual Plane, surrogates left out, in one look-up.
        QString all;
        all.reserve(0x10000);
        // Starts at U+0020, so a control character is never given as a glyph's text.
        for (char32_t c = 0x20; c < 0x10000; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                all += QChar(char16_t(c));
        std::vector<quint32> glyphs(size_t(all.size()));
        int count = int(glyphs.size());
        if (font.glyphIndexesForChars(all.constData(), int(all.size()), glyphs.data(), &count))
            for (int i = 0; i < count && i < all.size(); ++i)
                if (glyphs[size_t(i)] && !face.characters.contains(glyphs[size_t(i)]))
                    face.characters.insert(glyphs[size_t(i)], QString(all[i]));
    }
    const auto found = face.characters.constFind(glyph);
    // Empty when no character of the plane maps to the glyph.
    return found == face.characters.constEnd() ? QStringView() : QStringView(*found);
}

PdfFontSet::GlyphCode PdfFontSet::code(const QRawFont& font, uint32_t glyph, QStringView text,
                                       PdfObjectWriter& writer)
{
    Face& face = *faceOf(font);
    // A glyph already coded keeps its code; a text given now fills in that code's text only if it
    // had none.
    if (glyph < face.codes.size() && face.codes[glyph].font >= 0) {
        const GlyphCode& found = face.codes[glyph];
        Subset& subset = *subsets_[size_t(found.font)];
        if (!text.isEmpty() && subset.texts[found.code].isEmpty())
            subset.texts[found.code] = text.toString();
        return found;
    }
    // The glyph and its component glyphs, all of which must sit in the same subset.
    std::vector<uint32_t> needed{glyph};
    for (uint32_t part : face.tables->components(glyph))
        needed.push_back(part);

    // A code near the text's own when it is free keeps content streams readable.
    const auto freeCode = [&text](const Subset& s) -> int {
        // Text "A" (65) tries codes 65, 66 up to 255, then wraps to 1 through 64; any other text
        // starts the search at 1, and code 0 is never given.
        const int wanted = text.size() == 1 && text[0].unicode() < 256 && text[0].unicode() > 0 ? text[0].unicode() : 1;
        for (int i = 0; i < 255; ++i) {
            const int c = 1 + (wanted - 1 + i) % 255;
            if (!s.used[size_t(c)])
                return c;
        }
        return -1;
    };
    // The last subset takes the glyph only if a code is left and the glyphs it lacks still fit
    // within 256.
    const auto fits = [&](const Subset& s) {
        const auto missing = std::count_if(needed.begin(), needed.end(), [&s](uint32_t g) { return !s.hasGlyph(g); });
        return s.usedCodes < 255 && s.glyphs.size() + size_t(missing) <= 256;
    };
    // Only the face's last subset is tried; earlier, full ones are not looked at again.
    if (face.subsets.empty() || !fits(*face.subsets.back())) {
        auto subset = std::make_unique<Subset>();
        // Numbered across all faces, so the /Fn names are distinct within one resource dictionary.
        subset->resource = int32_t(subsets_.size());
        subset->object = writer.reserve();
        subsets_.push_back(subset.get());
        face.subsets.push_back(std::move(subset));
    }
    Subset& subset = *face.subsets.back();
    for (uint32_t g : needed)
        if (!subset.hasGlyph(g)) {
            subset.subsetGlyph.insert(g, uint16_t(subset.glyphs.size()));
            subset.glyphs.push_back(g);
        }
    const int c = freeCode(subset);
    subset.used[size_t(c)] = true;
    ++subset.usedCodes;
    // Glyph 0 has no subsetGlyph entry and is subset glyph 0 in every subset.
    subset.codeToGlyph[size_t(c)] = glyph == 0 ? 0 : subset.subsetGlyph.value(glyph);
    subset.texts[size_t(c)] = text.toString();
    subset.widths[size_t(c)] = face.tables->advance(glyph);
    GlyphCode result{subset.resource, uint8_t(c), subset.widths[size_t(c)]};
    // A glyph number above 0xFFFF is not stored in codes, so each call for it takes a new code.
    if (glyph <= 0xFFFF) {  // TrueType numbers its glyphs with 16 bits
        if (glyph >= face.codes.size())
            face.codes.resize(std::max<size_t>(glyph + 1, size_t(face.tables->glyphCount())));
        face.codes[glyph] = result;
    }
    return result;
}

namespace {
// Six capitals that set a subset apart from other subsets of the same face.
QByteArray subsetTag(int32_t number)
{
    QByteArray tag(6, 'A');
    // Base-26 digits of the number, written from the right: 0 gives AAAAAA and 27 gives AAAABB.
    for (int i = 5; i >= 0 && number > 0; --i, number /= 26)
        tag[i] = char('A' + number % 26);
    return tag;
}

QByteArray hex16(uint32_t value)
{
    char text[8];
    // Four hex digits of the low 16 bits only.
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

QByteArray toUnicodeMap(const std::array<QString, 256>& texts, const std::array<bool, 256>& used)
{
    QByteArray map = "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CIDSystemInfo<</Registry(Adobe)"
                     "/Ordering(UCS)/Supplement 0>>def/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
                     "1 begincodespacerange<00><FF>endcodespacerange\n";
    QByteArray entries;
    int count = 0;
    const auto flush = [&] {
        if (count)
            map += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (int c = 0; c < 256; ++c) {
        // Only codes handed out with a known text get an entry.
        if (!used[size_t(c)] || texts[size_t(c)].isEmpty())
            continue;
        char code[4];
        std::snprintf(code, sizeof code, "%02X", c);
        entries += "<" + QByteArray(code) + "><";
        // Each UTF-16 unit becomes four hex digits, so a surrogate pair writes eight, the form
        // ToUnicode uses beyond the Basic Multilingual Plane.
        for (QChar ch : texts[size_t(c)])
            entries += hex16(ch.unicode());
        entries += ">\n";
        // Once 100 entries are queued the block is closed and a new one begun.
        if (++count == 100)  // a bfchar block holds at most 100 entries
            flush();
    }
    flush();
    map += "endcmap CMapName currentdict/CMap defineresource pop end end\n";
    return map;
}
} // namespace

void PdfFontSet::writeFonts(PdfObjectWriter& writer)
{
    // Each subset becomes four objects in this order: font file, descriptor, ToUnicode map, then
    // the font dictionary into the object reserved for it when the subset was created.
    for (const auto& [key, face] : faces_.asKeyValueRange()) {
        const TrueTypeSubset& tables = *face->tables;
        for (const auto& subset : face->subsets) {
            const QByteArray name = subsetTag(subset->resource) + '+' + face->postScriptName.toLatin1();
            const int32_t file = writer.reserve();
            const QByteArray fontFile = tables.build(subset->glyphs, subset->codeToGlyph);
            // /Length1 gives the length of the font program, as a TrueType font file stream
            // requires.
            writer.writeStream(file, "/Length1 " + QByteArray::number(fontFile.size()), fontFile);

            const int32_t descriptor = writer.reserve();
            QByteArray d = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
            // Symbolic: the codes are the subset's own; fixed pitch and italic as the face says.
            d += QByteArray::number(4 | (tables.fixedPitch() ? 1 : 0) | (tables.italicAngle() != 0 ? 64 : 0));
            d += "/FontBBox[";
            const QRectF box = tables.boundingBox();
            for (double v : {box.left(), box.top(), box.right(), box.bottom()}) {
                PdfObjectWriter::appendNumber(d, v);
                d += ' ';
            }
            d += "]/ItalicAngle ";
            PdfObjectWriter::appendNumber(d, tables.italicAngle());
            d += "/Ascent ";
            PdfObjectWriter::appendNumber(d, tables.ascent());
            d += "/Descent ";
            PdfObjectWriter::appendNumber(d, tables.descent());
            d += "/CapHeight ";
            PdfObjectWriter::appendNumber(d, tables.capHeight());
            // /StemV is always 80, not measured from the face.
            d += "/StemV 80/FontFile2 " + QByteArray::number(file) + " 0 R>>";
            writer.beginObject(descriptor);
            writer.write(d);
            writer.endObject();

            const int32_t toUnicode = writer.reserve();
            writer.writeStream(toUnicode, QByteArray(), toUnicodeMap(subset->texts, subset->used));

            // FirstChar and LastChar span the used codes, and /Widths holds one entry for every
            // code between them: with codes 65 and 70 used, six widths are written, the four
            // between being 0. With no code used, both end at 255.
            int first = 1;
            while (first < 255 && !subset->used[size_t(first)])
                ++first;
            int last = 255;
            while (last > first && !subset->used[size_t(last)])
                --last;
            QByteArray f = "<</Type/Font/Subtype/TrueType/BaseFont/" + name + "/FirstChar " +
                           QByteArray::number(first) + "/LastChar " + QByteArray::number(last) + "/Widths[";
            for (int c = first; c <= last; ++c) {
                PdfObjectWriter::appendNumber(f, subset->widths[size_t(c)]);
                f += ' ';
            }
            f += "]/FontDescriptor " + QByteArray::number(descriptor) + " 0 R/ToUnicode " +
                 QByteArray::number(toUnicode) + " 0 R>>";
            writer.beginObject(subset->object);
            writer.write(f);
            writer.endObject();
        }
    }
}

QByteArray PdfFontSet::resourceEntries() const
{
    QByteArray entries;
    // Every subset of every face in resource order, as /Font resource entries such as /F0 12 0 R.
    for (const Subset* subset : subsets_)
        entries += "/F" + QByteArray::number(subset->resource) + ' ' + QByteArray::number(subset->object) + " 0 R";
    return entries;
}

} // namespace quireline
