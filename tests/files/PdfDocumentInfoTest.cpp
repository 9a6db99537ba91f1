#include "support/PdfReadBack.h"

#include "files/pdfwriter/PdfDocumentMetadata.h"
#include "files/pdfwriter/PdfPaintDevice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

using namespace quireline;

namespace {

const QSizeF kLetter(12240, 15840);
const QSizeF kSmall(7200, 5040);

// The values of one XMP property, each the text inside it (an rdf:li's for lists).
QStringList xmpValues(const QByteArray& xmp, const QString& qualifiedName, QString* error = nullptr)
{
    QXmlStreamReader xml(xmp);
    QStringList values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == qualifiedName)
            values << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return values;
}

// Writes a small file: two pages of text (Letter and a smaller one), a link on the first,
// with `info`; the file's path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const PdfDocumentInfo& info, bool setInfo = true)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    PdfPaintDevice device(file);
    if (setInfo)
        device.setDocumentInfo(info);
    QPainter painter;
    device.newPage(kLetter);
    painter.begin(&device);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(240);
    painter.setFont(font);
    painter.drawText(QPointF(1440, 1440), QStringLiteral("First page"));
    device.addLinkArea(QRectF(1440, 1200, 2000, 300), QStringLiteral("https://example.org/"));
    device.newPage(kSmall);
    painter.drawText(QPointF(1440, 1440), QStringLiteral("Second page"));
    painter.end();
    return device.finish() ? path : QString();
}

class PdfDocumentInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PdfReadBack::available())
            GTEST_SKIP() << "qpdf is not installed";
    }
    QTemporaryDir dir_;
};

} // namespace

// The information dictionary and the XMP packet carry each text as it was given, whatever
// characters it holds: parentheses and backslashes cannot end a string early, text beyond
// ASCII survives, XML's own characters do not break the packet.
TEST_F(PdfDocumentInfoTest, TextsSurviveInTheInformationAndTheMetadata)
{
    const QString cases[] = {
        QStringLiteral("Plain title"),
        QStringLiteral("Unbalanced ) paren and ( another"),
        QStringLiteral("Back\\slash \\) and \\"),
        QStringLiteral("Stra\u00DFe \u65E5\u672C \u2713 \U0001F600"),
        QStringLiteral("<tag> & \"quotes\" 'apostrophes' ]]>"),
    };
    int n = 0;
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        PdfDocumentInfo info;
        info.title = text;
        info.author = text + QStringLiteral(" (author)");
        info.subject = text + QStringLiteral(" subject");
        info.keywords = QStringLiteral("one, two; ") + text;
        info.creator = QStringLiteral("Test host ") + text;
        const QString path = writeFile(dir_, QStringLiteral("texts-%1.pdf").arg(++n), info);
        ASSERT_FALSE(path.isEmpty());
        QString checked;
        EXPECT_TRUE(PdfReadBack::check(path, &checked)) << checked.toStdString();
        const PdfReadBack pdf(path);
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();

        const QJsonObject dict = pdf.info();
        EXPECT_EQ(PdfReadBack::text(dict.value("/Title")), info.title);
        EXPECT_EQ(PdfReadBack::text(dict.value("/Author")), info.author);
        EXPECT_EQ(PdfReadBack::text(dict.value("/Subject")), info.subject);
        EXPECT_EQ(PdfReadBack::text(dict.value("/Keywords")), info.keywords);
        EXPECT_EQ(PdfReadBack::text(dict.value("/Creator")), info.creator);
        EXPECT_EQ(PdfReadBack::text(dict.value("/Producer")), QStringLiteral("Quireline"));

        const QString metadata = pdf.catalog().value("/Metadata").toString();
        ASSERT_TRUE(pdf.isStream(metadata));
        EXPECT_EQ(pdf.dictionary(metadata).value("/Type").toString(), QStringLiteral("/Metadata"));
        EXPECT_EQ(pdf.dictionary(metadata).value("/Subtype").toString(), QStringLiteral("/XML"));
        const QByteArray xmp = pdf.streamData(metadata);
        QString error;
        EXPECT_EQ(xmpValues(xmp, "dc:title", &error), QStringList{info.title});
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(xmpValues(xmp, "dc:creator"), QStringList{info.author});
        EXPECT_EQ(xmpValues(xmp, "dc:description"), QStringList{info.subject});
        EXPECT_EQ(xmpValues(xmp, "pdf:Keywords"), QStringList{info.keywords});
        EXPECT_EQ(xmpValues(xmp, "xmp:CreatorTool"), QStringList{info.creator});
        EXPECT_EQ(xmpValues(xmp, "pdf:Producer"), QStringList{QStringLiteral("Quireline")});
    }
}

// Dates given are written in both places; dates not given are the time of writing.
TEST_F(PdfDocumentInfoTest, DatesAreTheGivenOnesOrTheTimeOfWriting)
{
    PdfDocumentInfo info;
    info.title = QStringLiteral("Dated");
    info.created = QDateTime(QDate(2024, 2, 29), QTime(23, 30, 5), QTimeZone(3600));  // 22:30:05 UTC
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString path = writeFile(dir_, QStringLiteral("dates.pdf"), info);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    const PdfReadBack pdf(path);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/CreationDate")), QStringLiteral("D:20240229223005Z"));
    const QByteArray xmp = pdf.streamData(pdf.catalog().value("/Metadata").toString());
    EXPECT_EQ(xmpValues(xmp, "xmp:CreateDate"), QStringList{QStringLiteral("2024-02-29T22:30:05Z")});

    const QString modified = PdfReadBack::text(pdf.info().value("/ModDate"));
    const QDateTime written = QDateTime::fromString(modified.mid(2, 14), QStringLiteral("yyyyMMddHHmmss"));
    ASSERT_TRUE(written.isValid()) << modified.toStdString();
    QDateTime writtenUtc = written;
    writtenUtc.setTimeZone(QTimeZone::utc());
    EXPECT_GE(writtenUtc, before.addSecs(-1));
    EXPECT_LE(writtenUtc, after);
    EXPECT_EQ(xmpValues(xmp, "xmp:ModifyDate"),
              QStringList{writtenUtc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z'});
}

// A file that asks for nothing is written as before: the short information dictionary, no
// metadata, outline, output intent or identifier.
TEST_F(PdfDocumentInfoTest, AFileThatAsksForNothingStaysAsItWas)
{
    const QString plain = writeFile(dir_, QStringLiteral("plain.pdf"), PdfDocumentInfo(), false);
    const QString defaults = writeFile(dir_, QStringLiteral("defaults.pdf"), PdfDocumentInfo());
    for (const QString& path : {plain, defaults}) {
        const PdfReadBack pdf(path);
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        QStringList keys = pdf.info().keys();
        keys.sort();
        EXPECT_EQ(keys, (QStringList{"/CreationDate", "/Creator", "/Producer"}));
        QStringList catalogKeys = pdf.catalog().keys();
        catalogKeys.sort();
        EXPECT_EQ(catalogKeys, (QStringList{"/Pages", "/Type"}));
        EXPECT_FALSE(pdf.trailer().contains("/ID"));
    }
    QFile a(plain), b(defaults);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.size(), b.size());
}

// The outline is a tree of the entries by level, each opening its page at its place, in the
// order given; entries on pages the file does not have are left out.
TEST_F(PdfDocumentInfoTest, TheOutlineNestsEntriesByLevelAndOpensTheirPlaces)
{
    PdfDocumentInfo info;
    info.outline = {
        {QStringLiteral("Chapter 1"), 1, 0, 0},
        {QStringLiteral("Section 1.1"), 2, 0, 2880},
        {QStringLiteral("Deep \u00E9"), 4, 0, 4320},  // deeper than the one before: under it
        {QStringLiteral("Section 1.2 (b)"), 2, 1, 1440},
        {QStringLiteral("Nowhere"), 1, 7, 0},  // no page 8
        {QStringLiteral("Chapter 2"), 1, 1, 2000},
        {QStringLiteral("Level zero counts as one"), 0, 1, 0},
    };
    const QString path = writeFile(dir_, QStringLiteral("outline.pdf"), info);
    QString checked;
    EXPECT_TRUE(PdfReadBack::check(path, &checked)) << checked.toStdString();
    const PdfReadBack pdf(path);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.catalog().value("/PageMode").toString(), QStringLiteral("/UseOutlines"));

    // title, page from 1, the titles of the kids
    const QJsonArray top = pdf.outlines();
    ASSERT_EQ(top.size(), 3);
    auto title = [](const QJsonValue& v) { return v.toObject().value("title").toString(); };
    auto page = [](const QJsonValue& v) { return v.toObject().value("destpageposfrom1").toInt(); };
    auto kids = [](const QJsonValue& v) { return v.toObject().value("kids").toArray(); };
    EXPECT_EQ(title(top[0]), QStringLiteral("Chapter 1"));
    EXPECT_EQ(title(top[1]), QStringLiteral("Chapter 2"));
    EXPECT_EQ(title(top[2]), QStringLiteral("Level zero counts as one"));
    EXPECT_EQ(page(top[0]), 1);
    EXPECT_EQ(page(top[1]), 2);
    const QJsonArray sections = kids(top[0]);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(title(sections[0]), QStringLiteral("Section 1.1"));
    EXPECT_EQ(title(sections[1]), QStringLiteral("Section 1.2 (b)"));
    EXPECT_EQ(page(sections[1]), 2);
    ASSERT_EQ(kids(sections[0]).size(), 1);
    EXPECT_EQ(title(kids(sections[0])[0]), QStringLiteral("Deep \u00E9"));
    EXPECT_TRUE(kids(top[1]).isEmpty());

    // The root counts every entry; an entry its descendants. Places are points from the bottom.
    const QJsonObject root = pdf.dictionary(pdf.catalog().value("/Outlines"));
    EXPECT_EQ(root.value("/Count").toInt(), 6);
    const QJsonObject chapter1 = pdf.dictionary(top[0].toObject().value("object"));
    EXPECT_EQ(chapter1.value("/Count").toInt(), 3);
    const QJsonObject section11 = pdf.dictionary(sections[0].toObject().value("object"));
    const QJsonArray dest = section11.value("/Dest").toArray();
    ASSERT_EQ(dest.size(), 5);
    EXPECT_EQ(dest[0].toString(), pdf.pages().at(0));
    EXPECT_EQ(dest[1].toString(), QStringLiteral("/XYZ"));
    EXPECT_DOUBLE_EQ(dest[3].toDouble(), (kLetter.height() - 2880) / 20);
    const QJsonObject section12 = pdf.dictionary(sections[1].toObject().value("object"));
    EXPECT_DOUBLE_EQ(section12.value("/Dest").toArray()[3].toDouble(), (kSmall.height() - 1440) / 20);
    EXPECT_EQ(section12.value("/Prev").toString(), sections[0].toObject().value("object").toString());
    EXPECT_EQ(section11.value("/Next").toString(), sections[1].toObject().value("object").toString());
}

// The archival form (PDF/A-2b): each rule the writer follows, read back from the file.
TEST_F(PdfDocumentInfoTest, AnArchivalFileFollowsTheRulesOfItsForm)
{
    PdfDocumentInfo info;
    info.archival = true;
    info.title = QStringLiteral("Archived (kept) \u00E9");
    info.outline = {{QStringLiteral("Start"), 1, 0, 0}};
    const QString path = writeFile(dir_, QStringLiteral("archival.pdf"), info);
    ASSERT_FALSE(path.isEmpty());
    QString checked;
    EXPECT_TRUE(PdfReadBack::check(path, &checked)) << checked.toStdString();
    const PdfReadBack pdf(path);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // The header: a version up to 1.7, then a comment of at least four bytes above 127.
    ASSERT_GE(bytes.size(), 15);
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes[7] >= '0' && bytes[7] <= '7');
    EXPECT_EQ(bytes[8], '\n');
    EXPECT_EQ(bytes[9], '%');
    for (int i = 10; i < 14; ++i)
        EXPECT_GT(static_cast<unsigned char>(bytes[i]), 127) << i;
    // Nothing after the end-of-file marker but one end of line.
    EXPECT_TRUE(bytes.endsWith("%%EOF\n"));

    // Identification in the metadata.
    const QString metadata = pdf.catalog().value("/Metadata").toString();
    EXPECT_FALSE(pdf.dictionary(metadata).contains("/Filter"));  // uncompressed
    const QByteArray xmp = pdf.streamData(metadata);
    EXPECT_EQ(xmpValues(xmp, "pdfaid:part"), QStringList{"2"});
    EXPECT_EQ(xmpValues(xmp, "pdfaid:conformance"), QStringList{"B"});
    EXPECT_TRUE(xmp.startsWith("<?xpacket begin="));
    EXPECT_TRUE(xmp.endsWith("<?xpacket end=\"w\"?>"));
    EXPECT_FALSE(xmp.contains("bytes="));
    // The information dictionary says what the metadata says.
    EXPECT_EQ(xmpValues(xmp, "dc:title"), QStringList{PdfReadBack::text(pdf.info().value("/Title"))});
    EXPECT_EQ(xmpValues(xmp, "xmp:CreatorTool"), QStringList{PdfReadBack::text(pdf.info().value("/Creator"))});
    EXPECT_EQ(xmpValues(xmp, "pdf:Producer"), QStringList{PdfReadBack::text(pdf.info().value("/Producer"))});
    const QString created = PdfReadBack::text(pdf.info().value("/CreationDate"));
    const QString createdXmp = xmpValues(xmp, "xmp:CreateDate").value(0);
    EXPECT_EQ(created.mid(2, 14), QString(createdXmp).remove(u'-').remove(u':').remove(u'T').remove(u'Z'));

    // The output intent: sRGB, its ICC profile embedded with three components.
    const QJsonArray intents = pdf.catalog().value("/OutputIntents").toArray();
    ASSERT_EQ(intents.size(), 1);
    const QJsonObject intent = pdf.dictionary(intents[0]);
    EXPECT_EQ(intent.value("/S").toString(), QStringLiteral("/GTS_PDFA1"));
    EXPECT_FALSE(PdfReadBack::text(intent.value("/OutputConditionIdentifier")).isEmpty());
    const QString profile = intent.value("/DestOutputProfile").toString();
    ASSERT_TRUE(pdf.isStream(profile));
    EXPECT_EQ(pdf.dictionary(profile).value("/N").toInt(), 3);
    const QByteArray icc = pdf.streamData(profile);
    ASSERT_GE(icc.size(), 128);
    EXPECT_EQ(icc.mid(36, 4), QByteArray("acsp"));  // an ICC profile's signature
    EXPECT_EQ(icc.mid(16, 4), QByteArray("RGB "));  // of an RGB colour space

    // The file identifier: two strings in the trailer; no encryption.
    const QJsonArray id = pdf.trailer().value("/ID").toArray();
    ASSERT_EQ(id.size(), 2);
    EXPECT_FALSE(id[0].toString().isEmpty());
    EXPECT_FALSE(pdf.trailer().contains("/Encrypt"));

    // Every object: fonts embedded (no standard font without a program), no LZW, no external
    // stream data, no transparency group, no interpolated image, no forbidden actions;
    // annotations printable and not hidden.
    int fonts = 0, annotations = 0, filtered = 0;
    for (const QString& reference : pdf.references()) {
        const QJsonObject d = pdf.dictionary(reference);
        SCOPED_TRACE(reference.toStdString());
        const QString filter = d.value("/Filter").isArray() ? d.value("/Filter").toArray()[0].toString()
                                                             : d.value("/Filter").toString();
        EXPECT_NE(filter, QStringLiteral("/LZWDecode"));
        filtered += filter.isEmpty() ? 0 : 1;
        EXPECT_FALSE(d.contains("/F") && pdf.isStream(reference));
        EXPECT_FALSE(d.contains("/FFilter"));
        EXPECT_NE(d.value("/Interpolate").toBool(), true);
        EXPECT_FALSE(d.value("/Group").toObject().value("/S").toString() == QStringLiteral("/Transparency"));
        EXPECT_FALSE(d.contains("/JS") || d.contains("/AA"));
        if (d.value("/Type").toString() == QStringLiteral("/Font")) {
            ++fonts;
            const QJsonObject descriptor = pdf.dictionary(d.value("/FontDescriptor"));
            EXPECT_TRUE(descriptor.contains("/FontFile2") || descriptor.contains("/FontFile") ||
                        descriptor.contains("/FontFile3"));
        }
        if (d.value("/Type").toString() == QStringLiteral("/Annot")) {
            ++annotations;
            const int flags = d.value("/F").toInt();
            EXPECT_EQ(flags & 4, 4);       // printed
            EXPECT_EQ(flags & (1 | 2 | 32), 0);  // not invisible, hidden or unviewed
            const QString action = d.value("/A").toObject().value("/S").toString();
            EXPECT_TRUE(action.isEmpty() || action == QStringLiteral("/URI") || action == QStringLiteral("/GoTo"));
        }
    }
    EXPECT_GT(fonts, 0);
    EXPECT_EQ(annotations, 1);
    EXPECT_GT(filtered, 0);  // the dictionaries are read as the file has them
}
