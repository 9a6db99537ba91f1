/*
 * Exercises the structured file, in which each record of the document becomes a block of
 * StructuredFile::kRecordSize bytes holding little-endian numbers, 16-bit flags and space-padded
 * text fields. The file is written when the document is ended with the output code the fixture
 * passes, and read back by LoadStructured or LoadStructuredAppend. The tests pin the byte layout,
 * round trips of every record kind, how texts are cut, trimmed and encoded, and how empty, cut,
 * damaged and foreign files load. They also cover page shifting on append, pictures, the page
 * limit, and what is kept and reported when writing fails. The fixture's save ends the document
 * into a file in a temporary folder and returns the bytes written.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "files/StructuredFile.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <functional>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace quireline;

namespace {

class StructuredFileTest : public ComponentTest {
protected:
    QTemporaryDir dir;
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    // Code 12 is the default; tests passing 3 see the document emptied after writing. A file that
    // was not written returns "<missing>" so it differs from an empty file, which must come back
    // with size 0.
    QByteArray save(Preview& p, const char* name, int32_t code = 12)
    {
        p.setOutputFile(path(name));
        p.EndDocument(code);
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // An ASSERT failing here only leaves this helper, not the calling test.
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Records are read from 1 to Count, so the list follows store order.
    QList<int32_t> pages()
    {
        QList<int32_t> out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << record(i).nPage;
        return out;
    }
};

int32_t int32At(const QByteArray& b, int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); }
int16_t int16At(const QByteArray& b, int offset) { return qFromLittleEndian<qint16>(b.constData() + offset); }
float floatAt(const QByteArray& b, int offset)
{
    // The bits are copied into the float with memcpy rather than read through a cast pointer,
    // which would break aliasing rules.
    const quint32 bits = qFromLittleEndian<quint32>(b.constData() + offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

} // namespace

TEST_F(StructuredFileTest, RecordLayoutByteForByte)
{
    Preview p;
    p.setFontName(QStringLiteral(" Arial "));
    p.setFontSize(10.5f);
    p.setFontBold(true);
    p.setFontStrikethru(true);
    p.setForeColor(0x123456);
    p.setFillStyle(3);
    p.setPaperBin(4);
    p.AddTextAt(QStringLiteral("  Café €5"), 720, 1440);
    p.DrawCircle(100, 200, 50.25f, QVariant(), 0.5, 1.5, 2);
    const QByteArray b = save(p, "layout.str");
    // One text record and one circle record, each exactly 254 bytes.
    ASSERT_EQ(b.size(), 2 * 254);
    EXPECT_EQ(int32At(b, 0), 720);
    EXPECT_EQ(int32At(b, 4), 1440);
    // The font name loses its surrounding spaces and is padded with spaces to 20 bytes, at offsets
    // 8 to 27.
    EXPECT_EQ(b.mid(8, 20), QByteArray("Arial               "));
    EXPECT_EQ(floatAt(b, 28), 10.5f);
    // Flags are 16-bit, with -1 for true and 0 for false.
    EXPECT_EQ(int16At(b, 32), -1);  // bold
    EXPECT_EQ(int16At(b, 34), 0);   // underline
    EXPECT_EQ(int16At(b, 36), 0);   // italic
    EXPECT_EQ(int16At(b, 38), -1);  // strikethrough
    EXPECT_EQ(int32At(b, 40), 1);
    EXPECT_EQ(int32At(b, 48), 0x123456);
    // The back colour, never set, is written as 0xFFFFFF.
    EXPECT_EQ(int32At(b, 52), 0xFFFFFF);
    EXPECT_EQ(int32At(b, 56), 3);
    EXPECT_EQ(int32At(b, 64), 4);
    EXPECT_EQ(int32At(b, 68), 9);
    EXPECT_EQ(int32At(b, 72), 1);
    EXPECT_EQ(int32At(b, 76), 0);
    EXPECT_EQ(int32At(b, 80), 0);
    // The text keeps its two leading spaces; é and € become single bytes, so the nine characters
    // take nine bytes and a pad space follows.
    EXPECT_EQ(b.mid(84, 10), QByteArray("  Caf\xE9 \x80" "5 "));  // Windows-1252 bytes
    // The rest of the 132-byte field, 132 - 9 = 123 bytes, is space padding.
    EXPECT_EQ(b.mid(84 + 9, 123), QByteArray(123, ' '));
    EXPECT_EQ(b.mid(216, 10), QByteArray(10, ' '));
    const QByteArray c = b.mid(254);
    // The circle's kind sits in the 10-byte field at 216; the floats at 226 to 246 hold its
    // arguments in the order 100, 200, 0.5, 1.5, 2 and then the radius 50.25.
    EXPECT_EQ(c.mid(216, 10), QByteArray("CIRCLE    "));
    EXPECT_EQ(floatAt(c, 226), 100);
    EXPECT_EQ(floatAt(c, 230), 200);
    EXPECT_EQ(floatAt(c, 234), 0.5f);
    EXPECT_EQ(floatAt(c, 238), 1.5f);
    EXPECT_EQ(floatAt(c, 242), 2);
    EXPECT_EQ(floatAt(c, 246), 50.25f);
    EXPECT_EQ(int32At(c, 250), 0);
    // Offset 80 holds 1 for the circle where the text record held 0.
    EXPECT_EQ(int32At(c, 80), 1);
}

TEST_F(StructuredFileTest, RoundTripOfEveryRecordKind)
{
    Preview p;
    p.setPageMarginLeft(720);
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontItalic(true);
    p.setBackColor(0x00FFFF);
    p.setText(QStringLiteral("first line"));
    p.DrawLine(0, 0, 1000, 1000, 255, 2);
    p.DrawPSet(5, 6, 0x00FF00);
    p.DrawCircle(100, 100, 40, QVariant(), 0.1, 3.0, 0.5);
    p.DrawPicture(QStringLiteral("picture.bmp"), 10, 20, 300, 400);
    p.AddPageNumberPos(50, 60, true);
    p.setOrientation(2);
    p.NewPage(prBNLower);
    p.Watermark(QStringLiteral("COPY"));
    p.setTextRotation(90);
    p.setFontUnderline(true);
    p.AddTextAt(QStringLiteral("turned"), 3000, 4000);
    engine().DrawCircularText(QStringLiteral("ring"), 45, 900, 5000, 5000, 270, true);
    p.NewPage();
    p.setPageSize(prPSLetter);
    engine().state().nPageSize = 1;
    p.DrawCheckBox(100, 100, 200, 200, true);

    // The records are copied before saving because saving with code 3 leaves the document empty.
    std::vector<DrawingRecord> before;
    for (int32_t i = 1; i <= p.Count(); ++i)
        before.push_back(record(i));
    const int32_t lastPage = engine().document().lastPage;
    save(p, "round.str", 3);  // written and discarded
    EXPECT_EQ(p.Count(), 0);
    ASSERT_TRUE(p.LoadStructured(path("round.str")));
    ASSERT_EQ(p.Count(), int32_t(before.size()));
    EXPECT_EQ(engine().document().lastPage, lastPage);
    for (int32_t i = 1; i <= p.Count(); ++i) {
        const DrawingRecord& a = before[size_t(i - 1)];
        const DrawingRecord& r = record(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(r.nCurrentX, a.nCurrentX);
        EXPECT_EQ(r.nCurrentY, a.nCurrentY);
        EXPECT_EQ(r.sFontName, a.sFontName);
        EXPECT_EQ(r.dFontSize, a.dFontSize);
        EXPECT_EQ(r.bFontBold, a.bFontBold);
        EXPECT_EQ(r.bFontUnderline, a.bFontUnderline);
        EXPECT_EQ(r.bFontItalic, a.bFontItalic);
        EXPECT_EQ(r.bFontStrikeThru, a.bFontStrikeThru);
        EXPECT_EQ(r.nDrawWidth, a.nDrawWidth);
        EXPECT_EQ(r.nForeColor, a.nForeColor);
        EXPECT_EQ(r.nBackColor, a.nBackColor);
        EXPECT_EQ(r.nFillStyle, a.nFillStyle);
        EXPECT_EQ(r.nPaperBin, a.nPaperBin);
        EXPECT_EQ(r.nPageSize, a.nPageSize);
        EXPECT_EQ(r.nOrientation, a.nOrientation);
        EXPECT_EQ(r.nPage, a.nPage);
        EXPECT_EQ(r.nCount, a.nCount);
        EXPECT_EQ(r.sText, a.sText);
        EXPECT_EQ(r.nX1, a.nX1);
        EXPECT_EQ(r.nY2, a.nY2);
        EXPECT_EQ(r.sOptionLine, a.sOptionLine);
        EXPECT_EQ(r.sRadius, a.sRadius);
        EXPECT_EQ(r.nTextRotation, a.nTextRotation);
        // Keys are compared too, so the loaded positions and pages give the same sort keys as
        // before.
        EXPECT_EQ(r.sKey(), a.sKey());
        EXPECT_EQ(r.sKeyCol(), a.sKeyCol());
        EXPECT_EQ(r.sSystem, a.sSystem);
        EXPECT_EQ(r.sData, QString());  // the extra text is not kept
    }
    // The drawing state continues from the last record read.
    EXPECT_EQ(engine().state().nPage, before.back().nPage);
    // The last record written for the check box has kind LINE, and the state takes it over.
    EXPECT_EQ(engine().state().sSystem, QStringLiteral("LINE"));
}

TEST_F(StructuredFileTest, KindsCutByTheFieldReadBackWhole)
{
    struct Case {
        const char* stored;  // the kind field as files hold it
        const char* kind;    // the record's kind after reading
    };
    // Only the two cut forms are recognised and read back whole; "Page Num" is a different cut and
    // stays as it is.
    const Case cases[] = {
        {"Page Numbe", "Page Number"}, {"CIRCULARTE", "CIRCULARTEXT"}, {"Watermark", "Watermark"},
        {"LINE", "LINE"},              {"", ""},                       {"Page Num", "Page Num"},
    };
    for (const Case& c : cases) {
        char image[StructuredFile::kRecordSize];
        RecordSnapshot snapshot;
        snapshot.sSystem = QString::fromLatin1(c.stored);
        StructuredFile::encodeRecord(snapshot, image);
        // Writing keeps the stored form, padded with spaces to 10 bytes; only reading extends it.
        EXPECT_EQ(QByteArray(image + 216, 10), QByteArray(c.stored).leftJustified(10, ' ')) << c.stored;
        EXPECT_EQ(StructuredFile::decodeRecord(image).sSystem, QString::fromLatin1(c.kind)) << c.stored;
    }
}

TEST_F(StructuredFileTest, LoadedPagesDrawLikeTheRecordedOnes)
{
    // Page numbers, watermarks and circular text are drawn from their kind: a kind lost on the
    // way shows as a page that lacks them.
    Preview p;
    p.Watermark(QStringLiteral("COPY"));
    p.AddTextAt(QStringLiteral("body"), 1440, 1440);
    p.AddPageNumber(prBottom, prCenter, true);
    engine().DrawCircularText(QStringLiteral("AROUND THE RING"), 90, 1200, 5000, 6000, 300, false);
    // Draws page 0, at the page's own width, into an image the size of the page.
    const auto page = [] {
        const PageGeometry& g = engine().geometry();
        PageImageSurface surface(g.pageWidth, g.pageHeight);
        PageRenderer::drawPage(engine().document(), 0, surface, RenderOptions(), g.pageWidth);
        return surface.image();
    };
    const QImage recorded = page();
    save(p, "kinds.str", 3);
    ASSERT_TRUE(p.LoadStructured(path("kinds.str")));
    // Pixel-for-pixel equality: a page number, watermark or ring missing after the reload would
    // change the image.
    EXPECT_TRUE(page() == recorded);
}

TEST_F(StructuredFileTest, TextsAreCutAndTrimmedLikeTheFormat)
{
    Preview p;
    p.setText(QString(200, u'x'));
    p.setText(QStringLiteral("   leading and trailing   "));
    save(p, "texts.str");
    ASSERT_TRUE(p.LoadStructured(path("texts.str")));
    // The 200-character text is cut to the field's 132 characters.
    EXPECT_EQ(record(1).sText, QString(132, u'x'));
    // Trailing spaces are trimmed on reading while the leading ones stay.
    EXPECT_EQ(record(2).sText, QStringLiteral("   leading and trailing"));
}

TEST_F(StructuredFileTest, CharactersOutsideWindows1252AreKeptWhole)
{
    struct Case {
        QString text;
        QString expected;  // after a save and load
    };
    const QString greek = QString::fromUtf8("Καλημέρα κόσμε");
    // 64 ASCII letters, then 18 emoji of two UTF-16 units and four UTF-8 bytes each.
    const QString emojis = QString(64, u'a') + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
    const QList<Case> cases = {
        {QString::fromUtf8("naïve façade – “quoted” €"), QString::fromUtf8("naïve façade – “quoted” €")},
        {greek, greek},
        {QString::fromUtf8("ï»¿ looks like a mark"), QString::fromUtf8("ï»¿ looks like a mark")},
        // 3 bytes of mark + 64 + 16 x 4 = 131 bytes: the 17th emoji would not fit whole.
        {emojis, emojis.left(64 + 32)},
    };
    Preview p;
    for (const Case& c : cases)
        p.setText(c.text);
    save(p, "unicode.str");
    ASSERT_TRUE(p.LoadStructured(path("unicode.str")));
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(record(i + 1).sText, cases[i].expected) << i;

    // The Greek text has no Windows-1252 form, so it is written as the three-byte mark EF BB BF
    // followed by UTF-8, within the 20 bytes asked for.
    const QByteArray field = StructuredFile::encodeText(greek, 20);
    EXPECT_EQ(field.size(), 20);
    EXPECT_TRUE(field.startsWith("\xEF\xBB\xBF"));
    // trimmed() drops the space that ends the field after the eighth letter.
    EXPECT_EQ(StructuredFile::decodeText(field).trimmed(), greek.left(8));  // 3 + 8 x 2 = 19 bytes
    // A field that only looks like it is marked reads as Windows-1252.
    EXPECT_EQ(StructuredFile::decodeText(QByteArray("\xEF\xBB\xBF\xFF\xFE")), QString::fromUtf8("ï»¿ÿþ"));
}

TEST_F(StructuredFileTest, EveryTextFieldHoldsTheBytesOfItsEncoding)
{
    // The writer copies Latin-1 texts straight into the record; whatever it does, the field must
    // be what the encoding of the text gives.
    const QStringList texts = {
        QStringLiteral("plain ASCII, digits 0123 and\ttab"),
        QString::fromUtf8("naïve façade ÿ"),
        QString(u'\u0085') + QStringLiteral(" a C1 control"),
        QString(u'\u00A0') + QString::fromUtf8("€ and ‰ of Windows-1252"),
        QString::fromUtf8("ï»¿ looks like a mark"),
        QString(132, u'y'),
        QString(131, u'z') + QString(u'\u00E9'),
        QString(),
        QString::fromUtf8("Καλημέρα"),
    };
    Preview p;
    for (const QString& text : texts)
        p.setText(text);
    const QByteArray file = save(p, "fields.str");
    // One record per setText, so the file is exactly one record long per text.
    ASSERT_EQ(file.size(), texts.size() * StructuredFile::kRecordSize);
    // Each record's text field, the 132 bytes at offset 84, must equal encodeText of the same text
    // at width 132, whichever way the writer filled it.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(file.mid(i * StructuredFile::kRecordSize + 84, 132), StructuredFile::encodeText(texts[i], 132)) << i;
}

TEST_F(StructuredFileTest, EmptyAndPartialFiles)
{
    Preview p;
    // An empty document writes a zero-byte file, and loading it succeeds with no records.
    EXPECT_EQ(save(p, "empty.str").size(), 0);
    ASSERT_TRUE(p.LoadStructured(path("empty.str")));
    EXPECT_EQ(p.Count(), 0);

    p.setText(QStringLiteral("a"));
    p.setText(QStringLiteral("b"));
    QByteArray bytes = save(p, "two.str");
    // Chopping 100 bytes leaves 154 of the second record's 254; the incomplete record is dropped
    // without failing the load.
    bytes.chop(100);  // the second record is incomplete
    writeFile(path("cut.str"), bytes);
    ASSERT_TRUE(p.LoadStructured(path("cut.str")));
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(record(1).sText, QStringLiteral("a"));

    // A load whose file is missing returns false and still leaves the document empty.
    EXPECT_FALSE(p.LoadStructured(path("missing.str")));
    EXPECT_EQ(p.Count(), 0);

    // Bytes of which no record can be read are no document: a text file renamed, or less than
    // one record. Appending them leaves the document as it was.
    QByteArray text;
    // Forty lines of 57 bytes make 2280 bytes, more than one record's worth, yet none of them
    // reads as a record.
    for (int i = 0; i < 40; ++i)
        text += "Dear reader, this is a letter and not a structured file.\n";
    writeFile(path("letter.str"), text);
    // 200 bytes is less than one 254-byte record.
    writeFile(path("stub.str"), bytes.left(200));
    for (const char* name : {"letter.str", "stub.str"}) {
        SCOPED_TRACE(name);
        p.setText(QStringLiteral("before"));
        // Loading replaces the document, so the failure leaves it empty and "before" is gone.
        EXPECT_FALSE(p.LoadStructured(path(name)));
        EXPECT_EQ(p.Count(), 0);
        p.setText(QStringLiteral("mine"));
        int32_t page = 4;
        // Appending fails without touching the page argument or the record already there.
        EXPECT_FALSE(p.LoadStructuredAppend(path(name), page));
        EXPECT_EQ(page, 4);
        EXPECT_EQ(p.Count(), 1);
        // KillDoc clears the document so that each file starts from the same state.
        p.KillDoc();
    }
}

TEST_F(StructuredFileTest, AppendShiftsPagesAndReturnsTheLastOne)
{
    Preview p;
    p.setText(QStringLiteral("p0"));
    p.NewPage();
    p.setText(QStringLiteral("p1"));
    p.NewPage();
    p.setText(QStringLiteral("p2"));
    save(p, "three.str", 3);
    p.setText(QStringLiteral("mine"));
    int32_t page = 5;
    // Loaded pages 0, 1 and 2 are moved to start at the page passed in, becoming 5, 6 and 7, and
    // page returns the last of them; "mine" stays on page 0.
    ASSERT_TRUE(p.LoadStructuredAppend(path("three.str"), page));
    EXPECT_EQ(page, 7);
    EXPECT_EQ(pages(), (QList<int32_t>{0, 5, 6, 7}));
    EXPECT_EQ(engine().document().lastPage, 7);
    // The key column of the first loaded record carries its shifted page.
    EXPECT_EQ(record(2).sKeyCol(), QStringLiteral("5/1"));
    int32_t unchanged = 3;
    // A missing file leaves both the page argument and the document as they were.
    EXPECT_FALSE(p.LoadStructuredAppend(path("missing.str"), unchanged));
    EXPECT_EQ(unchanged, 3);
    EXPECT_EQ(p.Count(), 4);
}

TEST_F(StructuredFileTest, LoadersDoNothingWhileTheWindowIsShown)
{
    Preview p;
    p.setText(QStringLiteral("kept"));
    save(p, "kept.str");
    // With the component's window state set to minimized, both loaders refuse and the document
    // keeps its one record.
    component().window.minimized = true;
    int32_t page = 1;
    EXPECT_FALSE(p.LoadStructured(path("kept.str")));
    EXPECT_FALSE(p.LoadStructuredAppend(path("kept.str"), page));
    EXPECT_EQ(p.Count(), 1);
}

TEST_F(StructuredFileTest, DamagedContentLoadsWithoutHarm)
{
    // Random bytes, NaN and infinite numbers, huge and negative values, NULs in texts.
    std::mt19937 random(7);
    // 200 records of seeded random bytes, plus 17 bytes of a record that is never complete.
    QByteArray noise(254 * 200 + 17, Qt::Uninitialized);
    for (char& c : noise)
        c = char(random());
    // Records 0, 3, ..., 198, 67 of them, get page r % 4 at offset 76, a NaN at 226 and a NUL
    // inside the text field at 90.
    for (int r = 0; r < 200; r += 3) {  // every third record on a page that exists
        qToLittleEndian<qint32>(r % 4, noise.data() + r * 254 + 76);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(noise.data() + r * 254 + 226, &nan, 4);
        noise[r * 254 + 90] = '\0';
    }
    writeFile(path("noise.str"), noise);
    Preview p;
    ASSERT_TRUE(p.LoadStructured(path("noise.str")));
    // At least the 67 prepared records load; random ones may load as well.
    EXPECT_GE(p.Count(), 67);
    for (int32_t i = 1; i <= p.Count(); ++i) {
        // Whatever page was read, it ends up between 0 and 32767.
        EXPECT_GE(record(i).nPage, 0);
        EXPECT_LE(record(i).nPage, 32767);
    }
    EXPECT_LE(engine().document().lastPage, 32767);
    QString dumpPath = path("noise-dump.txt");
    p.DumpStucture(dumpPath);  // the listing copes with whatever was read
    EXPECT_GT(QFileInfo(dumpPath).size(), 0);
}

TEST_F(StructuredFileTest, FailedWritesKeepTheOldFileAndTellTheUser)
{
    Preview p;
    p.setText(QStringLiteral("new"));
    writeFile(path("old.str"), QByteArray("old contents"));
    // The folder "missing" does not exist, so writing fails and one message tells the user.
    p.setOutputFile(dir.filePath(QStringLiteral("missing/old.str")));
    p.EndDocument(12);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Print Preview: Cannot write "))) << messages[0].toStdString();
    // An empty output name is refused with its own message.
    p.setOutputFile(QString());
    p.EndDocument(prOTStructured);
    EXPECT_EQ(messages.value(1), QStringLiteral("Print Preview: The output file is invalid"));
    QFile old(path("old.str"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));
}

TEST_F(StructuredFileTest, AWriteThatFailsHalfwayLeavesTheOldFile)
{
    Preview p;
    for (int i = 0; i < 100; ++i)
        p.setText(QStringLiteral("line %1").arg(i));
    writeFile(path("big.str"), QByteArray("previous"));
    {
        FileSizeLimit limit(4000);  // the file stops growing after 15 records
        ASSERT_TRUE(limit.active());
        // With 254-byte records, 15 records take 3810 bytes and a 16th would reach 4064, past the
        // 4000-byte cap.
        p.setOutputFile(path("big.str"));
        p.EndDocument(12);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Cannot write"))) << messages[0].toStdString();
    QFile file(path("big.str"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file keeps its earlier contents rather than a cut listing of 15 records.
    EXPECT_EQ(file.readAll(), QByteArray("previous"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.str")});  // no leftovers
}

namespace {
// A 40 x 30 image of one colour; ARGB32 with a translucent colour gives it an alpha channel.
QImage filled(const QColor& color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(40, 30, format);
    image.fill(color);
    return image;
}
// The picture record texts of the document.
QStringList pictureNames()
{
    QStringList names;
    for (int32_t i = 1; i <= ComponentState::current().engine().document().Count(); ++i) {
        const DrawingRecord& r = ComponentState::current().engine().document().store().at(i);
        // Only records of kind BITMAP are pictures, and their text is the picture's file name.
        if (r.sSystem == QLatin1String("BITMAP"))
            names << r.sText;
    }
    return names;
}
QString textField(const QByteArray& file, int record)
{
    // The record counts from 0 here, unlike record(i); the 132-byte text field at offset 84 is
    // decoded and its padding trimmed.
    return StructuredFile::decodeText(file.mid(record * 254 + 84, 132)).trimmed();
}
} // namespace

TEST_F(StructuredFileTest, PicturesFromMemoryGoBesideTheFileAndTravelWithIt)
{
    // A temporary folder whose path alone is longer than the text field.
    const QString longTemp = dir.filePath(QString(60, u't') + u'/' + QString(60, u'u'));
    ASSERT_TRUE(QDir().mkpath(longTemp));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // TMPDIR points at the long folder only while the pictures are drawn, so their temporary
    // copies get names longer than the text field; the old value is put back right after.
    qputenv("TMPDIR", QFile::encodeName(longTemp));
    Preview p;
    p.DrawPictureMemory(filled(Qt::red), 0, 0);
    p.DrawPictureMemory(filled(QColor(0, 0, 255, 128), QImage::Format_ARGB32), 1000, 0);
    p.DrawPicture(path("beside/logo.png"), 2000, 0);  // a picture in the file's own folder
    qputenv("TMPDIR", oldTemp);
    // The first two picture records name the temporary copies of the in-memory images.
    const QStringList temporary = pictureNames().mid(0, 2);
    ASSERT_TRUE(temporary[0].startsWith(longTemp)) << temporary[0].toStdString();
    ASSERT_TRUE(QDir().mkpath(path("beside")));
    // logo.png is created only now, after it was drawn, in the folder the document will be written
    // to.
    ASSERT_TRUE(filled(Qt::green).save(path("beside/logo.png")));

    const QByteArray bytes = [&] {
        p.setOutputFile(path("beside/report.str"));
        p.EndDocument(prOTStructured);  // written and discarded
        QFile f(path("beside/report.str"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // On writing, each in-memory picture is copied beside the output file as report-picture<n>,
    // the opaque one as .bmp and the translucent one as .png, and the record keeps only that file
    // name.
    EXPECT_EQ(textField(bytes, 0), QStringLiteral("report-picture1.bmp"));
    EXPECT_EQ(textField(bytes, 1), QStringLiteral("report-picture2.png"));
    EXPECT_EQ(textField(bytes, 3), QStringLiteral("logo.png"));  // after DrawPicture's empty line
    // The temporary copies are gone once they have been written beside the file.
    for (const QString& file : temporary)
        EXPECT_FALSE(QFileInfo::exists(file)) << "left in the temporary folder: " << file.toStdString();

    // The folder moves; the file finds its pictures where it is now.
    ASSERT_TRUE(QDir().rename(path("beside"), path("moved")));
    // Names are resolved against the folder the file is loaded from, so after the rename they
    // point into moved.
    ASSERT_TRUE(p.LoadStructured(path("moved/report.str")));
    EXPECT_EQ(pictureNames(), (QStringList{path("moved/report-picture1.bmp"), path("moved/report-picture2.png"),
                                           path("moved/logo.png")}));
    // The copies keep their pixels, including the alpha of 128 in the PNG.
    EXPECT_EQ(QImage(path("moved/report-picture1.bmp")).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(QImage(path("moved/report-picture2.png")).pixelColor(5, 5).alpha(), 128);
}

TEST_F(StructuredFileTest, RelativePictureNamesOfOlderFilesStillFindTheirPictures)
{
    // Older files named pictures as the host gave them: relative to the working folder.
    ASSERT_TRUE(QDir().mkpath(path("work")));
    ASSERT_TRUE(QDir().mkpath(path("files")));
    // old.bmp exists only in the working folder and here.bmp only beside the structured file.
    ASSERT_TRUE(filled(Qt::red).save(path("work/old.bmp")));
    ASSERT_TRUE(filled(Qt::red).save(path("files/here.bmp")));
    Preview p;
    p.DrawPicture(QStringLiteral("old.bmp"), 0, 0);
    p.DrawPicture(QStringLiteral("here.bmp"), 0, 0);
    save(p, "files/old.str", 3);
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("work")));
    const bool loaded = p.LoadStructured(path("files/old.str"));
    // The working folder is restored before any assertion, so a failed load does not leave later
    // tests running in work.
    QDir::setCurrent(working);
    ASSERT_TRUE(loaded);
    // A name found beside the file becomes its full path; old.bmp, not found there, keeps its
    // stored relative form.
    EXPECT_EQ(pictureNames(), (QStringList{QStringLiteral("old.bmp"), path("files/here.bmp")}));
}

TEST_F(StructuredFileTest, APictureThatCannotBeFoundIsReportedOncePerDocument)
{
    std::vector<UserMessage> heard;
    // Every user message is collected through a listener, removed at the end of the test.
    const int listener = UserMessages::addListener([&heard](const UserMessage& m) { heard.push_back(m); });
    Preview p;
    const QString missing = path("missing.png");
    p.DrawPicture(missing, 0, 0);
    p.NewPage();
    p.DrawPicture(missing, 0, 0);
    p.setOutputFile(path("pages.bmp"));
    // Output code 17, writing to pages.bmp, draws both pages, so each call meets the missing
    // picture twice.
    p.EndDocument(17);  // both pages drawn
    p.EndDocument(17);  // and again
    // One warning for the whole document, of kind Warning, carrying ENOENT as its error number.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, UserMessage::Kind::Warning);
    EXPECT_EQ(heard[0].text, QStringLiteral("The picture %1 cannot be found; the pages are drawn without it.").arg(missing));
    EXPECT_EQ(heard[0].errorNumber, ENOENT);
    // After KillDoc the same missing picture is reported again.
    p.KillDoc();  // a new document tells again
    p.DrawPicture(missing, 0, 0);
    p.EndDocument(17);
    EXPECT_EQ(heard.size(), 2u);
    UserMessages::removeListener(listener);
}

TEST_F(StructuredFileTest, ADocumentOfMorePagesThanReadersGiveBackIsNotWritten)
{
    struct Case {
        int32_t lastPage;
        bool written;
    };
    // A last page just below kMaxPages is written; at kMaxPages the document has one page too
    // many.
    const Case cases[] = {{StructuredFile::kMaxPages - 1, true}, {StructuredFile::kMaxPages, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPage);
        messages.clear();
        // Removing the file first makes the existence check below refer to this pass only.
        QFile::remove(path("pages.str"));
        Preview p;
        p.setText(QStringLiteral("first page"));
        // Setting the state's page and the document's last page directly puts the second text on
        // that page without drawing the pages between.
        engine().state().nPage = c.lastPage;
        engine().document().lastPage = c.lastPage;
        p.setText(QStringLiteral("last page"));
        save(p, "pages.str", 3);
        if (!c.written) {
            // The message counts pages from 1, so it gives lastPage + 1.
            EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: Cannot write %1: The document has %2 pages; "
                                                           "a structured file gives back no more than 32768")
                                                .arg(path("pages.str"))
                                                .arg(c.lastPage + 1)});
            EXPECT_FALSE(QFileInfo::exists(path("pages.str")));
            continue;
        }
        EXPECT_TRUE(messages.isEmpty());
        ASSERT_TRUE(p.LoadStructured(path("pages.str")));
        // TotalPages counts from 1, one more than the last zero-based page.
        EXPECT_EQ(p.TotalPages(), c.lastPage + 1);
        EXPECT_EQ(record(2).sText, QStringLiteral("last page"));
    }
}

TEST_F(StructuredFileTest, WhatTheFieldsCannotHoldIsToldAsAWarning)
{
    const QString longPicture = QStringLiteral("/elsewhere/") + QString(140, u'p') + QStringLiteral(".png");
    struct Case {
        std::function<void(Preview&)> record;
        QString warning;  // empty: the file holds everything
    };
    // 132 characters followed only by spaces lose nothing, since trailing spaces are trimmed
    // anyway; 133 characters are cut, and the warning quotes the first 40 with an ellipsis and
    // names page 1.
    const QList<Case> cases = {
        {[](Preview& p) { p.setText(QString(132, u'x') + QStringLiteral("    ")); }, QString()},  // trailing spaces only
        {[](Preview& p) { p.setText(QString(133, u'x')); },
         QStringLiteral("A text longer than the 132 characters a record holds was cut (on page 1: \"%1\u2026\").")
             .arg(QString(40, u'x'))},
        {[](Preview& p) {
             p.setText(QStringLiteral("fits"));
             p.NewPage();
             // Ж takes two UTF-8 bytes: 45 of them plus the three-byte mark make 93 bytes and fit,
             // while 66 make 135 and are cut.
             p.setText(QString(45, u'\u0416'));  // 3 + 90 bytes: fits
             // Two texts are cut, this one and the 200 y's, and the first cut is on page 2, as the
             // warning states.
             p.setText(QString(66, u'\u0416'));  // 3 + 132 bytes: does not
             p.setText(QString(200, u'y'));
         },
         QStringLiteral("2 texts longer than the 132 characters a record holds were cut (the first on page 2: \"%1\u2026\").")
             .arg(QString(40, u'\u0416'))},
        {[](Preview& p) {
             // The 27-character font name exceeds the 20-byte field and is quoted whole in the
             // warning.
             p.setFontName(QStringLiteral("A Font Name Of Many Letters"));
             p.setText(QStringLiteral("x"));
         },
         QStringLiteral("A font name longer than the 20 characters a record holds was cut (on page 1: \"A Font Name Of Many Letters\").")},
        {[&](Preview& p) { p.DrawPicture(longPicture, 0, 0); },
         QStringLiteral("A picture name longer than the 132 characters a record holds was cut, so its picture cannot be found "
                        "again (on page 1: \"%1\u2026\").")
             .arg(longPicture.left(40))},
    };
    for (const Case& c : cases) {
        messages.clear();
        Preview p;
        c.record(p);
        save(p, "cut.str");
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
            continue;
        }
        // The warning follows a sentence naming the file that was still written.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: %1 was written, but a structured file cannot hold "
                                                       "all of the document. %2")
                                            .arg(path("cut.str"), c.warning)});
    }
}

TEST_F(StructuredFileTest, ALoadedFileLaysItsTextOnTheGridOfItsBodyFont)
{
    // Lines of 12-point text, the last record a large heading at the foot: the text output of
    // the loaded file is that of the recorded document, whose drawing state the host left in
    // the body font.
    const auto textOutput = [this](Preview& p, const char* name) {
        // Output code 13 writes the document as text, whose bytes are returned for comparison.
        p.setOutputFile(path(name));
        p.EndDocument(13);
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    Preview p;
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(12);
    for (const char* line : {"Plain", "Bold", "Italic", "Underlined", "Struck through"})
        p.setText(QString::fromLatin1(line));
    p.setFontSize(28);
    // The heading is the last record, at 28 points near the foot of the page.
    p.AddTextAt(QStringLiteral("FOOT"), 1440, 14000);
    // This only changes the drawing state and adds no record, so the state is left in the body
    // font while the last record is 28-point.
    p.setFontSize(12);
    const QByteArray recorded = textOutput(p, "recorded.txt");
    ASSERT_TRUE(recorded.contains("Underlined"));
    save(p, "grid.str");
    ASSERT_TRUE(p.LoadStructured(path("grid.str")));
    EXPECT_EQ(p.FontSize(), 12);  // the state: the last record's, in the body font
    EXPECT_EQ(engine().state().nCurrentY, 14000);
    // Laid out on the 12-point grid, the loaded document's text output matches the recorded one
    // byte for byte.
    EXPECT_EQ(textOutput(p, "loaded.txt"), recorded);
}
