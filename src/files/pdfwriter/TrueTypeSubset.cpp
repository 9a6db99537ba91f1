/*
 * Reads a face's TrueType tables and writes a new TrueType file that holds only chosen glyphs. The
 * constructor copies the tables, checks their minimum sizes and reads units per em, the loca
 * format and the glyph and metric counts. It also reads descriptor values scaled to 1000 units per
 * em, and sets valid_ only when all of these are usable. glyphData slices a glyph's bytes out of
 * glyf by its loca entries, and components walks composite records through forEachComponent. build
 * renumbers the chosen glyphs and rewrites their composite references. It then writes new loca,
 * hmtx, cmap and other tables and assembles the directory with checksums.
 */
#include "files/pdfwriter/TrueTypeSubset.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace quireline {

namespace {
// These big-endian readers give 0, and the writers do nothing, at any offset outside the array, so
// a short or damaged table reads as zeros.
uint16_t u16(const QByteArray& t, qsizetype at)
{
    if (at < 0 || at + 2 > t.size())
        return 0;
    return uint16_t((uint8_t(t[at]) << 8) | uint8_t(t[at + 1]));
}
int16_t s16(const QByteArray& t, qsizetype at)
{
    return int16_t(u16(t, at));
}
uint32_t u32(const QByteArray& t, qsizetype at)
{
    return (uint32_t(u16(t, at)) << 16) | u16(t, at + 2);
}
void put16(QByteArray& t, qsizetype at, uint16_t v)
{
    if (at >= 0 && at + 2 <= t.size()) {
        t[at] = char(v >> 8);
        t[at + 1] = char(v);
    }
}
void put32(QByteArray& t, qsizetype at, uint32_t v)
{
    put16(t, at, uint16_t(v >> 16));
    put16(t, at + 2, uint16_t(v));
}
void append16(QByteArray& t, uint16_t v)
{
    t += char(v >> 8);
    t += char(v);
}
void append32(QByteArray& t, uint32_t v)
{
    append16(t, uint16_t(v >> 16));
    append16(t, uint16_t(v));
}
// Sums the data as big-endian 32-bit words, padding the last word with zeros and wrapping on
// overflow; for example, bytes 00 00 01 02 03 give 0x00000102 + 0x03000000.
uint32_t checksum(const QByteArray& t)
{
    uint32_t sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? uint8_t(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Composite glyph component flags.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;

// Calls `each(offset of the glyph number)` for every component of a composite glyph's data.
template <typename Each>
void forEachComponent(const QByteArray& glyph, Each each)
{
    // A non-negative contour count at byte 0 marks a simple glyph. Components start after the
    // 10-byte glyph header.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return;
    qsizetype at = 10;
    // At most 256 components are read, and none whose flags and glyph number would run past the
    // data.
    for (int guard = 0; guard < 256 && at + 4 <= glyph.size(); ++guard) {
        const uint16_t flags = u16(glyph, at);
        each(at + 2);
        // Skips the flags and glyph number (4 bytes), two arguments of a byte or a word each, then
        // one 2-byte scale, x and y scales, or a 2×2 matrix. For example, flags 0x0009 span 4 + 4
        // + 2 = 10 bytes.
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            at += 2;
        else if (flags & kHaveXYScale)
            at += 4;
        else if (flags & kHaveTwoByTwo)
            at += 8;
        if (!(flags & kMoreComponents))
            break;
    }
}
} // namespace

TrueTypeSubset::TrueTypeSubset(const QRawFont& font)
{
    head_ = font.fontTable("head");
    hhea_ = font.fontTable("hhea");
    maxp_ = font.fontTable("maxp");
    hmtx_ = font.fontTable("hmtx");
    loca_ = font.fontTable("loca");
    glyf_ = font.fontTable("glyf");
    // Without these tables, or when head, hhea or maxp is too short for the fields read below,
    // valid_ stays false.
    if (head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 || loca_.isEmpty() || glyf_.isEmpty())
        return;
    post_ = font.fontTable("post");
    os2_ = font.fontTable("OS/2");
    cvt_ = font.fontTable("cvt ");
    fpgm_ = font.fontTable("fpgm");
    prep_ = font.fontTable("prep");

    // Clamped to 16..16384 so the scales below never divide by zero.
    unitsPerEm_ = std::clamp<int>(u16(head_, 18), 16, 16384);
    // indexToLocFormat 1 means 32-bit loca offsets; otherwise offsets are 16-bit and stored
    // halved.
    longOffsets_ = s16(head_, 50) == 1;
    glyphCount_ = u16(maxp_, 4);
    // numberOfHMetrics is capped by the number of four-byte pairs that hmtx actually holds.
    horizontalMetrics_ = std::min<int>(u16(hhea_, 34), int(hmtx_.size() / 4));
    const qsizetype locaEntries = loca_.size() / (longOffsets_ ? 4 : 2);
    // loca has one entry more than there are glyphs; for example, a short-format loca of 202 bytes
    // is 101 entries and allows at most 100 glyphs.
    glyphCount_ = int(std::min<qsizetype>(glyphCount_, std::max<qsizetype>(0, locaEntries - 1)));
    if (glyphCount_ <= 0 || horizontalMetrics_ <= 0)
        return;

    // Values become thousandths of the em: with 2048 units, an ascent of 1638 becomes about 800.
    const double scale = 1000.0 / unitsPerEm_;
    box_ = QRectF(QPointF(s16(head_, 36) * scale, s16(head_, 38) * scale),
                  QPointF(s16(head_, 40) * scale, s16(head_, 42) * scale));
    ascent_ = s16(hhea_, 4) * scale;
    descent_ = s16(hhea_, 6) * scale;
    // OS/2 holds a cap height at byte 88 from version 2 on; otherwise the ascent is used.
    capHeight_ = os2_.size() >= 90 && u16(os2_, 0) >= 2 ? s16(os2_, 88) * scale : ascent_;
    if (post_.size() >= 16) {
        // italicAngle is a signed 16.16 fixed-point number, and any nonzero isFixedPitch counts as
        // fixed.
        italicAngle_ = int32_t(u32(post_, 4)) / 65536.0;
        fixedPitch_ = u32(post_, 12) != 0;
    }
    valid_ = true;
}

double TrueTypeSubset::advance(uint32_t glyph) const
{
    if (!valid_)
        return 0;
    // Glyphs past the last full metric take its advance.
    const int entry = std::min<int>(int(glyph), horizontalMetrics_ - 1);
    return u16(hmtx_, qsizetype(entry) * 4) * 1000.0 / unitsPerEm_;
}

QByteArray TrueTypeSubset::glyphData(uint32_t glyph) const
{
    if (!valid_ || glyph >= uint32_t(glyphCount_))
        return QByteArray();
    const auto offset = [this](uint32_t i) -> qsizetype {
        // Short offsets are stored divided by two.
        return longOffsets_ ? qsizetype(u32(loca_, qsizetype(i) * 4)) : qsizetype(u16(loca_, qsizetype(i) * 2)) * 2;
    };
    const qsizetype from = offset(glyph);
    const qsizetype to = offset(glyph + 1);
    // Equal offsets mean a glyph without outline; it comes back empty, like an out-of-range glyph.
    if (from < 0 || to <= from || to > glyf_.size())
        return QByteArray();  // an empty glyph (a space) or a damaged table
    return glyf_.mid(from, to - from);
}

std::vector<uint32_t> TrueTypeSubset::components(uint32_t glyph) const
{
    std::vector<uint32_t> found;
    // Depth first, with an explicit stack of glyphs still to read.
    std::vector<uint32_t> pending{glyph};
    // Depth and count are bounded: a damaged font may name itself as its own part.
    while (!pending.empty() && found.size() < 64) {
        const QByteArray data = glyphData(pending.back());
        pending.pop_back();
        forEachComponent(data, [&](qsizetype at) {
            const uint32_t part = u16(data, at);
            // Skipping the starting glyph and parts already found ends cycles and keeps each part
            // once.
            if (part != glyph && std::find(found.begin(), found.end(), part) == found.end()) {
                found.push_back(part);
                pending.push_back(part);
            }
        });
    }
    return found;
}

QByteArray TrueTypeSubset::build(const std::vector<uint32_t>& glyphs, const std::vector<uint16_t>& codeToGlyph) const
{
    // One-byte codes allow at most 256 glyphs; past that, for an empty list or for an invalid
    // face, the result is empty.
    if (!valid_ || glyphs.empty() || glyphs.size() > 256)
        return QByteArray();
    // Old glyph number to its position in glyphs; a repeated glyph keeps its last position.
    QHash<uint32_t, uint16_t> newNumber;
    for (size_t i = 0; i < glyphs.size(); ++i)
        newNumber.insert(glyphs[i], uint16_t(i));
    const auto n = uint16_t(glyphs.size());

    QByteArray glyf;
    QByteArray loca;
    QByteArray hmtx;
    for (uint32_t old : glyphs) {
        // The new loca always uses 32-bit offsets, each the glyph's start in the new glyf.
        append32(loca, uint32_t(glyf.size()));
        QByteArray data = glyphData(old);
        // Component references become new numbers; a part missing from glyphs becomes new glyph 0.
        forEachComponent(data, [&](qsizetype at) { put16(data, at, newNumber.value(u16(data, at), 0)); });
        glyf += data;
        // Each glyph is padded to a multiple of four bytes, so every loca offset stays 4-aligned.
        while (glyf.size() % 4)
            glyf += char(0);
        const int entry = std::min<int>(int(old), horizontalMetrics_ - 1);
        append16(hmtx, u16(hmtx_, qsizetype(entry) * 4));
        // Side bearings of glyphs past the last full metric follow the advances.
        const qsizetype lsbAt = int(old) < horizontalMetrics_
                                    ? qsizetype(old) * 4 + 2
                                    : qsizetype(horizontalMetrics_) * 4 + qsizetype(old - horizontalMetrics_) * 2;
        // For example, with 10 full metrics, glyph 12's bearing is read at 40 + 2·2 = 44.
        append16(hmtx, u16(hmtx_, lsbAt));
    }
    // A final entry closes the last glyph, giving n + 1 entries.
    append32(loca, uint32_t(glyf.size()));

    // head is cut to its 54 defined bytes; the copy keeps the face's other fields.
    QByteArray head = head_.left(54);
    put32(head, 8, 0);    // checksum adjustment, set below
    put16(head, 50, 1);   // long offsets
    QByteArray hhea = hhea_.left(36);
    // numberOfHMetrics becomes n, because every new glyph was given a full advance and bearing
    // pair.
    put16(hhea, 34, n);
    QByteArray maxp = maxp_;
    // Only numGlyphs changes; the other maxp fields are the face's.
    put16(maxp, 4, n);

    // Byte c and, for readers that look there, U+F000 + c lead to glyph codeToGlyph[c].
    QByteArray cmap;
    // Header: version 0 and two encoding records. Their subtables start at 20 (4 header bytes plus
    // two 8-byte records) and at 20 + 262.
    append16(cmap, 0);
    append16(cmap, 2);
    append16(cmap, 1), append16(cmap, 0), append32(cmap, 20);          // Macintosh, byte codes
    append16(cmap, 3), append16(cmap, 0), append32(cmap, 20 + 262);    // Windows symbol
    // Format 0: format, length 262 (6 header bytes plus 256 glyph bytes) and language, then one
    // glyph byte per code.
    append16(cmap, 0), append16(cmap, 262), append16(cmap, 0);
    for (int c = 0; c < 256; ++c)
        cmap += char(c < int(codeToGlyph.size()) ? codeToGlyph[size_t(c)] : 0);
    const uint16_t segments = 2;
    QByteArray symbol;
    append16(symbol, 4);
    // Format 4 length: 14 header bytes plus the 2-byte reserved pad, 8 bytes per segment for its
    // four arrays, and 512 for the 256-entry glyph array, which is 544 in all.
    append16(symbol, uint16_t(16 + segments * 8 + 512));
    append16(symbol, 0);
    append16(symbol, segments * 2);
    // For two segments: searchRange 2·2 = 4, entrySelector log2(2) = 1, rangeShift 4 − 4 = 0.
    append16(symbol, 4), append16(symbol, 1), append16(symbol, 0);  // search range, selector, shift
    // The first segment covers F000..F0FF; the last is the closing FFFF segment.
    append16(symbol, 0xF0FF), append16(symbol, 0xFFFF);             // end codes
    // The reserved pad between end and start codes.
    append16(symbol, 0);
    append16(symbol, 0xF000), append16(symbol, 0xFFFF);             // start codes
    append16(symbol, 0), append16(symbol, 1);                       // deltas
    // Range offset 4 leads from the first segment's own entry past both range offsets to the glyph
    // array, so code F000 + c reads entry c. The last segment maps FFFF by delta 1 to glyph 0.
    append16(symbol, 4), append16(symbol, 0);                       // range offsets: the glyph array
    for (int c = 0; c < 256; ++c)
        append16(symbol, c < int(codeToGlyph.size()) ? codeToGlyph[size_t(c)] : 0);
    cmap += symbol;

    // Version 3.0 carries no glyph names; bytes 4..15 keep the face's italic angle, underline
    // position and thickness, and fixed pitch.
    QByteArray post(32, '\0');
    put32(post, 0, 0x00030000);  // no glyph names
    if (post_.size() >= 16)
        post.replace(4, 12, post_.mid(4, 12));

    // std::map orders the tables by their tag bytes, as the sorted directory needs; uppercase tags
    // such as OS/2 come before lowercase ones.
    std::map<QByteArray, QByteArray> tables{{"head", head}, {"hhea", hhea}, {"maxp", maxp}, {"hmtx", hmtx},
                                            {"loca", loca}, {"glyf", glyf}, {"cmap", cmap}, {"post", post}};
    // These tables are copied unchanged when the face has them.
    for (const auto& [tag, table] : {std::pair{"OS/2", &os2_}, {"cvt ", &cvt_}, {"fpgm", &fpgm_}, {"prep", &prep_}})
        if (!table->isEmpty())
            tables.emplace(tag, *table);

    QByteArray file;
    const auto count = uint16_t(tables.size());
    uint16_t power = 1;
    uint16_t log2 = 0;
    // power is the largest power of two not above the table count; for example, 12 tables give 8
    // and log2 3, so searchRange is 128 and rangeShift is 64.
    while (power * 2 <= count)
        power *= 2, ++log2;
    append32(file, 0x00010000);
    append16(file, count);
    append16(file, uint16_t(power * 16));
    append16(file, log2);
    append16(file, uint16_t(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte record per table. Each later
    // offset rounds the length before it up to four, matching the padding below.
    uint32_t offset = 12 + 16 * count;
    qsizetype headAt = 0;
    for (const auto& [tag, table] : tables) {
        file += tag;
        append32(file, checksum(table));
        append32(file, offset);
        append32(file, uint32_t(table.size()));
        if (tag == "head")
            headAt = offset;
        offset += uint32_t((table.size() + 3) & ~qsizetype(3));
    }
    for (const auto& [tag, table] : tables) {
        file += table;
        while (file.size() % 4)
            file += char(0);
    }
    // head's adjustment was zeroed, so the sum of the whole file taken from 0xB1B0AFBA gives the
    // value written into head at byte 8.
    put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

} // namespace quireline
