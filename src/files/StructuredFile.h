#pragma once
#include "files/FileProblem.h"
#include "model/RecordSnapshot.h"
#include "recording/DocumentEngine.h"

#include <QIODevice>
#include <QString>

namespace quireline {

class MemoryPictures;

/// The component's own document file: one 254-byte little-endian record per drawing record, in
/// store order, with no header.
///
/// Text fields hold Windows-1252 bytes padded with spaces, as older producers wrote them. A
/// text with characters outside Windows-1252 is stored as UTF-8 behind the byte-order mark EF BB
/// BF instead, cut at a whole character to fit the field, so nothing is turned into other
/// characters; readers here recognise the mark (older readers show the bytes as they are).
/// Kinds longer than their field ("Page Number", "CIRCULARTEXT") are stored cut to it, as
/// files have always held them, and readers give them their whole names back.
class StructuredFile {
public:
    static constexpr int kRecordSize = 254;
    static constexpr int kFontNameField = 20;
    static constexpr int kTextField = 132;
    static constexpr int kSystemField = 10;

    /// The image of a record (its snapshot: cuts applied) into out[0, 254).
    static void encodeRecord(const RecordSnapshot& snapshot, char* out);
    /// Font names and kinds repeat from record to record: one text is shared for each.
    class NameCache;
    static RecordSnapshot decodeRecord(const char* in, NameCache* names = nullptr);
    /// A text field of `width` bytes.
    static QByteArray encodeText(const QString& text, int width);
    static QString decodeText(QByteArrayView field);

    /// Writes the store's records; false with the reason in *error when the device fails.
    static bool write(const Document::RecordStore* store, QIODevice& out, QString* error);
    /// Writes a file safely (a temporary file beside it, renamed when complete). Picture files
    /// that the records name and that came from memory are kept for the file's sake.
    static bool writeFile(const Document::RecordStore* store, const QString& path, FileProblem* problem,
                          MemoryPictures* pictures = nullptr);

    /// Reads records from a device into the engine's document: the whole records of the device,
    /// a partial last record ignored. With appendPage, pages are shifted to start there and
    /// *appendPage returns the page of the last record added. Returns the number of records read.
    static qint64 read(DocumentEngine& engine, QIODevice& in, int32_t* appendPage = nullptr);
};

} // namespace quireline
