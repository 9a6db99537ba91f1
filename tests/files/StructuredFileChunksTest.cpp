// The structured file's fast ways (records encoded from the store in place, records decoded
// from the file's bytes straight into the store) against the record-by-record way they stand
// in for, over read boundaries, chunk boundaries and damaged records.
#include "support/TestSupport.h"

#include "files/StructuredFile.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

using namespace quireline;

namespace {

constexpr int kSize = StructuredFile::kRecordSize;

// Hands out what it holds in reads of at most `piece` bytes, so that records span reads.
class PieceDevice : public QIODevice {
public:
    PieceDevice(QByteArray bytes, qint64 piece) : bytes_(std::move(bytes)), piece_(piece) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        const qint64 n = std::min({most, piece_, qint64(bytes_.size()) - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 piece_;
    qint64 at_ = 0;
};

// Texts and names that take each way through the writer and the readers.
const QStringList kTexts = {
    QString(),
    QStringLiteral("A line of report text"),
    QStringLiteral("  leading spaces stay, trailing go   "),
    QStringLiteral("caf\u00E9 na\u00EFve \u00A0\u00FF"),              // Latin-1 above 0x9F: byte for byte
    QStringLiteral("\u20AC 12 \u2013 \u201Cquoted\u201D"),           // Windows-1252 above 0x7F
    QStringLiteral("\u0080\u0081\u009F control bytes"),              // no Windows-1252 form
    QStringLiteral("\u00EF\u00BB\u00BF looks like a mark"),          // read as UTF-8 unless kept apart
    QStringLiteral("\u65E5\u672C\u8A9E and \u00E9"),                 // UTF-8 behind the mark
    QStringLiteral("\u03A9 caf\u00E9"),                            // UTF-8 of bytes that are Latin-1 too
    QString(140, u'x'),                                               // cut to the field
    QString(131, u'y') + QStringLiteral("\u00E9\u20AC"),             // cut inside the field's end
};
const QStringList kFonts = {QStringLiteral("Arial"), QStringLiteral("  Courier New  "),
                            QStringLiteral("A font name longer than twenty"), QStringLiteral("Caf\u00E9 \u20AC")};
const QStringList kKinds = {QString(), QStringLiteral("LINE"), QStringLiteral("Page Number"), QStringLiteral("BOX"),
                            QStringLiteral("CIRCULARTEXT")};

DrawingRecord varied(int i)
{
    DrawingRecord r;
    r.nCurrentX = i * 7 - 1000;
    r.nCurrentY = i * 13;
    r.sFontName = kFonts[i % kFonts.size()];
    r.dFontSize = 8.0f + float(i % 5);
    r.bFontBold = i % 2;
    r.bFontItalic = i % 3 == 0;
    r.nDrawStyle = i % 7;
    r.nForeColor = i * 4099;
    r.nOrientation = i % 3;
    r.nPage = i / 50;
    r.nCount = i % 50;
    r.sText = kTexts[i % kTexts.size()];
    r.sSystem = kKinds[(i / 3) % kKinds.size()];
    r.nX1 = float(i) * 0.5f;
    r.nTextRotation = (i % 4) * 90;
    return r;
}

// The record as the file gives it back: its snapshot's cuts, the loader's trims.
DrawingRecord throughTheFile(const DrawingRecord& r)
{
    QByteArray image(kSize, Qt::Uninitialized);
    StructuredFile::encodeRecord(RecordSnapshot::take(r), image.data());
    RecordSnapshot snapshot = StructuredFile::decodeRecord(image.constData());
    DrawingRecord back;
    snapshot.restoreInto(back);
    return back;
}

void expectSameRecord(const DrawingRecord& a, const DrawingRecord& b)
{
    EXPECT_EQ(a.nCurrentX, b.nCurrentX);
    EXPECT_EQ(a.nCurrentY, b.nCurrentY);
    EXPECT_EQ(a.sFontName, b.sFontName);
    EXPECT_EQ(a.dFontSize, b.dFontSize);
    EXPECT_EQ(a.bFontBold, b.bFontBold);
    EXPECT_EQ(a.bFontItalic, b.bFontItalic);
    EXPECT_EQ(a.nDrawStyle, b.nDrawStyle);
    EXPECT_EQ(a.nForeColor, b.nForeColor);
    EXPECT_EQ(a.nOrientation, b.nOrientation);
    EXPECT_EQ(a.nPage, b.nPage);
    EXPECT_EQ(a.nCount, b.nCount);
    EXPECT_EQ(a.sText, b.sText);
    EXPECT_EQ(a.sSystem, b.sSystem);
    EXPECT_EQ(a.nX1, b.nX1);
    EXPECT_EQ(a.nTextRotation, b.nTextRotation);
}

class StructuredFileChunksTest : public ComponentTest {
protected:
    QTemporaryDir dir;

    // A store of `count` varied records.
    static void fill(RecordStore& store, int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(store.Add(varied(i)));
    }
    static QByteArray written(const RecordStore& store)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString error;
        EXPECT_TRUE(StructuredFile::write(&store, out, &error));
        return out.data();
    }
};

} // namespace

TEST_F(StructuredFileChunksTest, TheStoreIsWrittenAsItsRecordsSnapshotsAre)
{
    // Every record image equals the one made from the record's snapshot, whichever way the
    // writer took for it, on both sides of a chunk boundary.
    RecordStore store;
    fill(store, 4100);
    const QByteArray file = written(store);
    ASSERT_EQ(file.size(), qsizetype(4100) * kSize);
    QByteArray expected(kSize, Qt::Uninitialized);
    for (int32_t i = 1; i <= store.Count(); ++i) {
        StructuredFile::encodeRecord(RecordSnapshot::take(store.at(i)), expected.data());
        ASSERT_EQ(file.mid(qsizetype(i - 1) * kSize, kSize), expected) << "record " << i << ": "
                                                                        << store.at(i).sText.toStdString();
    }
}

TEST_F(StructuredFileChunksTest, RecordsReadBackWholeAcrossReadsAndChunks)
{
    // Record counts around the writer's and reader's chunk of 4,096 records, read in pieces
    // that cut records (and whole at once).
    struct Case {
        int records;
        qint64 piece;
    };
    const Case cases[] = {{1, 100}, {4095, 1000}, {4096, 254}, {4097, 4096 * 254 - 1}, {8193, 1 << 20}, {9000, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, reads of " << c.piece);
        RecordStore store;
        fill(store, c.records);
        const QByteArray file = written(store);
        engine().Destructor();
        PieceDevice in(file, c.piece);
        ASSERT_EQ(StructuredFile::read(engine(), in), c.records);
        ASSERT_EQ(engine().document().Count(), c.records);
        for (int32_t i = 1; i <= c.records; ++i) {
            SCOPED_TRACE(i);
            const DrawingRecord loaded = record(i);
            expectSameRecord(loaded, throughTheFile(store.at(i)));
            EXPECT_EQ(loaded.nStoreNumber, i - 1);
            if (HasFailure())
                return;
        }
        // The state continues from the last record, in the font of the file's body text.
        const DrawingRecord lastRead = throughTheFile(store.at(c.records));
        const DrawingRecord& state = engine().state();
        EXPECT_EQ(state.nCount, lastRead.nCount);
        EXPECT_EQ(state.nCurrentX, lastRead.nCurrentX);
        EXPECT_EQ(state.sText, lastRead.sText);
        EXPECT_EQ(state.sSystem, lastRead.sSystem);
        EXPECT_EQ(state.nStoreNumber, 0);
        EXPECT_EQ(engine().document().lastPage, (c.records - 1) / 50);
        // Written again, the loaded document gives the same file.
        EXPECT_EQ(written(engine().document().store()), file);
    }
}

TEST_F(StructuredFileChunksTest, DamagedRecordsInsideAChunkAreSkippedOrMendedAlone)
{
    RecordStore store;
    fill(store, 5000);
    QByteArray file = written(store);
    const auto at = [&file](int record, int offset) { return file.data() + qsizetype(record - 1) * kSize + offset; };
    qToLittleEndian<qint32>(-1, at(2050, 76));       // no page: skipped
    qToLittleEndian<qint32>(40000, at(4097, 76));    // beyond the last page: skipped
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(at(3000, 28), &nan, 4);              // its size becomes the one before it
    file.chop(100);                                  // the last record is cut short

    QFile out(dir.filePath(QStringLiteral("damaged.str")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    Preview p;
    ASSERT_TRUE(p.LoadStructured(out.fileName()));
    ASSERT_EQ(p.Count(), 4999 - 2);
    // Records keep their order around the gaps; the mended one has its neighbour's size.
    const auto original = [&store](int position) { return throughTheFile(store.at(position)); };
    expectSameRecord(record(2049), original(2049));
    expectSameRecord(record(2050), original(2051));
    EXPECT_EQ(record(2999).dFontSize, original(2999).dFontSize);
    EXPECT_EQ(record(2999).nCurrentX, original(3000).nCurrentX);
    expectSameRecord(record(4095), original(4096));
    expectSameRecord(record(4096), original(4098));
    EXPECT_EQ(engine().state().nCount, original(4999).nCount);

    // A file of which no record can be read is an error and leaves the document as it was.
    for (int r = 1; r <= 4999; ++r)
        qToLittleEndian<qint32>(-5, at(r, 76));
    QFile bad(dir.filePath(QStringLiteral("all-damaged.str")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(file);
    bad.close();
    int32_t page = 7;
    EXPECT_FALSE(p.LoadStructuredAppend(bad.fileName(), page));
    EXPECT_EQ(page, 7);
    EXPECT_EQ(p.Count(), 4997);
    expectSameRecord(record(4997), original(4999));
}
