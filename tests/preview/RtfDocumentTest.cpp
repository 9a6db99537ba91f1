// Pages laid out from RTF (LoadRTFFile, LoadRTFString) and from a host's text document
// (PreviewTextControl): loading, page starts, drawing, printing offsets and the outputs.
#include "support/TestSupport.h"

#include "fonts/TextMetrics.h"
#include "printing/PrinterPageRenderer.h"
#include "rendering/LaidOutTextPages.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"
#include "files/rtfreader/RtfReader.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cmath>

using namespace quireline;

namespace {

// `lines` paragraphs "Line 1" ... in Times New Roman 12 pt.
QString linesRtf(int lines)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 ");
    for (int n = 1; n <= lines; ++n)
        rtf += QStringLiteral("Line %1\\par\n").arg(n);
    return rtf + QLatin1Char('}');
}

class RtfDocuments : public ComponentTest {
protected:
    // The text-control mode lasts for the thread: the tests after these must not see it.
    void TearDown() override
    {
        component().textControl.reset();
        engine().document().textControlPages.reset();
        ComponentTest::TearDown();
    }
    QTemporaryDir dir;
    QString path(const QString& name) { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    const LaidOutTextPages* rtfPages() { return dynamic_cast<const LaidOutTextPages*>(engine().document().rtfPages.get()); }
    // Lines of Times New Roman 12 pt that a page's inside holds.
    static int linesPerPage(const PageGeometry& g)
    {
        const double line = TextMetrics::instance().height(FontSpec{QStringLiteral("Times New Roman"), 12}, QStringLiteral("X"));
        return int(std::floor((g.insideBottom - g.insideTop) / line + 0.01));
    }
    static QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // Counts the dark (text) pixels inside `area` (pixels); the red outline is not dark.
    static int darkPixels(const QImage& image, const QRect& area)
    {
        int n = 0;
        const QRect r = area & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
            }
        return n;
    }
    static bool reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100; }
};

struct LoaderCase {
    const char* name;
    bool fromFile;
};

} // namespace

// Both loaders lay the text out in the inside rectangle; a file sets the margins to 720 twips
// first, a string keeps them. Pages are cut between lines, as many lines per page as fit.
TEST_F(RtfDocuments, LoadersLayTheTextOutInTheInsideRectangle)
{
    const LoaderCase cases[] = {{"file", true}, {"string", false}};
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.setPageMarginLeft(1440);
        p.setPageMarginTop(2000);
        p.setPageMarginBottom(1000);
        const QString rtf = linesRtf(150);
        const bool loaded = c.fromFile ? p.LoadRTFFile(write(QStringLiteral("lines.rtf"), rtf.toLatin1()))
                                       : p.LoadRTFString(rtf);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(engine().document().rtfDocumentMode);
        EXPECT_EQ(p.PageMarginLeft(), c.fromFile ? 720 : 1440);
        EXPECT_EQ(p.PageMarginTop(), c.fromFile ? 720 : 2000);
        EXPECT_EQ(p.PageMarginBottom(), c.fromFile ? 720 : 1000);
        const PageGeometry& g = engine().geometry();
        const LaidOutTextPages* pages = rtfPages();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->inside(), QRectF(g.insideLeft, g.insideTop, g.insideRight - g.insideLeft,
                                          g.insideBottom - g.insideTop));
        const int perPage = linesPerPage(g);
        ASSERT_GT(perPage, 10);
        const int expectedPages = (150 + perPage - 1) / perPage;
        EXPECT_EQ(p.TotalPages(), expectedPages);
        // Page n begins with line n * perPage + 1; the pages hold the whole text, each once.
        QString all;
        for (int n = 0; n < expectedPages; ++n) {
            const QString text = pages->pageText(n);
            EXPECT_TRUE(text.startsWith(QStringLiteral("Line %1\n").arg(n * perPage + 1))) << n << text.left(20).toStdString();
            all += text;
        }
        EXPECT_EQ(all, pages->plainText());
        const std::vector<int>& starts = pages->pageStarts();
        EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
        EXPECT_EQ(starts.front(), 0);
    }
}

// A text that fits on one page gives one page (last page index 0).
TEST_F(RtfDocuments, ShortTextGivesOnePage)
{
    Preview p;
    ASSERT_TRUE(p.LoadRTFString(QStringLiteral("{\\rtf1 Short.}")));
    EXPECT_EQ(p.TotalPages(), 1);
    EXPECT_EQ(engine().document().lastPage, 0);
}

// A load that fails says why, leaves the RTF document mode off and touches nothing else: the
// records recorded before, the margins, the page count.
TEST_F(RtfDocuments, BadInputLeavesTheDocumentAndEndsTheMode)
{
    struct BadCase {
        const char* name;
        std::function<bool(Preview&)> load;
        const char* says;
    };
    const QString broken = write(QStringLiteral("broken.rtf"), "{\\rtf1 {unbalanced");
    const QString notRtf = write(QStringLiteral("plain.rtf"), "just text, no RTF at all");
    const BadCase cases[] = {
        {"missing file", [&](Preview& p) { return p.LoadRTFFile(path(QStringLiteral("missing.rtf"))); }, "Cannot read"},
        {"broken file", [&](Preview& p) { return p.LoadRTFFile(broken); }, "RTF error"},
        {"not RTF", [&](Preview& p) { return p.LoadRTFFile(notRtf); }, "RTF error"},
        {"broken string", [](Preview& p) { return p.LoadRTFString(QStringLiteral("{\\rtf1 }}}")); }, "RTF error"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.setText(QStringLiteral("kept record"));
        p.setPageMarginLeft(1000);
        ASSERT_TRUE(p.LoadRTFString(linesRtf(3)));
        QStringList reported;
        QObject::connect(&p, &Preview::MessageReported,
                         [&](MessageKindType, const QString&, const QString& text, int32_t) { reported << text; });
        EXPECT_FALSE(c.load(p));
        EXPECT_FALSE(engine().document().rtfDocumentMode);
        EXPECT_EQ(engine().document().flowedPages(), nullptr);
        EXPECT_EQ(p.Count(), 1);
        EXPECT_EQ(p.PageMarginLeft(), 1000);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(QLatin1String(c.says))) << reported[0].toStdString();
    }
}

// The window's page shows the RTF page inside the margins and the printable area's outline;
// nothing of the text lies outside the inside rectangle; page 2 is not page 1.
TEST_F(RtfDocuments, DrawRtfPageDrawsTheTextInsideAndThePrintableOutline)
{
    Preview p;
    ASSERT_TRUE(p.LoadRTFFile(write(QStringLiteral("lines.rtf"), linesRtf(120).toLatin1())));
    ASSERT_GE(p.TotalPages(), 2);
    const PageGeometry& g = engine().geometry();
    RenderOptions options;
    options.showPrintable = true;
    options.printableColor = rgb(255, 0, 0);
    options.printableArea = PrintableArea{360, 360, 10000, 15000};
    QImage first;
    for (int page : {0, 1}) {
        PageImageSurface surface(g.pageWidth, g.pageHeight, 15, 15);
        PageRenderer::drawPage(engine().document(), page, surface, options, g.pageWidth);
        const QImage image = surface.image();
        const QRect inside(g.insideLeft / 15, g.insideTop / 15, (g.insideRight - g.insideLeft) / 15,
                           (g.insideBottom - g.insideTop) / 15);
        EXPECT_GT(darkPixels(image, inside), 1000);
        EXPECT_EQ(darkPixels(image, QRect(0, 0, image.width(), inside.top() - 1)), 0);
        EXPECT_EQ(darkPixels(image, QRect(0, 0, inside.left() - 1, image.height())), 0);
        // The outline: red on its left edge, halfway down, and nowhere inside the page.
        EXPECT_TRUE(reddish(image.pixel(360 / 15, 7500 / 15)) || reddish(image.pixel(360 / 15 - 1, 7500 / 15)));
        EXPECT_FALSE(reddish(image.pixel(image.width() / 2, 7500 / 15)));
        if (page == 0)
            first = image;
        else
            EXPECT_NE(image, first);
    }
}

// On paper the page lands where the screen shows it: drawn less the printable offsets.
TEST_F(RtfDocuments, PrintRtfPageSubtractsThePrintableOffsets)
{
    Preview p;
    p.setPageMarginTop(1440);
    ASSERT_TRUE(p.LoadRTFString(linesRtf(5)));
    const PageGeometry& g = engine().geometry();
    const auto firstDarkRow = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            if (darkPixels(image, QRect(0, y, image.width(), 1)) > 0)
                return y;
        return -1;
    };
    PageImageSurface screen(g.pageWidth, g.pageHeight, 15, 15);
    PageRenderer::drawPage(engine().document(), 0, screen, RenderOptions(), g.pageWidth);
    PageImageSurface paper(g.pageWidth, g.pageHeight, 15, 15);
    PrinterPageOptions offsets;
    offsets.offsetX = 300;
    offsets.offsetY = 600;
    EXPECT_TRUE(PrinterPageRenderer::drawPage(engine().document(), 0, paper, offsets));
    EXPECT_FALSE(PrinterPageRenderer::drawPage(engine().document(), 7, paper, offsets));
    EXPECT_EQ(firstDarkRow(screen.image()) - firstDarkRow(paper.image()), 600 / 15);
}

// A PDF of an RTF document holds its text on the pages the table gives; the mode ends with
// the document.
TEST_F(RtfDocuments, PdfHoldsEachPagesText)
{
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    Preview p;
    ASSERT_TRUE(p.LoadRTFFile(write(QStringLiteral("lines.rtf"), linesRtf(120).toLatin1())));
    const int perPage = linesPerPage(engine().geometry());
    ASSERT_GE(p.TotalPages(), 2);
    p.setOutputFile(path(QStringLiteral("out.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    EXPECT_FALSE(engine().document().rtfDocumentMode);
    const QString pdf = path(QStringLiteral("out.pdf"));
    const QString page1 = run(pdftotext, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QString page2 = run(pdftotext, {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(page1.startsWith(QStringLiteral("Line 1\n"))) << page1.left(40).toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("Line %1\n").arg(perPage)));
    EXPECT_FALSE(page1.contains(QStringLiteral("Line %1\n").arg(perPage + 1)));
    EXPECT_TRUE(page2.startsWith(QStringLiteral("Line %1\n").arg(perPage + 1))) << page2.left(40).toStdString();
}

// A host's text document: its pages are laid out like the same text loaded as RTF, follow the
// host's edits, and the outputs write the document itself.
TEST_F(RtfDocuments, TextControlPagesFollowTheHostsDocument)
{
    Preview p;
    ASSERT_TRUE(p.LoadRTFString(linesRtf(150)));
    const int rtfPages = p.TotalPages();
    p.KillDoc();
    ASSERT_FALSE(engine().document().rtfDocumentMode);

    QTextEdit editor;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    editor.document()->setDefaultFont(font);
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QStringLiteral("Line %1").arg(n);
    editor.setPlainText(lines.join(QLatin1Char('\n')));
    p.PreviewTextControl(editor);
    EXPECT_EQ(p.TotalPages(), rtfPages);

    // Outputs: text, HTML and RTF of the document itself.
    p.setOutputFile(path(QStringLiteral("out.txt")));
    ASSERT_TRUE(p.EndDocument(prOTTextFile));
    QFile text(path(QStringLiteral("out.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()), editor.toPlainText());
    p.setOutputFile(path(QStringLiteral("out.htm")));
    ASSERT_TRUE(p.EndDocument(prOTHTMLFile));
    QFile html(path(QStringLiteral("out.htm")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("Line 150"));
    p.setOutputFile(path(QStringLiteral("out.rtf")));
    ASSERT_TRUE(p.EndDocument(prOTRTFFile));
    RtfDocument back;
    ASSERT_TRUE(RtfReader::readFile(path(QStringLiteral("out.rtf")), back));
    EXPECT_EQ(back.text->toPlainText(), editor.toPlainText());

    // The host adds as many lines again: twice the pages, or one less when the last was full.
    editor.append(lines.join(QLatin1Char('\n')));
    p.setOutputFile(path(QStringLiteral("again.txt")));
    ASSERT_TRUE(p.EndDocument(prOTTextFile));
    EXPECT_GE(p.TotalPages(), 2 * rtfPages - 1);

    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    p.setOutputFile(path(QStringLiteral("out.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    const QString pdf = run(pdftotext, {path(QStringLiteral("out.pdf")), QStringLiteral("-")});
    EXPECT_EQ(pdf.count(QStringLiteral("Line 150\n")), 2);
    EXPECT_EQ(pdf.count(QChar(u'\f')), p.TotalPages());
}

// A document the host deleted counts as an empty one: one blank page, nothing fails.
TEST_F(RtfDocuments, DeletedTextControlIsAnEmptyDocument)
{
    Preview p;
    auto* document = new QTextDocument;
    document->setPlainText(QStringLiteral("soon gone"));
    p.PreviewTextControl(*document);
    delete document;
    p.setOutputFile(path(QStringLiteral("empty.txt")));
    EXPECT_TRUE(p.EndDocument(prOTTextFile));
    EXPECT_EQ(p.TotalPages(), 1);
    QFile text(path(QStringLiteral("empty.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray());
}

// Whose page a document is laid out on: the object's (as before), the document's paper and
// margins, the document's paper in the object's margins, or the object's paper and margins.
TEST_F(RtfDocuments, RtfPageSetupChoosesTheDocumentsPaperAndMarginsOrTheObjects)
{
    struct Case {
        const char* name;
        int32_t setup;
        const char* pageControls;  // before the text
        int32_t pageSize, width, height, orientation, left, right, top, bottom;
    };
    const Case cases[] = {
        {"A4 turned, its own margins", prRPDocument, "\\paperw16838\\paperh11906\\landscape\\margl1134\\margr567\\margt850\\margb700",
         prPSA4, 16838, 11906, prORLandscape, 1134, 567, 850, 700},
        {"\\landscape with the paper given upright", prRPDocument, "\\paperw11906\\paperh16838\\landscape",
         prPSA4, 16838, 11906, prORLandscape, 1800, 1800, 1440, 1440},
        {"nothing said: US Letter and the default margins", prRPDocument, "", prPSLetter, 12240, 15840, prORPortrait,
         1800, 1800, 1440, 1440},
        {"the first section's own paper", prRPDocument, "\\paperw12240\\paperh15840\\sectd\\pgwsxn11906\\pghsxn16838",
         prPSA4, 11906, 16838, prORPortrait, 1800, 1800, 1440, 1440},
        {"a paper of no size code", prRPDocument, "\\paperw10000\\paperh14000\\margl500\\margr500\\margt500\\margb500",
         0, 10000, 14000, prORPortrait, 500, 500, 500, 500},
        {"the document's paper, the object's margins", prRPDocumentPaper, "\\paperw16838\\paperh11906\\margl3000",
         prPSA4, 16838, 11906, prORLandscape, 100, 200, 300, 400},
        {"the object's paper and margins", prRPObject, "\\paperw16838\\paperh11906\\margl3000", prPSA5, 8391, 11906,
         prORPortrait, 100, 200, 300, 400},
        {"the component's page, as before", prRPComponent, "\\paperw16838\\paperh11906\\margl3000", prPSA5, 8391,
         11906, prORPortrait, 720, 720, 720, 720},
        {"a paper no printer has, margins that leave no inside", prRPDocument,
         "\\paperw100\\paperh999999999\\margl9000\\margr9000\\margt300\\margb300", prPSA5, 8391, 11906, prORPortrait,
         100, 200, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.setPageSize(prPSA5);
        p.setPageMarginLeft(100);
        p.setPageMarginRight(200);
        p.setPageMarginTop(300);
        p.setPageMarginBottom(400);
        p.setRTFPageSetup(c.setup);
        const QString file = write(QStringLiteral("page.rtf"),
                                   QByteArray("{\\rtf1\\ansi") + c.pageControls + " Some words\\par}");
        ASSERT_TRUE(p.LoadRTFFile(file));
        EXPECT_EQ(p.PageSize(), c.pageSize);
        EXPECT_EQ(p.PageWidth(), c.width);
        EXPECT_EQ(p.PageHeight(), c.height);
        EXPECT_EQ(p.Orientation(), c.orientation);
        EXPECT_EQ(p.PageMarginLeft(), c.left);
        EXPECT_EQ(p.PageMarginRight(), c.right);
        EXPECT_EQ(p.PageMarginTop(), c.top);
        EXPECT_EQ(p.PageMarginBottom(), c.bottom);
        EXPECT_EQ(p.PageInsideRight(), c.width - c.right);
        ASSERT_NE(rtfPages(), nullptr);
        EXPECT_EQ(rtfPages()->inside(), QRectF(c.left, c.top, c.width - c.left - c.right, c.height - c.top - c.bottom));
    }
}

// The PDF's pages are the document's paper, and a printer is asked for the turned sheet.
TEST_F(RtfDocuments, TheDocumentsPaperReachesThePdf)
{
    const QString pdfinfo = tool("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo not found (Debian package poppler-utils)";
    Preview p;
    p.setRTFPageSetup(prRPDocument);
    ASSERT_TRUE(p.LoadRTFString(QStringLiteral("{\\rtf1\\ansi\\paperw15840\\paperh12240\\landscape Wide\\par}")));
    EXPECT_EQ(p.PageSize(), prPSLetter);
    p.setOutputFile(path(QStringLiteral("wide.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    EXPECT_TRUE(run(pdfinfo, {path(QStringLiteral("wide.pdf"))}).simplified().contains(QStringLiteral("Page size: 792 x 612 pts")));
}

// Sections with pages of their own keep them in the PDF when the document's page is chosen;
// the component's page is every section's when it is chosen.
TEST_F(RtfDocuments, EachSectionsPaperReachesThePdf)
{
    const QString pdfinfo = tool("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo not found (Debian package poppler-utils)";
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\paperw11906\\paperh16838 Upright\\par"
                                       "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\margtsxn400 Turned\\par"
                                       "\\sect\\sectd Upright again\\par}");
    struct Case {
        const char* name;
        int32_t setup;
        const char* sizes;  // pdfinfo's page sizes, in points
    };
    const Case cases[] = {
        {"the document's pages", prRPDocument, "595.3 x 841.9|841.9 x 595.3|595.3 x 841.9"},
        {"the document's papers, the object's margins", prRPDocumentPaper, "595.3 x 841.9|841.9 x 595.3|595.3 x 841.9"},
        {"the component's page", prRPComponent, "419.55 x 595.3|419.55 x 595.3|419.55 x 595.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.setPageSize(prPSA5);
        p.setRTFPageSetup(c.setup);
        ASSERT_TRUE(p.LoadRTFString(rtf));
        EXPECT_EQ(p.TotalPages(), 3);
        p.setOutputFile(path(QStringLiteral("sections.pdf")));
        ASSERT_TRUE(p.EndDocument(prOTPDFFile));
        const QString info = run(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"),
                                           path(QStringLiteral("sections.pdf"))});
        QStringList sizes;
        for (const QString& line : info.split(u'\n'))
            if (line.startsWith(QStringLiteral("Page")) && line.contains(QStringLiteral("size:")))
                sizes << line.section(QStringLiteral("size:"), 1).section(QStringLiteral("pts"), 0, 0).simplified();
        EXPECT_EQ(sizes.join(u'|').toStdString(), c.sizes);
    }
}

// Headers, footers and footnotes of a loaded RTF document are drawn on the page images and in
// the PDF, with their page numbers, on each page they belong to.
TEST_F(RtfDocuments, HeadersFootersAndNotesReachThePagesDrawn)
{
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    Preview p;
    p.setRTFPageSetup(prRPDocument);
    ASSERT_TRUE(p.LoadRTFString(QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\paperw12240\\paperh15840\\margl1440\\margr1440"
        "\\margt1440\\margb1440\\headery720\\footery720{\\header Head\\par}"
        "{\\footer Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
        "First{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Note\\par}\\par\\page Second\\par}")));
    ASSERT_EQ(p.TotalPages(), 2);

    // At 96 dpi a pixel is 15 twips: the header stands between 720 and 1440 twips from the
    // top, the footer between 1440 and 720 twips from the bottom, outside the margins.
    const QImage image = p.PageImage(2, 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(darkPixels(image, QRect(0, 720 / 15, image.width(), 720 / 15 - 1)), 20) << "header";
    EXPECT_GT(darkPixels(image, QRect(0, (15840 - 1440) / 15 + 1, image.width(), 720 / 15 - 1)), 20) << "footer";

    p.setOutputFile(path(QStringLiteral("furniture.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    const QString pdf = path(QStringLiteral("furniture.pdf"));
    const auto pageText = [&](int page) {
        return run(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                               pdf, QStringLiteral("-")})
            .simplified();
    };
    EXPECT_EQ(pageText(1).toStdString(), "Head First1 1 Note Page 1 of 2");
    EXPECT_EQ(pageText(2).toStdString(), "Head Second Page 2 of 2");
}

// Links in the pages of a PDF file: the hyperlinks of loaded RTF and the anchors of a host's
// text document open their addresses; a script address opens nothing.
TEST_F(RtfDocuments, PdfOutputLinksHyperlinksOfRtfAndOfTheHostsDocument)
{
    const auto uriIn = [](const QByteArray& pdf, const QString& address) {
        return QString::fromLatin1(pdf).contains(
            QRegularExpression(QStringLiteral(R"(/S\s*/URI\s*/URI\s*\()") + QRegularExpression::escape(address) + QStringLiteral("\\)")));
    };
    const auto pdfOf = [this](Preview& p, const QString& name) {
        p.setOutputFile(path(name));
        EXPECT_TRUE(p.EndDocument(prOTPDFFile));
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    {
        Preview p;
        ASSERT_TRUE(p.LoadRTFString(QStringLiteral(
            "{\\rtf1\\ansi See {\\field{\\*\\fldinst HYPERLINK \"http://example.com/rtf\"}{\\fldrslt the site}} "
            "or {\\field{\\*\\fldinst HYPERLINK \"javascript:alert(1)\"}{\\fldrslt this}}.\\par}")));
        const QByteArray pdf = pdfOf(p, QStringLiteral("rtf-links.pdf"));
        EXPECT_TRUE(uriIn(pdf, QStringLiteral("http://example.com/rtf")));
        EXPECT_FALSE(pdf.contains("javascript"));
        p.KillDoc();
    }
    QTextDocument host;
    host.setHtml(QStringLiteral("<p>Read <a href=\"https://example.com/host?a=(1)\">the page</a> now.</p>"));
    Preview p;
    p.PreviewTextControl(host);
    const QByteArray pdf = pdfOf(p, QStringLiteral("host-links.pdf"));
    EXPECT_TRUE(uriIn(pdf, QStringLiteral("https://example.com/host?a=\\(1\\)")));
}
