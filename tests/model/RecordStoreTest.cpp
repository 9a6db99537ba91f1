/*
 * Checks that RecordStore gives back each DrawingRecord exactly as added or replaced, and that
 * MappedMemory hands out zeroed blocks. expectSame compares every field, floats by their bits, and
 * text() builds a text record whose values differ from a default one. The cases cover extreme
 * numbers, text beyond Latin-1, a lone surrogate, several megabytes of text, and 40000 records
 * with replacement in the middle. They also cover records added from Latin-1 bytes and peek, which
 * fills a record without its text and points at the text where it lies, as Latin-1 bytes or as
 * UTF-16 units.
 */
#include "support/TestSupport.h"

#include "model/MappedMemory.h"
#include "model/RecordStore.h"

#include <cstring>
#include <limits>

using namespace quireline;

namespace {

// Every field compared, so that a field the packed form drops or narrows shows by name.
void expectSame(const DrawingRecord& a, const DrawingRecord& b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.nCurrentX, b.nCurrentX);
    EXPECT_EQ(a.nCurrentY, b.nCurrentY);
    EXPECT_EQ(a.sFontName, b.sFontName);
    EXPECT_EQ(a.dFontSize, b.dFontSize);
    EXPECT_EQ(a.bFontBold, b.bFontBold);
    EXPECT_EQ(a.bFontUnderline, b.bFontUnderline);
    EXPECT_EQ(a.bFontItalic, b.bFontItalic);
    EXPECT_EQ(a.bFontStrikeThru, b.bFontStrikeThru);
    EXPECT_EQ(a.nDrawWidth, b.nDrawWidth);
    EXPECT_EQ(a.nDrawStyle, b.nDrawStyle);
    EXPECT_EQ(a.nForeColor, b.nForeColor);
    EXPECT_EQ(a.nBackColor, b.nBackColor);
    EXPECT_EQ(a.nFillStyle, b.nFillStyle);
    EXPECT_EQ(a.nFillColor, b.nFillColor);
    EXPECT_EQ(a.nPaperBin, b.nPaperBin);
    EXPECT_EQ(a.nPageSize, b.nPageSize);
    EXPECT_EQ(a.nOrientation, b.nOrientation);
    EXPECT_EQ(a.nPage, b.nPage);
    EXPECT_EQ(a.nCount, b.nCount);
    EXPECT_EQ(a.sText, b.sText);
    EXPECT_EQ(a.sSystem, b.sSystem);
    // memcmp compares the bits, so a NaN matches itself and -0.0 does not match 0.0, where ==
    // would fail on the first and pass the second.
    const auto sameFloat = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    EXPECT_TRUE(sameFloat(a.nX1, b.nX1));
    EXPECT_TRUE(sameFloat(a.nY1, b.nY1));
    EXPECT_TRUE(sameFloat(a.nX2, b.nX2));
    EXPECT_TRUE(sameFloat(a.nY2, b.nY2));
    EXPECT_TRUE(sameFloat(a.sOptionLine, b.sOptionLine));
    EXPECT_TRUE(sameFloat(a.sRadius, b.sRadius));
    EXPECT_EQ(a.nTextRotation, b.nTextRotation);
    EXPECT_EQ(a.sData, b.sData);
    EXPECT_EQ(a.nStoreNumber, b.nStoreNumber);
}

DrawingRecord text(const QString& s)
{
    // The values differ from a default DrawingRecord's, including a negative Y and a fractional
    // font size, so a field reset in storage would not compare equal.
    DrawingRecord r;
    r.nCurrentX = 1440;
    r.nCurrentY = -720;
    r.sFontName = QStringLiteral("Courier New");
    r.dFontSize = 10.5f;
    r.bFontItalic = true;
    r.bFontStrikeThru = true;
    r.nForeColor = 0x123456;
    r.nBackColor = 0xFFFFFF;
    r.nPage = 3;
    r.nCount = 7;
    r.nStoreNumber = 9;
    r.nOrientation = 2;
    r.sText = s;
    return r;
}

} // namespace

TEST(RecordStore, EveryFieldComesBackAsStored)
{
    DrawingRecord line;
    line.sSystem = QStringLiteral("LINE");
    line.nX1 = 1.5f;
    line.nY2 = -0.0f;
    line.sOptionLine = std::numeric_limits<float>::quiet_NaN();
    line.sData = QStringLiteral("extra");
    line.sFontName = QStringLiteral("Arial");
    DrawingRecord wideNumbers = text(QStringLiteral("wide"));
    // Each of these values lies outside 16 bits, and 70000 and -40000 lie just past it.
    wideNumbers.nPaperBin = 70000;
    wideNumbers.nTextRotation = -40000;
    wideNumbers.nDrawStyle = INT32_MIN;
    wideNumbers.nPageSize = INT32_MAX;
    DrawingRecord extremes = text(QString());
    extremes.nCurrentX = INT32_MIN;
    extremes.nCurrentY = INT32_MAX;
    extremes.nFillColor = -1;
    // An infinite font size must come back bit for bit.
    extremes.dFontSize = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        DrawingRecord record;
    } cases[] = {
        {"latin-1 text", text(QStringLiteral("Grüße, 40 characters of report text ok"))},
        {"text beyond latin-1", text(QStringLiteral("שלום 中文 \U0001F600"))},
        {"a lone surrogate", text(QString(QChar(0xD800)) + QStringLiteral("x"))},
        {"no text", DrawingRecord()},
        {"empty text", extremes},
        {"shape with kind, data and odd floats", line},
        {"numbers past 16 bits", wideNumbers},
        {"a text of several megabytes", text(QString(3'000'000, u'y'))},
        {"after the long text", text(QStringLiteral("next"))},
    };
    RecordStore store;
    for (const auto& c : cases)
        ASSERT_TRUE(store.Add(c.record)) << c.what;
    ASSERT_EQ(store.Count(), int32_t(std::size(cases)));
    // at() counts from 1, matching Count.
    for (int32_t i = 0; i < store.Count(); ++i)
        expectSame(store.at(i + 1), cases[i].record, cases[i].what);
}

TEST(RecordStore, ManyRecordsAcrossBlocksAndReplacement)
{
    const auto numbered = [](int32_t i) {
        DrawingRecord r = text(QStringLiteral("line %1").arg(i));
        r.sFontName = i % 3 == 0 ? QStringLiteral("Arial") : QStringLiteral("Courier New");
        r.nCount = i;
        return r;
    };
    RecordStore store;
    constexpr int32_t kCount = 40000;  // more than one block of records, several fonts
    for (int32_t i = 0; i < kCount; ++i)
        ASSERT_TRUE(store.Add(numbered(i)));
    // The first and last records and the pair on either side of index 16384 are read back.
    for (int32_t i : {0, 16383, 16384, kCount - 1})
        expectSame(store.at(i + 1), numbered(i), "across blocks");

    // Replacing changes only the record replaced, including its text and its side-table fields.
    DrawingRecord changed = store.at(2);
    changed.nPaperBin = 100000;
    changed.sText = QStringLiteral("changed");
    // nPaperBin 100000 needs more than 16 bits; the second replace, with 4 and a kind, must leave
    // no trace of the wide value or the earlier text.
    ASSERT_TRUE(store.replace(2, changed));
    DrawingRecord again = changed;
    again.nPaperBin = 4;
    again.sSystem = QStringLiteral("BOX");
    ASSERT_TRUE(store.replace(2, again));
    expectSame(store.at(2), again, "replaced twice");
    expectSame(store.at(1), numbered(0), "neighbour before");
    expectSame(store.at(3), numbered(2), "neighbour after");
}

TEST(RecordStore, LatinBytesAndInPlaceReadsMatchTheWholeRecords)
{
    // Records added with their text as Latin-1 bytes read back as those added with the text as
    // a string; peek sees every record as at() gives it, text aside, and its text in place,
    // across chunks of text (several megabytes of text in all) and with records of other shapes
    // between them.
    DrawingRecord line;
    line.sSystem = QStringLiteral("LINE");
    line.sData = QStringLiteral("extra");
    line.nX2 = 3.0f;
    // The text includes é, the bytes 0x80 and 0x9F, and 0xFF, which all lie in the high Latin-1
    // range.
    const QByteArray latin = QByteArray("caf") + char(0xE9) + " \x80\x9F " + char(0xFF);
    RecordStore store;
    constexpr int32_t kCount = 30000;  // 100 bytes a text: more than one chunk of text
    for (int32_t i = 0; i < kCount; ++i) {
        DrawingRecord r = i % 5 == 4 ? line : text(QString());
        r.nCount = i;
        // Each text is the Latin-1 prefix and its number, padded with dots to 100 bytes.
        const QByteArray bytes = (latin + QByteArray::number(i)).leftJustified(100, '.');
        // Every third record goes in as a string; the rest go through the Latin-1 bytes overload,
        // which ignores sText.
        if (i % 3 == 0) {
            r.sText = QString::fromLatin1(bytes);
            ASSERT_TRUE(store.Add(r));
        } else {
            r.sText = QStringLiteral("ignored: the bytes are the text");
            ASSERT_TRUE(store.Add(r, QLatin1StringView(bytes)));
        }
        // Every seventh record is replaced at its 1-based position Count with its text emptied, so
        // it must read back empty.
        if (i % 7 == 0) {
            r.sText = QString();
            ASSERT_TRUE(store.replace(store.Count(), r));
        }
    }
    DrawingRecord seen;
    RecordStore::TextView inPlace;
    for (int32_t i = 0; i < kCount; ++i) {
        const DrawingRecord whole = store.at(i + 1);
        const QByteArray bytes = (latin + QByteArray::number(i)).leftJustified(100, '.');
        ASSERT_EQ(whole.sText, i % 7 == 0 ? QString() : QString::fromLatin1(bytes)) << i;
        // peek leaves sText empty and gives the text through inPlace; copying the text in lets
        // expectSame check the remaining fields against at().
        store.peek(i + 1, seen, inPlace);
        EXPECT_TRUE(seen.sText.isEmpty());
        ASSERT_FALSE(inPlace.wide);
        ASSERT_EQ(QString::fromLatin1(inPlace.bytes, qsizetype(inPlace.length)), whole.sText) << i;
        seen.sText = whole.sText;
        expectSame(seen, whole, "peek");
        // Stopping at the first failing record keeps one fault from being reported 30000 times.
        if (HasFailure())
            return;
    }
    // A wide text is seen as its UTF-16 units.
    ASSERT_TRUE(store.Add(text(QStringLiteral("\u20AC and \u65E5"))));
    store.peek(store.Count(), seen, inPlace);
    ASSERT_TRUE(inPlace.wide);
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(inPlace.bytes), qsizetype(inPlace.length)),
              QStringLiteral("\u20AC and \u65E5"));
}

TEST(MappedMemory, BlocksGivenAgainAreZeroed)
{
    // Blocks let go are kept for the next request of their size: whatever was written into
    // them must not show through.
    for (const size_t bytes : {size_t(1) << 20, (size_t(3) << 20) + 5}) {
        for (int round = 0; round < 3; ++round) {
            auto* memory = static_cast<unsigned char*>(MappedMemory::map(bytes));
            ASSERT_NE(memory, nullptr);
            size_t nonZero = 0;
            for (size_t i = 0; i < bytes; ++i)
                nonZero += memory[i] != 0;
            EXPECT_EQ(nonZero, 0u) << bytes << " bytes, round " << round;
            // Filling with 0xAB before unmapping makes any block that is reused without zeroing
            // show up in the next round's count.
            std::memset(memory, 0xAB, bytes);
            MappedMemory::unmap(memory, bytes);
        }
    }
}
