/*
 * Packs DrawingRecords into fixed-size Packed entries held in blocks of kBlockSize from
 * MappedMemory, with their text in shared byte chunks, font names interned into a list, and rarely
 * used fields in a side table of Extra rows. Add appends through append and pack; replace rewrites
 * a position, keeping unchanged text and the record's side-table row; at and peek unpack, peek
 * giving the text as a view into its chunk rather than a QString. Text is stored as Latin-1 bytes
 * when every unit fits and as UTF-16 otherwise, the kWide bit of textLength telling which. Blocks
 * and chunks are let go only by the destructor.
 */
#include "model/RecordStore.h"

#include "model/MappedMemory.h"

#include <cstring>
#include <limits>
#include <new>

namespace quireline {

namespace {
// Bits of Packed::flags, one per font style boolean.
enum Flag : uint8_t { kBold = 1, kUnderline = 2, kItalic = 4, kStrikeThru = 8 };

bool fitsShort(int32_t v)
{
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool isZero(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0;  // -0 and NaN are kept as they are, in the side table
}

// Any unit above 0xFF, each surrogate included, makes the text be stored as UTF-16.
bool isLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}
} // namespace

// Each block and chunk goes back to MappedMemory with the size it was mapped with.
RecordStore::~RecordStore()
{
    for (Packed* block : blocks_)
        MappedMemory::unmap(block, sizeof(Packed) * kBlockSize);
    for (const Chunk& chunk : chunks_)
        MappedMemory::unmap(chunk.bytes, chunk.size);
}

// Gives name's position in fonts_, appending it when new; fontIndex_ maps each name to that
// position. Every path returns true, and an allocation failure arrives as std::bad_alloc, which
// append and replace catch.
bool RecordStore::fontIndex(const QString& name, uint32_t* index)
{
    // Consecutive records nearly always share their font.
    if (!fonts_.isEmpty() && fonts_.constLast() == name) {
        *index = uint32_t(fonts_.size() - 1);
        return true;
    }
    const auto it = fontIndex_.constFind(name);
    if (it != fontIndex_.constEnd()) {
        *index = it.value();
        return true;
    }
    *index = uint32_t(fonts_.size());
    fonts_.append(name);
    fontIndex_.insert(name, *index);
    return true;
}

bool RecordStore::storeText(const QString& text, Packed& out)
{
    // Latin-1 text takes one byte per unit, half the UTF-16 size.
    const bool wide = !isLatin1(text);
    const size_t length = size_t(text.size());
    char* target = textRoom(length, wide, out);
    if (!target)
        return false;
    if (wide) {
        std::memcpy(target, text.constData(), length * 2);
    } else {
        const QChar* source = text.constData();
        for (size_t i = 0; i < length; ++i)
            target[i] = char(source[i].unicode());
    }
    return true;
}

bool RecordStore::storeText(QLatin1StringView text, Packed& out)
{
    char* target = textRoom(size_t(text.size()), false, out);
    if (!target)
        return false;
    std::memcpy(target, text.data(), size_t(text.size()));
    return true;
}

char* RecordStore::textRoom(size_t length, bool wide, Packed& out)
{
    static char nothing;
    // Lengths of kWide/2 or more are refused, which keeps the length clear of the kWide bit and a
    // wide text's byte count below kWide.
    if (length >= kWide / 2)
        return nullptr;
    const size_t bytes = wide ? length * 2 : length;
    out.textLength = uint32_t(length) | (wide ? kWide : 0);
    // Empty text uses no chunk space: the static byte is only a target for a zero-length copy, and
    // chunk 0 offset 0 is not read because peek checks the length first.
    if (bytes == 0) {
        out.textChunk = 0;
        out.textOffset = 0;
        return &nothing;
    }
    // A text that does not fit the rest of the last chunk starts a new one, leaving that rest
    // unused; a text longer than kChunkBytes gets a chunk of exactly its size.
    if (chunks_.empty() || chunks_.back().size - chunkUsed_ < bytes) {
        const size_t size = bytes > kChunkBytes ? bytes : kChunkBytes;
        // Like the record blocks, chunks after the first are known to fill: their pages are
        // made memory in one call.
        char* memory = static_cast<char*>(MappedMemory::map(size, !chunks_.empty()));
        if (!memory)
            return nullptr;
        try {
            chunks_.push_back(Chunk{memory, size});
        } catch (const std::bad_alloc&) {
            // The mapping is given back when the chunk cannot be recorded, so no memory is left
            // unreachable.
            MappedMemory::unmap(memory, size);
            return nullptr;
        }
        chunkUsed_ = 0;
    }
    char* target = chunks_.back().bytes + chunkUsed_;
    out.textChunk = uint32_t(chunks_.size() - 1);
    out.textOffset = uint32_t(chunkUsed_);
    chunkUsed_ += bytes;
    return target;
}

bool RecordStore::pack(const DrawingRecord& r, Packed& p, const Packed* previous, const QLatin1StringView* text)
{
    // Zeroing first leaves the 16-bit numbers and extra at 0 whenever they are not set below.
    std::memset(&p, 0, sizeof p);
    // A replaced record takes over the old text reference; replace overwrites it afterwards when
    // the text changed.
    if (previous) {
        p.textChunk = previous->textChunk;
        p.textOffset = previous->textOffset;
        p.textLength = previous->textLength;
    } else if (!(text ? storeText(*text, p) : storeText(r.sText, p))) {
        return false;
    }
    if (!fontIndex(r.sFontName, &p.font))
        return false;
    p.x = r.nCurrentX;
    p.y = r.nCurrentY;
    p.page = r.nPage;
    p.count = r.nCount;
    p.storeNumber = r.nStoreNumber;
    p.drawWidth = r.nDrawWidth;
    p.foreColor = r.nForeColor;
    p.backColor = r.nBackColor;
    p.fillColor = r.nFillColor;
    p.fontSize = r.dFontSize;
    p.flags = uint8_t((r.bFontBold ? kBold : 0) | (r.bFontUnderline ? kUnderline : 0) | (r.bFontItalic ? kItalic : 0)
                      | (r.bFontStrikeThru ? kStrikeThru : 0));
    // The six numbers use the 16-bit fields only when all of them fit; one out of range sends all
    // six to the side table.
    const bool shortNumbers = fitsShort(r.nDrawStyle) && fitsShort(r.nFillStyle) && fitsShort(r.nPaperBin)
                              && fitsShort(r.nPageSize) && fitsShort(r.nOrientation) && fitsShort(r.nTextRotation);
    if (shortNumbers) {
        p.drawStyle = int16_t(r.nDrawStyle);
        p.fillStyle = int16_t(r.nFillStyle);
        p.paperBin = int16_t(r.nPaperBin);
        p.pageSize = int16_t(r.nPageSize);
        p.orientation = int16_t(r.nOrientation);
        p.textRotation = int16_t(r.nTextRotation);
    }
    // Example: nDrawStyle 70000, a nonzero nX1 or any sSystem text makes the record not plain, so
    // it gets an Extra row; a plain record keeps extra 0.
    const bool plain = shortNumbers && r.sSystem.isEmpty() && r.sData.isEmpty() && isZero(r.nX1) && isZero(r.nY1)
                       && isZero(r.nX2) && isZero(r.nY2) && isZero(r.sOptionLine) && isZero(r.sRadius);
    if (!plain) {
        Extra extra{r.sSystem, r.sData, r.nX1, r.nY1, r.nX2, r.nY2, r.sOptionLine, r.sRadius,
                    r.nDrawStyle, r.nFillStyle, r.nPaperBin, r.nPageSize, r.nOrientation, r.nTextRotation};
        if (previous && previous->extra != 0) {
            p.extra = previous->extra;  // a replaced record keeps its row of the side table
            extras_[p.extra - 1] = std::move(extra);
        } else {
            // The side table is only appended to here; a replaced record that becomes plain gets
            // extra 0, and its old row is left unused.
            extras_.push_back(std::move(extra));
            p.extra = uint32_t(extras_.size());
        }
    }
    return true;
}

bool RecordStore::Add(const DrawingRecord& record)
{
    return append(record, nullptr);
}

bool RecordStore::Add(const DrawingRecord& record, QLatin1StringView text)
{
    return append(record, &text);
}

bool RecordStore::append(const DrawingRecord& record, const QLatin1StringView* text)
{
    // Positions are int32_t, so the store refuses to pass the largest one.
    if (count_ == std::numeric_limits<int32_t>::max())
        return false;
    try {
        // A count equal to the capacity of all blocks means every block is full, or none exists
        // yet, so a new block is mapped.
        if (uint32_t(count_) == blocks_.size() * kBlockSize) {
            // The first block may stay nearly empty; later ones fill.
            void* block = MappedMemory::map(sizeof(Packed) * kBlockSize, !blocks_.empty());
            if (!block)
                return false;
            try {
                blocks_.push_back(static_cast<Packed*>(block));
            } catch (const std::bad_alloc&) {
                MappedMemory::unmap(block, sizeof(Packed) * kBlockSize);
                return false;
            }
        }
        Packed p;
        // pack runs before the count is raised, so a failed pack adds no entry.
        if (!pack(record, p, nullptr, text))
            return false;
        ++count_;
        // Raising the count first makes the new entry the last position.
        packed(count_) = p;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RecordStore::replace(int32_t position, const DrawingRecord& record)
{
    try {
        // A record whose text is unchanged keeps its characters; changed ones are stored anew
        // (the old stay unused until the store is let go).
        const Packed before = packed(position);
        Packed p;
        // Comparing through at() unpacks the whole stored record to reach its text.
        if (at(position).sText == record.sText) {
            if (!pack(record, p, &before))
                return false;
        } else {
            // New text goes into a scratch entry first, so a failure leaves the stored entry
            // unchanged; its chunk fields then replace those taken over from before.
            Packed text;
            if (!storeText(record.sText, text))
                return false;
            if (!pack(record, p, &before))
                return false;
            p.textChunk = text.textChunk;
            p.textOffset = text.textOffset;
            p.textLength = text.textLength;
        }
        // The stored entry is written only after every step succeeded.
        packed(position) = p;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

DrawingRecord RecordStore::at(int32_t position) const
{
    DrawingRecord r;
    TextView text;
    peek(position, r, text);
    if (text.length > 0) {
        // length counts units: wide text is read as length QChars of two bytes each, Latin-1 text
        // as length bytes.
        if (text.wide)
            r.sText = QString(reinterpret_cast<const QChar*>(text.bytes), qsizetype(text.length));
        else
            r.sText = QString::fromLatin1(text.bytes, qsizetype(text.length));
    }
    return r;
}

// The text view points into chunk memory, which stays mapped until the store is destroyed, so no
// QString is built for it here.
void RecordStore::peek(int32_t position, DrawingRecord& r, TextView& text) const
{
    const Packed& p = packed(position);
    text.length = p.textLength & ~kWide;
    text.wide = (p.textLength & kWide) != 0;
    text.bytes = text.length > 0 ? chunks_[p.textChunk].bytes + p.textOffset : nullptr;
    r.sText.clear();
    r.sFontName = fonts_.at(qsizetype(p.font));
    r.nCurrentX = p.x;
    r.nCurrentY = p.y;
    r.nPage = p.page;
    r.nCount = p.count;
    r.nStoreNumber = p.storeNumber;
    r.nDrawWidth = p.drawWidth;
    r.nForeColor = p.foreColor;
    r.nBackColor = p.backColor;
    r.nFillColor = p.fillColor;
    r.dFontSize = p.fontSize;
    r.bFontBold = p.flags & kBold;
    r.bFontUnderline = p.flags & kUnderline;
    r.bFontItalic = p.flags & kItalic;
    r.bFontStrikeThru = p.flags & kStrikeThru;
    // A plain entry gives empty strings, zero coordinates and the six numbers widened back from
    // their 16-bit fields.
    if (p.extra == 0) {
        r.sSystem.clear();
        r.sData.clear();
        r.nX1 = r.nY1 = r.nX2 = r.nY2 = r.sOptionLine = r.sRadius = 0;
        r.nDrawStyle = p.drawStyle;
        r.nFillStyle = p.fillStyle;
        r.nPaperBin = p.paperBin;
        r.nPageSize = p.pageSize;
        r.nOrientation = p.orientation;
        r.nTextRotation = p.textRotation;
        return;
    }
    // A row number is its index plus one, 0 meaning no row.
    const Extra& e = extras_[p.extra - 1];
    r.sSystem = e.system;
    r.sData = e.data;
    r.nX1 = e.x1;
    r.nY1 = e.y1;
    r.nX2 = e.x2;
    r.nY2 = e.y2;
    r.sOptionLine = e.optionLine;
    r.sRadius = e.radius;
    r.nDrawStyle = e.drawStyle;
    r.nFillStyle = e.fillStyle;
    r.nPaperBin = e.paperBin;
    r.nPageSize = e.pageSize;
    r.nOrientation = e.orientation;
    r.nTextRotation = e.textRotation;
}

} // namespace quireline
