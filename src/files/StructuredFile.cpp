#include "files/StructuredFile.h"

#include "common/UserMessages.h"

#include "files/FileSetWriter.h"
#include "files/StructuredFilePictures.h"
#include "files/Windows1252.h"
#include "recording/MemoryPictures.h"
#include "model/PageGeometry.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace quireline {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype kChunkRecords = 4096;
// The last page a file may hold: the range the append has always been limited to. Records
// beyond it are damaged and skipped, so a corrupt page number cannot make a document of
// billions of pages; writers refuse documents longer than that.
constexpr int32_t kMaxPage = StructuredFile::kMaxPages - 1;

void putInt(char* out, int32_t v) { qToLittleEndian<qint32>(v, out); }
void putFloat(char* out, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    qToLittleEndian<quint32>(bits, out);
}
void putFlag(char* out, bool v) { qToLittleEndian<qint16>(v ? -1 : 0, out); }
int32_t getInt(const char* in) { return qFromLittleEndian<qint32>(in); }
float getFloat(const char* in)
{
    const quint32 bits = qFromLittleEndian<quint32>(in);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
bool getFlag(const char* in) { return qFromLittleEndian<qint16>(in) != 0; }

// A field without the spaces that pad it (the reader drops trailing spaces anyway).
QByteArrayView unpadded(const char* in, int width)
{
    // Eight spaces at a time first: most of a text field is padding.
    constexpr uint64_t kSpaces = 0x2020202020202020ull;
    uint64_t last;
    while (width >= 8 && (std::memcpy(&last, in + width - 8, 8), last == kSpaces))
        width -= 8;
    while (width > 0 && in[width - 1] == ' ')
        --width;
    return QByteArrayView(in, width);
}

// Kinds longer than the kind field are stored cut to it; a reader gives them their whole names
// back, so that the records are drawn again after loading.
QString wholeKind(const QString& stored)
{
    static const QString kPageNumber = QStringLiteral("Page Number");
    static const QString kCircularText = QStringLiteral("CIRCULARTEXT");
    if (stored == QLatin1String("Page Numbe"))
        return kPageNumber;
    if (stored == QLatin1String("CIRCULARTE"))
        return kCircularText;
    return stored;
}

void putText(char* out, const QString& text, int width)
{
    // Nearly every text is Latin-1 and fits its field: its bytes are its characters, and
    // nothing needs to be allocated (a save writes a quarter of a gigabyte per million records).
    const qsizetype n = text.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    bool plain = n <= width && !(n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = u[i];
        plain = c < 0x80 || (c >= 0xA0 && c <= 0xFF);
        out[i] = char(c);
    }
    if (plain) {
        std::memset(out + n, ' ', size_t(width - n));
        return;
    }
    const QByteArray bytes = StructuredFile::encodeText(text, width);
    std::memcpy(out, bytes.constData(), size_t(width));
}

} // namespace

QByteArray StructuredFile::encodeText(const QString& text, int width)
{
    QByteArray bytes;
    if (Windows1252::fits(text) && !text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) {
        bytes = Windows1252::encode(text).left(width);
    } else {
        bytes = QByteArray(kUtf8Mark);
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype units = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
            const QByteArray piece = text.mid(i, units).toUtf8();
            if (bytes.size() + piece.size() > width)
                break;  // never a partial character
            bytes += piece;
            i += units - 1;
        }
    }
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), ' ');
    return bytes;
}

bool StructuredFile::fits(const QString& text, int width)
{
    const QByteArray field = encodeText(text, width);
    return decodeText(unpadded(field.constData(), width)) == trimSpacesRight(text);
}

QString StructuredFile::decodeText(QByteArrayView field)
{
    if (field.startsWith(QByteArrayView(kUtf8Mark, 3))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(field.sliced(3));
        if (!utf8.hasError())
            return text;
    }
    return Windows1252::decode(field);
}

namespace {
// The number fields, the same in a record and in its snapshot.
template <typename Record>
void putNumbers(const Record& s, char* out)
{
    putInt(out + 0, s.nCurrentX);
    putInt(out + 4, s.nCurrentY);
    putFloat(out + 28, s.dFontSize);
    putFlag(out + 32, s.bFontBold);
    putFlag(out + 34, s.bFontUnderline);
    putFlag(out + 36, s.bFontItalic);
    putFlag(out + 38, s.bFontStrikeThru);
    putInt(out + 40, s.nDrawWidth);
    putInt(out + 44, s.nDrawStyle);
    putInt(out + 48, s.nForeColor);
    putInt(out + 52, s.nBackColor);
    putInt(out + 56, s.nFillStyle);
    putInt(out + 60, s.nFillColor);
    putInt(out + 64, s.nPaperBin);
    putInt(out + 68, s.nPageSize);
    putInt(out + 72, s.nOrientation);
    putInt(out + 76, s.nPage);
    putInt(out + 80, s.nCount);
    putFloat(out + 226, s.nX1);
    putFloat(out + 230, s.nY1);
    putFloat(out + 234, s.nX2);
    putFloat(out + 238, s.nY2);
    putFloat(out + 242, s.sOptionLine);
    putFloat(out + 246, s.sRadius);
    putInt(out + 250, s.nTextRotation);
}

template <typename Record>
void getNumbers(const char* in, Record& s)
{
    s.nCurrentX = getInt(in + 0);
    s.nCurrentY = getInt(in + 4);
    s.dFontSize = getFloat(in + 28);
    s.bFontBold = getFlag(in + 32);
    s.bFontUnderline = getFlag(in + 34);
    s.bFontItalic = getFlag(in + 36);
    s.bFontStrikeThru = getFlag(in + 38);
    s.nDrawWidth = getInt(in + 40);
    s.nDrawStyle = getInt(in + 44);
    s.nForeColor = getInt(in + 48);
    s.nBackColor = getInt(in + 52);
    s.nFillStyle = getInt(in + 56);
    s.nFillColor = getInt(in + 60);
    s.nPaperBin = getInt(in + 64);
    s.nPageSize = getInt(in + 68);
    s.nOrientation = getInt(in + 72);
    s.nPage = getInt(in + 76);
    s.nCount = getInt(in + 80);
    s.nX1 = getFloat(in + 226);
    s.nY1 = getFloat(in + 230);
    s.nX2 = getFloat(in + 234);
    s.nY2 = getFloat(in + 238);
    s.sOptionLine = getFloat(in + 242);
    s.sRadius = getFloat(in + 246);
    s.nTextRotation = getInt(in + 250);
}

bool isUtf8Mark(const char* bytes, size_t length)
{
    return length >= 3 && std::memcmp(bytes, kUtf8Mark, 3) == 0;
}

// Whether Latin-1 bytes are written as they are: no byte that Windows-1252 reads as another
// character, and no byte-order mark that readers would take for UTF-8.
bool writtenAsIs(const char* bytes, size_t length)
{
    unsigned char seen = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        seen |= (c >= 0x80 && c < 0xA0) ? 1 : 0;
    }
    return seen == 0 && !isUtf8Mark(bytes, length);
}

// The images of a name field, made once for each name seen lately (most records share their
// names with the store, and are recognised by their shared characters). Kinds take turns (a
// text, a line, a text): a few names are kept.
class NameFieldImages {
public:
    explicit NameFieldImages(int width) : width_(width) {}
    template <typename Cut>
    void put(const QString& name, char* out, Cut&& cut)
    {
        if (name.isEmpty()) {
            std::memset(out, ' ', size_t(width_));
            return;
        }
        for (const Seen& seen : seen_) {
            if (!seen.image.isEmpty() && (name.isSharedWith(seen.name) || name == seen.name)) {
                std::memcpy(out, seen.image.constData(), size_t(width_));
                return;
            }
        }
        Seen& seen = seen_[next_++ % kKept];
        seen.name = name;
        seen.image = QByteArray(width_, Qt::Uninitialized);
        putText(seen.image.data(), cut(name), width_);
        std::memcpy(out, seen.image.constData(), size_t(width_));
    }

private:
    static constexpr size_t kKept = 4;
    struct Seen {
        QString name;
        QByteArray image;
    };
    int width_;
    Seen seen_[kKept];
    size_t next_ = 0;
};

// Encodes a record of the store read in place (peek) with the cuts of its snapshot; false for
// a record that needs the whole way (a picture, whose name the file may change, or a text that
// is not written byte for byte).
class InPlaceEncoder {
public:
    bool encode(const DrawingRecord& r, const RecordStore::TextView& text, char* out)
    {
        if (text.wide || r.sSystem == QLatin1String("BITMAP"))
            return false;
        const size_t length = std::min<size_t>(text.length, size_t(StructuredFile::kTextField));
        if (!writtenAsIs(text.bytes, length))
            return false;
        putNumbers(r, out);
        fonts_.put(r.sFontName, out + 8,
                   [](const QString& name) { return leftWhole(trimSpaces(name), RecordSnapshot::kFontNameLength); });
        if (length > 0)
            std::memcpy(out + 84, text.bytes, length);
        std::memset(out + 84 + length, ' ', size_t(StructuredFile::kTextField) - length);
        kinds_.put(r.sSystem, out + 216,
                   [](const QString& kind) { return trimSpacesRight(leftWhole(kind, RecordSnapshot::kSystemLength)); });
        return true;
    }

private:
    NameFieldImages fonts_{StructuredFile::kFontNameField};
    NameFieldImages kinds_{StructuredFile::kSystemField};
};
} // namespace

void StructuredFile::encodeRecord(const RecordSnapshot& s, char* out)
{
    putNumbers(s, out);
    putText(out + 8, s.sFontName, kFontNameField);
    putText(out + 84, s.sText, kTextField);
    putText(out + 216, s.sSystem, kSystemField);
}

class StructuredFile::NameCache {
public:
    QString decode(QByteArrayView field)
    {
        auto it = names_.constFind(field.toByteArray());
        if (it != names_.constEnd())
            return *it;
        if (names_.size() >= 256)
            names_.clear();
        const QString text = StructuredFile::decodeText(field);
        names_.insert(field.toByteArray(), text);
        return text;
    }

private:
    QHash<QByteArray, QString> names_;
};

RecordSnapshot StructuredFile::decodeRecord(const char* in, NameCache* names)
{
    const auto name = [names](QByteArrayView field) { return names ? names->decode(field) : decodeText(field); };
    RecordSnapshot s;
    getNumbers(in, s);
    s.sFontName = name(unpadded(in + 8, kFontNameField));
    s.sText = decodeText(unpadded(in + 84, kTextField));
    s.sSystem = wholeKind(name(unpadded(in + 216, kSystemField)));
    return s;
}

bool StructuredFile::write(const Document::RecordStore* store, QIODevice& out, QString* error,
                           const QHash<QString, QString>& pictureNames)
{
    const int32_t count = store ? store->Count() : 0;
    QByteArray buffer;
    InPlaceEncoder inPlace;
    DrawingRecord r;
    RecordStore::TextView text;
    for (int32_t first = 1; first <= count; first += kChunkRecords) {
        const int32_t last = std::min<int64_t>(count, int64_t(first) + kChunkRecords - 1);
        buffer.resize(qsizetype(last - first + 1) * kRecordSize);
        for (int32_t i = first; i <= last; ++i) {
            char* image = buffer.data() + qsizetype(i - first) * kRecordSize;
            store->peek(i, r, text);
            if (inPlace.encode(r, text, image))
                continue;
            const DrawingRecord whole = store->at(i);
            RecordSnapshot snapshot = RecordSnapshot::take(whole);
            if (!pictureNames.isEmpty() && whole.sSystem == QLatin1String("BITMAP"))
                snapshot.sText = pictureNames.value(whole.sText, snapshot.sText);
            encodeRecord(snapshot, image);
        }
        if (out.write(buffer) != buffer.size()) {
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    return true;
}

namespace {
// Texts of one field that the file cannot hold whole: how many, and the first of them.
struct Cut {
    int count = 0;
    QString first;
    int32_t page = 0;

    void add(const QString& text, int32_t onPage)
    {
        if (count++ == 0) {
            first = text;
            page = onPage;
        }
    }
};

QString quoted(const QString& text)
{
    constexpr qsizetype kShown = 40;
    return u'"' + (text.size() > kShown ? leftWhole(text, kShown) + QChar(0x2026) : text) + u'"';
}

bool cutByField(const QString& text, int width)
{
    // Windows-1252 takes a byte a character: a short text in it always fits.
    if (text.size() <= width && Windows1252::fits(text) && !text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        return false;
    return !StructuredFile::fits(text, width);
}
} // namespace

QStringList StructuredFile::losses(const Document::RecordStore* store, const QHash<QString, QString>& pictureNames)
{
    Cut texts;
    Cut fonts;
    Cut pictures;
    DrawingRecord r;
    RecordStore::TextView text;
    QString fontSeen;
    bool fontCut = false;
    for (int32_t i = 1; store && i <= store->Count(); ++i) {
        store->peek(i, r, text);
        // Records share their font names with the store: a name is looked at once.
        if (i == 1 || (!r.sFontName.isSharedWith(fontSeen) && r.sFontName != fontSeen)) {
            fontSeen = r.sFontName;
            fontCut = cutByField(trimSpaces(fontSeen), kFontNameField);
        }
        if (fontCut)
            fonts.add(trimSpaces(r.sFontName), r.nPage);
        const bool picture = r.sSystem == QLatin1String("BITMAP");
        // A short Latin-1 text is written byte for byte: nothing of it is lost.
        if (!picture && !text.wide && text.length <= uint32_t(kTextField) && writtenAsIs(text.bytes, text.length))
            continue;
        const DrawingRecord whole = store->at(i);
        if (picture) {
            const QString name = trimSpacesRight(pictureNames.value(whole.sText, whole.sText));
            if (cutByField(name, kTextField))
                pictures.add(name, whole.nPage);
        } else {
            const QString cutText = trimSpacesRight(whole.sText);
            if (cutByField(cutText, kTextField))
                texts.add(cutText, whole.nPage);
        }
    }
    // "A text ... was cut (on page 2: "...")." or "3 texts ... were cut (the first on page 2: "...")."
    const auto tell = [](const Cut& cut, const char* one, const char* many, int width, const char* afterOne = "",
                         const char* afterMany = "") {
        const QString what =
            cut.count == 1
                ? QStringLiteral("A %1 longer than the %2 characters a record holds was cut%3 (on page %4: %5).")
                      .arg(QLatin1String(one))
                : QStringLiteral("%1 %2 longer than the %3 characters a record holds were cut%4 "
                                 "(the first on page %5: %6).")
                      .arg(cut.count)
                      .arg(QLatin1String(many));
        return what.arg(width)
            .arg(QLatin1String(cut.count == 1 ? afterOne : afterMany))
            .arg(cut.page + 1)
            .arg(quoted(cut.first));
    };
    QStringList said;
    if (texts.count > 0)
        said << tell(texts, "text", "texts", kTextField);
    if (fonts.count > 0)
        said << tell(fonts, "font name", "font names", kFontNameField);
    if (pictures.count > 0)
        said << tell(pictures, "picture name", "picture names", kTextField, ", so its picture cannot be found again",
                     ", so their pictures cannot be found again");
    return said;
}

QString StructuredFile::lossWarning(const QString& path, const QStringList& losses)
{
    return QStringLiteral("%1 was written, but a structured file cannot hold all of the document. %2")
        .arg(path, losses.join(u' '));
}

bool StructuredFile::writeFile(const Document::RecordStore* store, const QString& path, FileProblem* problem,
                               MemoryPictures* pictures, QStringList* warnings)
{
    if (warnings)
        warnings->clear();
    int32_t lastPage = 0;
    DrawingRecord r;
    RecordStore::TextView text;
    for (int32_t i = 1; store && i <= store->Count(); ++i) {
        store->peek(i, r, text);
        lastPage = std::max(lastPage, r.nPage);
    }
    if (lastPage >= kMaxPages) {
        if (problem)
            *problem = FileProblem{
                path,
                QStringLiteral("The document has %1 pages; a structured file gives back no more than %2")
                    .arg(int64_t(lastPage) + 1)
                    .arg(kMaxPages),
                0};
        return false;
    }

    FileSetWriter files;
    const auto failed = [&files, problem] {
        if (problem)
            *problem = files.problem();
        return false;
    };
    SafeFileWriter* file = files.add(path);
    if (!file)
        return failed();
    // A pipe or a device has no folder to keep pictures beside it: the temporary files that
    // hold the pictures from memory then stay for the file's sake.
    const bool inPlace = file->inPlace();
    StructuredFilePictures names(file->target(), inPlace ? nullptr : pictures);
    names.plan(store);
    QString reason;
    if (!write(store, file->device(), &reason, names.names())) {
        file->fail(reason);
        files.fail(file->problem());
        return failed();
    }
    for (const auto& [temporary, beside] : names.copies()) {
        QFile source(temporary);
        SafeFileWriter* copy = files.add(beside);
        if (!copy)
            return failed();
        if (!source.open(QIODevice::ReadOnly)) {
            files.fail(FileProblem{temporary, source.errorString(), 0});
            return failed();
        }
        if (!copy->write(source.readAll()) || !copy->finish()) {
            files.fail(copy->problem());
            return failed();
        }
    }
    if (!files.commit())
        return failed();
    if (warnings)
        *warnings = losses(store, names.names());
    if (pictures && inPlace) {
        for (int32_t i = 1; store && i <= store->Count(); ++i) {
            store->peek(i, r, text);
            if (r.sSystem == QLatin1String("BITMAP"))
                pictures->keep(store->at(i).sText);
        }
    }
    return true;
}

bool StructuredFile::readFile(DocumentEngine& engine, const QString& path, int32_t* appendPage, FileProblem* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = FileProblem{path, file.errorString(), 0};
        return false;
    }
    // Bytes of which not one record could be read are not a document (a text file renamed, a
    // damaged file): loading them is a failure, not an empty document.
    qint64 mendedSizes = 0;
    if (read(engine, file, appendPage, path, &mendedSizes) == 0 && file.size() > 0) {
        if (problem)
            *problem = FileProblem{path, QStringLiteral("No record of a structured file could be read"), 0};
        return false;
    }
    if (mendedSizes > 0) {
        UserMessages::report(UserMessage{
            UserMessage::Kind::Warning, QStringLiteral("Print Preview"),
            QStringLiteral("%1: %2 record(s) have a font size that is not a number (the file is damaged); they are "
                           "drawn at the size of the record before them")
                .arg(path)
                .arg(mendedSizes),
            0});
    }
    return true;
}

namespace {
// The font that most plain text records of a file use: its body text.
class BodyFont {
public:
    // name: the font name as the file holds it (trailing spaces aside).
    void count(const QString& name, const DrawingRecord& r)
    {
        const Font font{name, r.dFontSize, r.bFontBold, r.bFontItalic, r.bFontUnderline, r.bFontStrikeThru};
        for (auto& [seen, n] : fonts_) {
            if (seen == font) {
                ++n;
                return;
            }
        }
        if (fonts_.size() < kMostFonts)
            fonts_.emplace_back(font, 1);
    }
    // Gives the state the body font; a file without plain text leaves it alone.
    void applyTo(DrawingRecord& state) const
    {
        const auto most = std::max_element(fonts_.begin(), fonts_.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (most == fonts_.end())
            return;
        const Font& f = most->first;
        state.sFontName = f.name;
        state.dFontSize = f.size;
        state.bFontBold = f.bold;
        state.bFontItalic = f.italic;
        state.bFontUnderline = f.underline;
        state.bFontStrikeThru = f.strikeThru;
    }

private:
    struct Font {
        QString name;
        float size;
        bool bold, italic, underline, strikeThru;
        bool operator==(const Font&) const = default;
    };
    static constexpr size_t kMostFonts = 64;  // a damaged file may name a font in every record
    std::vector<std::pair<Font, int64_t>> fonts_;
};
} // namespace

namespace {
// The names of the records being read, made once for each field seen lately: records repeat
// their fonts and kinds (a text, a line, a text), and other repeats come from the name cache.
template <int Width>
class RecentNames {
public:
    struct Names {
        QString asRead;   // as the file holds it (trailing spaces aside)
        QString trimmed;  // as a record gets it
    };
    // finish: the name as read from its decoded field (kinds get their whole names back).
    template <typename Finish>
    const Names& find(const char* field, StructuredFile::NameCache& cache, Finish&& finish)
    {
        for (Entry& entry : entries_) {
            if (entry.valid && std::memcmp(entry.field, field, Width) == 0)
                return entry.names;
        }
        Entry& entry = entries_[next_++ % kKept];
        std::memcpy(entry.field, field, Width);
        entry.names.asRead = finish(cache.decode(unpadded(field, Width)));
        entry.names.trimmed = trimSpaces(entry.names.asRead);
        entry.valid = true;
        return entry.names;
    }

private:
    static constexpr size_t kKept = 4;
    struct Entry {
        char field[Width];
        Names names;
        bool valid = false;
    };
    Entry entries_[kKept];
    size_t next_ = 0;
};
} // namespace

qint64 StructuredFile::read(DocumentEngine& engine, QIODevice& in, int32_t* appendPage, const QString& pictureFile,
                            qint64* mendedSizes)
{
    // A text at a size that is not a number measures and draws as nothing: blank pages.
    const float stateSize = engine.state().dFontSize;
    float lastSize = std::isfinite(stateSize) && stateSize > 0 ? stateSize : 12.0f;
    BodyFont bodyFont;
    qint64 records = 0;
    int32_t page = appendPage ? *appendPage : 0;
    int32_t previousFilePage = 0;
    Document& document = engine.document();
    int32_t lastPosition = 0;  // the store position of the last record read, 0 none
    NameCache cache;
    RecentNames<kFontNameField> fonts;
    RecentNames<kSystemField> kinds;
    DrawingRecord record;

    // Records go from the file's bytes straight into the store: numbers as they are, names
    // shared from one record to the next, and a text that is Latin-1 as its bytes (the store
    // keeps such a text a byte a character). Only other texts and pictures become strings.
    const auto addRecord = [&](const char* bytes) {
        const int32_t filePage = getInt(bytes + 76);
        if (filePage < 0 || filePage > kMaxPage)
            return;
        getNumbers(bytes, record);
        if (!std::isfinite(record.dFontSize)) {
            record.dFontSize = lastSize;
            if (mendedSizes)
                ++*mendedSizes;
        } else {
            lastSize = record.dFontSize;
        }
        if (appendPage) {
            if (filePage != previousFilePage) {
                page = saturated(int64_t(page) + filePage - previousFilePage);
                previousFilePage = filePage;
            }
            if (page < INT16_MIN || page > INT16_MAX || page < 0)
                return;
            record.nPage = page;
        }
        const auto& font = fonts.find(bytes + 8, cache, [](const QString& name) { return name; });
        const auto& kind = kinds.find(bytes + 216, cache, wholeKind);
        // The record keeps its names from the record before when they are the same.
        if (!record.sFontName.isSharedWith(font.trimmed))
            record.sFontName = font.trimmed;
        if (!record.sSystem.isSharedWith(kind.trimmed))
            record.sSystem = kind.trimmed;
        record.sData.clear();
        record.nStoreNumber = 0;
        if (record.nPage > document.lastPage)
            document.lastPage = record.nPage;
        if (kind.trimmed.isEmpty())
            bodyFont.count(font.asRead, record);
        const int32_t stored = document.Count();
        const QByteArrayView text = unpadded(bytes + 84, kTextField);
        const bool picture = !pictureFile.isEmpty() && kind.asRead == QLatin1String("BITMAP");
        if (!picture && writtenAsIs(text.data(), size_t(text.size()))) {
            record.sText.clear();
            document.appendRecord(std::move(record), QLatin1StringView(text.data(), text.size()));
        } else {
            record.sText = decodeText(text);
            if (picture)
                record.sText = StructuredFilePictures::resolve(record.sText, pictureFile);
            record.sText = trimSpacesRight(record.sText);
            document.appendRecord(std::move(record));
        }
        if (document.Count() > stored)
            lastPosition = document.Count();
        ++records;
    };

    // A chunk of records at a time, or less for a smaller file (a megabyte for every small file
    // read costs more than reading it).
    const qint64 left = in.isSequential() ? -1 : in.size() - in.pos();
    const qsizetype chunk = left < 0 ? kChunkRecords : qsizetype(std::clamp<qint64>(left / kRecordSize + 1, 1, kChunkRecords));
    QByteArray buffer(chunk * kRecordSize, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data() + filled, buffer.size() - filled);
        if (got <= 0)
            break;
        filled += got;
        const qsizetype whole = filled / kRecordSize;
        for (qsizetype i = 0; i < whole; ++i)
            addRecord(buffer.constData() + i * kRecordSize);
        // A record cut by the end of a read waits for the rest of its bytes.
        const qsizetype rest = filled - whole * kRecordSize;
        std::memmove(buffer.data(), buffer.constData() + whole * kRecordSize, size_t(rest));
        filled = rest;
    }
    if (lastPosition > 0) {
        DrawingRecord& state = engine.state();
        state = document.existingStore()->at(lastPosition);
        state.nStoreNumber = 0;
        // The outputs that lay text on a grid (text, HTML) measure it in the state's font; the
        // font of whatever record came last (a page number, a caption) would make lines overlap.
        bodyFont.applyTo(state);
    }
    if (appendPage && records > 0)
        *appendPage = page;
    return records;
}

} // namespace quireline
