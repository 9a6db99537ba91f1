#pragma once
#include "model/DrawingRecord.h"

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <vector>

namespace quireline {

/// The document's records in recording order, positions 1 to Count, held packed: a text record
/// of a long document costs its numbers, its characters (one byte each when they are Latin-1)
/// and little else. Font names are kept once each; kinds, extra texts, shape coordinates and
/// numbers too large for the packed form go to a side table only for the records that have them.
/// Records are handed out as copies; a record is changed by replacing it.
class RecordStore {
public:
    RecordStore() = default;
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    int32_t Count() const { return count_; }
    /// Appends a record; false (nothing stored) when memory cannot be had.
    bool Add(const DrawingRecord& record);
    /// Appends a record whose text is given as Latin-1 bytes (its sText is not read): a loader
    /// packs the bytes it read without making a string of them first.
    bool Add(const DrawingRecord& record, QLatin1StringView text);
    /// The record at position 1 to Count.
    DrawingRecord at(int32_t position) const;

    /// A record's text where the store keeps it: Latin-1 bytes, or UTF-16 units when wide.
    /// Valid until the store changes.
    struct TextView {
        const char* bytes = nullptr;
        uint32_t length = 0;  // characters
        bool wide = false;
    };
    /// The record at `position` as at() gives it, but with sText left empty and the text seen
    /// in place: for passes over every record (writers) that would otherwise copy each text.
    /// Reusing one `record` for the whole pass shares its names with the store's.
    void peek(int32_t position, DrawingRecord& record, TextView& text) const;
    /// Replaces the record at position 1 to Count; false, with the old record kept, when memory
    /// cannot be had.
    bool replace(int32_t position, const DrawingRecord& record);

private:
    // One record as stored: 76 bytes.
    struct Packed {
        uint32_t textChunk;
        uint32_t textOffset;
        uint32_t textLength;  // characters; the top bit marks two bytes a character
        uint32_t font;        // index in fonts_
        uint32_t extra;       // index in extras_ + 1; 0 none
        int32_t x, y, page, count, storeNumber;
        int32_t drawWidth, foreColor, backColor, fillColor;
        float fontSize;
        int16_t drawStyle, fillStyle, paperBin, pageSize, orientation, textRotation;
        uint8_t flags;
    };
    // What few text records have.
    struct Extra {
        QString system;
        QString data;
        float x1, y1, x2, y2, optionLine, radius;
        int32_t drawStyle, fillStyle, paperBin, pageSize, orientation, textRotation;
    };
    static constexpr uint32_t kBlockBits = 14;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr size_t kChunkBytes = size_t(2) << 20;
    static constexpr uint32_t kWide = 0x80000000u;

    // text: the characters to store instead of record.sText; previous: the record being
    // replaced, whose characters and side-table row are reused.
    bool pack(const DrawingRecord& record, Packed& out, const Packed* previous,
              const QLatin1StringView* text = nullptr);
    bool storeText(const QString& text, Packed& out);
    bool storeText(QLatin1StringView text, Packed& out);
    // Room for a text's characters (one byte each, two when wide), recorded in out.
    char* textRoom(size_t length, bool wide, Packed& out);
    bool append(const DrawingRecord& record, const QLatin1StringView* text);
    bool fontIndex(const QString& name, uint32_t* index);
    Packed& packed(int32_t position) { return blocks_[uint32_t(position - 1) >> kBlockBits][uint32_t(position - 1) & (kBlockSize - 1)]; }
    const Packed& packed(int32_t position) const
    {
        return blocks_[uint32_t(position - 1) >> kBlockBits][uint32_t(position - 1) & (kBlockSize - 1)];
    }

    struct Chunk {
        char* bytes;
        size_t size;
    };
    std::vector<Packed*> blocks_;
    std::vector<Chunk> chunks_;
    size_t chunkUsed_ = kChunkBytes;  // bytes used of the last chunk
    std::deque<Extra> extras_;  // grows without moving what it holds
    QStringList fonts_;
    QHash<QString, uint32_t> fontIndex_;
    int32_t count_ = 0;
};

} // namespace quireline
