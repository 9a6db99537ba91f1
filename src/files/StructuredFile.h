#pragma once
#include "files/FileProblem.h"
#include "model/RecordSnapshot.h"
#include "recording/DocumentEngine.h"

#include <QHash>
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
    /// Readers give back pages 0 to 32767 and skip records of later pages as damaged.
    static constexpr int32_t kMaxPages = 32768;

    /// The image of a record (its snapshot: cuts applied) into out[0, 254).
    static void encodeRecord(const RecordSnapshot& snapshot, char* out);
    /// Font names and kinds repeat from record to record: one text is shared for each.
    class NameCache;
    static RecordSnapshot decodeRecord(const char* in, NameCache* names = nullptr);
    /// A text field of `width` bytes.
    static QByteArray encodeText(const QString& text, int width);
    static QString decodeText(QByteArrayView field);
    /// Whether a text reads back whole from a field of `width` bytes (trailing spaces aside).
    static bool fits(const QString& text, int width);

    /// Writes the store's records; a picture record whose text `pictureNames` holds is written
    /// with the name given there. False with the reason in *error when the device fails.
    static bool write(const Document::RecordStore* store, QIODevice& out, QString* error,
                      const QHash<QString, QString>& pictureNames = {});
    /// Writes a file safely (a temporary file beside it, renamed when complete) with the
    /// pictures from memory that its records name copied beside it (StructuredFilePictures):
    /// the file and its pictures replace their old files together or not at all.
    ///
    /// A document of more pages than readers give back is not written (the problem says so).
    /// What the fields cannot hold whole (long texts, font names, picture names) is cut, and
    /// *warnings tells of it in sentences for the user.
    static bool writeFile(const Document::RecordStore* store, const QString& path, FileProblem* problem,
                          MemoryPictures* pictures = nullptr, QStringList* warnings = nullptr);
    /// What the fields cannot hold of the store's records, in sentences for the user; empty when
    /// the file holds everything. Pictures are counted under the names the file gives them.
    static QStringList losses(const Document::RecordStore* store, const QHash<QString, QString>& pictureNames = {});
    /// The warning for a file written with losses: the file, then the sentences of losses().
    static QString lossWarning(const QString& path, const QStringList& losses);

    /// Reads records from a device into the engine's document: the whole records of the device,
    /// a partial last record ignored. With appendPage, pages are shifted to start there and
    /// *appendPage returns the page of the last record added. The drawing state then holds the
    /// last record read, in the font that most of the file's plain text uses. Relative picture
    /// names are resolved against the folder of `pictureFile`, the file read, when one is given.
    /// Returns the number of records read.
    /// A font size that is not a finite number (a damaged record) is replaced by the size of
    /// the record before it; *mendedSizes counts them.
    static qint64 read(DocumentEngine& engine, QIODevice& in, int32_t* appendPage = nullptr,
                       const QString& pictureFile = QString(), qint64* mendedSizes = nullptr);
    /// Reads the file at `path` (as read()); false, with the problem, when it cannot be opened
    /// or when it holds bytes but not one record could be read from them. An empty file is an
    /// empty document. Font sizes that had to be replaced are told to the user as a warning.
    static bool readFile(DocumentEngine& engine, const QString& path, int32_t* appendPage = nullptr,
                         FileProblem* problem = nullptr);
};

} // namespace quireline
