// What PDF files say about the document through Preview: information, outline, archival form.
#include "support/PdfReadBack.h"
#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <QTextDocument>

using namespace quireline;

namespace {

class DocumentInfo : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        if (!PdfReadBack::available())
            GTEST_SKIP() << "qpdf is not installed";
    }
    // The properties belong to the thread's document: the tests after these must not see them.
    void TearDown() override
    {
        engine().document().properties = DocumentProperties();
        component().textControl.reset();
        engine().document().textControlPages.reset();
        engine().document().leaveRtfDocumentMode();
        ComponentTest::TearDown();
    }
    QString pdfOf(Preview& p, const QString& name)
    {
        const QString path = dir_.filePath(name);
        p.setOutputFile(path);
        EXPECT_TRUE(p.EndDocument(prOTPDFFile));
        return path;
    }
    // The outline as "title" lines, two spaces deeper for each level, with the page from 1.
    static QStringList outlineLines(const QJsonArray& entries, int depth = 0)
    {
        QStringList lines;
        for (const QJsonValue& v : entries) {
            const QJsonObject e = v.toObject();
            lines << QString(depth * 2, u' ') + e.value("title").toString() + QStringLiteral(" @") +
                         QString::number(e.value("destpageposfrom1").toInt());
            lines += outlineLines(e.value("kids").toArray(), depth + 1);
        }
        return lines;
    }
    QTemporaryDir dir_;
};

} // namespace

// The host's values go to the information dictionary and the metadata; they stay for the next
// documents until changed.
TEST_F(DocumentInfo, TheHostsValuesAreWrittenAndStay)
{
    Preview p;
    EXPECT_TRUE(p.DocumentTitle().isEmpty());
    EXPECT_FALSE(p.DocumentCreationDate().isValid());
    EXPECT_FALSE(p.BookmarkPages() || p.BookmarkHeadings() || p.ReportBookmarks() || p.PdfArchival());
    p.setDocumentTitle(QStringLiteral("Q3 (draft) \\ \u00FCbersicht"));
    p.setDocumentAuthor(QStringLiteral("A. Writer"));
    p.setDocumentSubject(QStringLiteral("Figures"));
    p.setDocumentKeywords(QStringLiteral("sales, 2026"));
    p.setDocumentCreator(QStringLiteral("Ledger 4.2"));
    p.setDocumentCreationDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    EXPECT_TRUE(p.setProperty("DocumentModificationDate",
                              QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6), QTimeZone::utc())));
    EXPECT_EQ(p.property("DocumentTitle").toString(), p.DocumentTitle());
    p.setText(QStringLiteral("Body"));
    for (const QString& name : {QStringLiteral("first.pdf"), QStringLiteral("second.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const PdfReadBack pdf(pdfOf(p, name));
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        const QJsonObject info = pdf.info();
        EXPECT_EQ(PdfReadBack::text(info.value("/Title")), QStringLiteral("Q3 (draft) \\ \u00FCbersicht"));
        EXPECT_EQ(PdfReadBack::text(info.value("/Author")), QStringLiteral("A. Writer"));
        EXPECT_EQ(PdfReadBack::text(info.value("/Subject")), QStringLiteral("Figures"));
        EXPECT_EQ(PdfReadBack::text(info.value("/Keywords")), QStringLiteral("sales, 2026"));
        EXPECT_EQ(PdfReadBack::text(info.value("/Creator")), QStringLiteral("Ledger 4.2"));
        EXPECT_EQ(PdfReadBack::text(info.value("/CreationDate")), QStringLiteral("D:20260102030405Z"));
        EXPECT_EQ(PdfReadBack::text(info.value("/ModDate")), QStringLiteral("D:20260203040506Z"));
        const QByteArray xmp = pdf.streamData(pdf.catalog().value("/Metadata").toString());
        EXPECT_TRUE(xmp.contains("Q3 (draft) \\ \xC3\xBC" "bersicht")) << xmp.constData();
        EXPECT_FALSE(xmp.contains("pdfaid"));
        EXPECT_FALSE(pdf.catalog().contains("/Outlines"));
        p.setText(QStringLiteral("Next document"));
    }
}

// The host's bookmarks open the page and place they were added at, under an entry per page
// when asked; they go with their document.
TEST_F(DocumentInfo, BookmarksMarkTheirPlaceAndGoWithTheDocument)
{
    Preview p;
    p.setCurrentY(2000);
    p.AddBookmark(QStringLiteral("Introduction"));
    p.setText(QStringLiteral("Introduction"));
    p.NewPage();
    p.setCurrentY(5000);
    p.AddBookmark(QStringLiteral("Details"), 1);
    p.AddBookmark(QStringLiteral("More details"), 2);
    p.setText(QStringLiteral("Details"));
    p.NewPage();
    p.setText(QStringLiteral("End"));
    {
        const PdfReadBack pdf(pdfOf(p, QStringLiteral("host.pdf")));
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        EXPECT_EQ(outlineLines(pdf.outlines()),
                  (QStringList{"Introduction @1", "Details @2", "  More details @2"}));
        const QJsonObject details = pdf.dictionary(pdf.outlines()[1].toObject().value("object"));
        const double pageHeight = pdf.dictionary(pdf.pages().at(1)).value("/MediaBox").toArray()[3].toDouble();
        EXPECT_DOUBLE_EQ(details.value("/Dest").toArray()[3].toDouble(), pageHeight - 5000 / 20.0);
    }
    // The next document starts without them; an entry per page still comes when asked.
    p.setBookmarkPages(true);
    p.setText(QStringLiteral("One"));
    p.NewPage();
    p.AddBookmark(QStringLiteral("On two"));
    p.setText(QStringLiteral("Two"));
    const PdfReadBack pdf(pdfOf(p, QStringLiteral("pages.pdf")));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(outlineLines(pdf.outlines()), (QStringList{"Page 1 @1", "Page 2 @2", "  On two @2"}));
}

// A report asked for bookmarks gives one per group value, on the page where the group starts,
// nested in the order of the grouping columns.
TEST_F(DocumentInfo, AReportBookmarksEachGroupValue)
{
    Preview p;
    p.setReportBookmarks(true);
    p.ReportAddColumn(QStringLiteral("Region"));
    p.ReportAddColumn(QStringLiteral("Month"));
    p.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("0.00"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Units"), QStringLiteral("0"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Orders"), QStringLiteral("0"), prNumeric, true, prRight);
    const char* regions[] = {"North", "South", "North", "East", "South", "North"};
    const char* months[] = {"Jan", "Jan", "Feb", "Jan", "Jan", "Feb"};
    for (size_t i = 0; i < std::size(regions); ++i)
        p.ReportAddData({QString::fromLatin1(regions[i]), QString::fromLatin1(months[i]), double(i + 1), int(i), 1});
    p.ReportAddSort(1, prAscending);
    p.ReportAddSort(2, prAscending);
    p.ReportAddCalculation(3, 1, prSum);
    p.ReportAddCalculation(4, 2, prSum);
    p.ReportAddCalculation(5, 1, prCount);  // the same grouping column: no level of its own
    const QString path = dir_.filePath(QStringLiteral("report.pdf"));
    p.setOutputFile(path);
    p.EndReport(prOTPDFFile);
    const PdfReadBack pdf(path);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(outlineLines(pdf.outlines()), (QStringList{"East @1", "  Jan @1", "North @1", "  Feb @1", "  Jan @1",
                                                         "South @1", "  Jan @1"}));
}

// Headings of a loaded RTF document (\outlinelevel) become the outline when asked; its \info
// gives the title and author where the host set none.
TEST_F(DocumentInfo, RtfHeadingsAndInformation)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\info{\\title Report (RTF)}{\\author R. Author}}"
                                 "\\pard\\outlinelevel0 Chapter one\\par"
                                 "\\pard\\outlinelevel1 Part A\\par\\pard Body text\\par");
    for (int i = 0; i < 80; ++i)
        rtf += QStringLiteral("\\pard Filler line %1\\par").arg(i);
    rtf += QStringLiteral("\\pard\\outlinelevel0 Chapter two\\par\\pard\\outlinelevel9 Not a heading\\par}");
    Preview p;
    p.setBookmarkHeadings(true);
    p.setDocumentAuthor(QStringLiteral("The host"));
    ASSERT_TRUE(p.LoadRTFString(rtf));
    const PdfReadBack pdf(pdfOf(p, QStringLiteral("rtf.pdf")));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Title")), QStringLiteral("Report (RTF)"));
    EXPECT_EQ(PdfReadBack::text(pdf.info().value("/Author")), QStringLiteral("The host"));
    const QStringList lines = outlineLines(pdf.outlines());
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Chapter one @1"));
    EXPECT_EQ(lines[1], QStringLiteral("  Part A @1"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Chapter two @")));
    EXPECT_GT(lines[2].section(u'@', 1).toInt(), 1);  // on a later page
    // The heading's place: below the first one on its page.
    const QJsonObject one = pdf.dictionary(pdf.outlines()[0].toObject().value("object"));
    const QJsonObject partA = pdf.dictionary(pdf.outlines()[0].toObject().value("kids").toArray()[0].toObject().value("object"));
    EXPECT_LT(partA.value("/Dest").toArray()[3].toDouble(), one.value("/Dest").toArray()[3].toDouble());

    // A host's text document: its headings too.
    QTextDocument host;
    host.setHtml(QStringLiteral("<h1>Host heading</h1><p>Text</p><h2>Host sub</h2><p>More</p>"));
    p.PreviewTextControl(host);
    const PdfReadBack hostPdf(pdfOf(p, QStringLiteral("host.pdf")));
    ASSERT_TRUE(hostPdf.ok()) << hostPdf.error().toStdString();
    EXPECT_EQ(outlineLines(hostPdf.outlines()), (QStringList{"Host heading @1", "  Host sub @1"}));
}

// The archival property gives files of the archival form.
TEST_F(DocumentInfo, ArchivalFilesAreAskedForByAProperty)
{
    Preview p;
    p.setPdfArchival(true);
    p.setText(QStringLiteral("Kept for years"));
    const PdfReadBack pdf(pdfOf(p, QStringLiteral("archival.pdf")));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const QByteArray xmp = pdf.streamData(pdf.catalog().value("/Metadata").toString());
    EXPECT_TRUE(xmp.contains("<pdfaid:part>2</pdfaid:part>"));
    EXPECT_EQ(pdf.catalog().value("/OutputIntents").toArray().size(), 1);
    EXPECT_EQ(pdf.trailer().value("/ID").toArray().size(), 2);
}
