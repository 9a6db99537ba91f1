#include "support/TestSupport.h"

#include "common/ProgressReporter.h"
#include "files/PageImages.h"
#include "files/PdfOutput.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

using namespace quireline;

namespace {

class PageOutputs : public ComponentTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) { return dir.filePath(name); }

    // Three pages: A4 portrait, A4 landscape, Letter portrait; page n shows a box n+1 inches wide.
    void threePages(Preview& p)
    {
        p.setFontSize(28);
        p.AddTextAt(QStringLiteral("First page"), 1440, 1440);
        p.DrawLine(1440, 3000, 2880, 3300, 0, 2);
        p.setOrientation(2);
        p.NewPage();
        p.AddTextAt(QStringLiteral("Second page"), 1440, 1440);
        p.DrawLine(1440, 3000, 4320, 3300, 0, 2);
        p.setOrientation(1);
        p.NewPage();
        engine().state().nPageSize = prPSLetter;
        p.AddTextAt(QStringLiteral("Third page"), 1440, 1440);
        p.DrawLine(1440, 3000, 5760, 3300, 0, 2);
    }
    // Six pages of everything a page can hold: texts in the metric fonts and in scripts they
    // lack, shapes and hatches, turned and circular text, a picture, a barcode, and a picture
    // that cannot be found. One page is landscape, so pages of two sizes share the threads.
    void mixedPages(Preview& p, const QString& picture, const QString& missing)
    {
        const char* const faces[] = {"Times New Roman", "Arial", "Courier New"};
        for (int n = 0; n < 6; ++n) {
            if (n > 0)
                p.NewPage();
            p.setOrientation(n == 3 ? 2 : 1);
            p.setFontName(QString::fromLatin1(faces[n % 3]));
            p.setFontSize(11 + n);
            p.setFontBold(n % 2 == 1);
            p.setFontItalic(n % 3 == 2);
            p.AddTextAt(QStringLiteral("Page %1: the quick brown fox jumps over the lazy dog").arg(n + 1), 1440, 1440);
            p.AddTextAt(QString::fromUtf8("مرحبا بالعالم 中文字体 ひらがな भारत Ελληνικά"), 1440, 2000);
            p.setFillStyle(2 + n % 6);
            p.setFillColor(rgb(0, 0x80, 0xC0));
            p.DrawLine(1440, 2600, 4000 + n * 200, 3800, rgb(0xC0, 0, 0), 1);
            p.setFillStyle(0);
            p.DrawCircle(6000, 3200, 600 + n * 40, rgb(0, 0x60, 0));
            p.DrawCircle(8000, 3200, 500, 0, -0.5, -2.5);
            p.DrawPSet(9000 + n * 30, 2700, rgb(0x20, 0x20, 0xFF));
            p.setTextRotation(30 + n * 45);
            p.AddTextAt(QStringLiteral("turned"), 3000, 6000);
            p.setTextRotation(0);
            p.DrawCircularText(QStringLiteral("AROUND THE CIRCLE"), 90, 900, 7000, 6500, 270, n % 2 == 0);
            p.DrawPicture(picture, 1440 + n * 100, 8000);
            p.DrawPicture(missing, 5000, 8000);
            ASSERT_TRUE(p.AddBarCode(QStringLiteral("590123412345"), prEAN13, 1440, 10000, 3000, 1200));
        }
    }
    static QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
    // Width in pixels of the dark box on row y.
    static int boxWidth(const QImage& image, int y)
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
        return n;
    }
    static QString tool(const char* name)
    {
        return QStandardPaths::findExecutable(QString::fromLatin1(name));
    }
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

} // namespace

TEST_F(PageOutputs, BitmapFileNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"report.BMP", "report1.bmp"}, {"report", "report1.bmp"}, {"report.png", "report.png1.bmp"},
        {"dir/a.bMp", "dir/a1.bmp"},  {".bmp", "1.bmp"},
    };
    for (const auto& [output, expected] : cases)
        EXPECT_EQ(PageImages::bitmapFileName(QString::fromLatin1(output), 1), QString::fromLatin1(expected)) << output;
}

TEST_F(PageOutputs, BitmapFilesHoldEachPageAsThePreviewDrawsIt)
{
    Preview p;
    threePages(p);
    ASSERT_TRUE(component().showPage(1, true));  // the window shows the second page
    p.setOutputFile(path(QStringLiteral("report.BMP")));
    p.EndDocument(17);
    EXPECT_EQ(p.Count(), 6);  // kept
    for (int n = 0; n < 3; ++n) {
        QImageReader reader(path(QStringLiteral("report%1.bmp").arg(n)));
        EXPECT_EQ(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << n;
        EXPECT_EQ(image.size(), QSize(794, 1123));  // the document's page size at screen resolution
        EXPECT_NEAR(boxWidth(image, 210), 96 * (n + 1), 2) << n;
    }
    EXPECT_EQ(component().window.currentPage, 1);  // the window still shows its page
    EXPECT_NEAR(boxWidth(component().window.pagePicture, 210), 192, 2);
}

TEST_F(PageOutputs, PngPagesAtTheirOwnSizeAndResolution)
{
    Preview p;
    threePages(p);
    FileProblem problem;
    QStringList files;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("page.png")), 72, &problem, &files))
        << problem.text().toStdString();
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("page-1.png")));
    const QSize sizes[] = {QSize(596, 842), QSize(842, 596), QSize(612, 792)};  // whole pixels cover the sheet
    for (int n = 0; n < 3; ++n) {
        const QImage image(files[n]);
        EXPECT_EQ(image.size(), sizes[n]) << n;
        EXPECT_NEAR(boxWidth(image, 157), 72 * (n + 1), 2) << n;
    }
    p.KillDoc();
    p.setText(QStringLiteral("one page"));
    QStringList single;
    EXPECT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("single.png")), 150, &problem, &single));
    EXPECT_EQ(single, QStringList{path(QStringLiteral("single.png"))});
    EXPECT_FALSE(PageImages::writePng(engine(), path(QStringLiteral("x.png")), 0, &problem, &single));
    EXPECT_TRUE(single.isEmpty());
    EXPECT_FALSE(problem.reason.isEmpty());
}

// Pages of one size share a few pictures and are drawn and compressed on several threads:
// each file must still show its own page only, and a failure anywhere names the lowest page
// that failed, whether its file could not be opened or could not be written.
TEST_F(PageOutputs, ManyPagesKeepTheirOwnContentsAndTheFirstFailureIsReported)
{
    constexpr int kPages = 12;
    Preview p;
    for (int n = 0; n < kPages; ++n) {
        if (n > 0)
            p.NewPage();
        // Page n: a box on row band n, so ink left over from another page shows on its row.
        p.DrawLine(1440, 1440 + n * 720, 1440 + (n + 1) * 360, 1440 + n * 720 + 300, 0, 2);
    }
    for (const int threads : {1, 3, 8}) {
        QTemporaryDir out;
        const auto file = [&](int page) { return out.filePath(QStringLiteral("many-%1.png").arg(page)); };
        FileProblem problem;
        QStringList files;
        ASSERT_TRUE(PageImages::writePng(engine(), out.filePath(QStringLiteral("many.png")), 36, &problem, &files, threads))
            << problem.text().toStdString();
        ASSERT_EQ(files.size(), kPages);
        std::vector<QByteArray> before;
        for (int n = 0; n < kPages; ++n) {
            EXPECT_EQ(files[n], file(n + 1));
            const QImage image(files[n]);
            ASSERT_FALSE(image.isNull()) << n;
            for (int band = 0; band < kPages; ++band) {
                const int row = (1440 + band * 720 + 150) / 40;  // 36 dpi: 40 twips a pixel
                EXPECT_NEAR(boxWidth(image, row), band == n ? 9 * (n + 1) : 0, 2)
                    << threads << " threads, page " << n << " band " << band;
            }
            QFile f(files[n]);
            before.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }

        // Page 9's file cannot be opened (a folder has its name); page 5's is opened but cannot
        // be written (the device is full), which shows only once the page is drawn.
        ASSERT_TRUE(QFile::remove(file(9)));
        ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("many-9.png")));
        ASSERT_TRUE(QFile::remove(file(5)));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), file(5)));
        p.setPage(2);
        p.AddTextAt(QStringLiteral("changed"), 1440, 9000);
        EXPECT_FALSE(PageImages::writePng(engine(), out.filePath(QStringLiteral("many.png")), 36, &problem, &files,
                                          threads));
        EXPECT_EQ(problem.text(), file(5) + QStringLiteral(": No space left on device")) << threads << " threads";
        EXPECT_TRUE(files.isEmpty());
        for (int n = 0; n < kPages; ++n) {
            if (n == 4 || n == 8)
                continue;
            QFile f(file(n + 1));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
            EXPECT_EQ(f.readAll(), before[size_t(n)]) << threads << " threads: page " << n + 1 << " changed";
        }
        // No temporary file is left: the pages, the folder and the link only.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  kPages);
        // The last record goes again, for the next round.
        p.KillDoc();
        for (int n = 0; n < kPages; ++n) {
            if (n > 0)
                p.NewPage();
            p.DrawLine(1440, 1440 + n * 720, 1440 + (n + 1) * 360, 1440 + n * 720 + 300, 0, 2);
        }
    }
}

// Pages drawn on several threads at once are the pages drawn one after another on the
// calling thread, pixel for pixel, in PNG and in bitmap files alike; the picture that cannot be
// found is told once for the document, on the calling thread.
TEST_F(PageOutputs, PagesDrawnTogetherEqualPagesDrawnOneAtATime)
{
    QImage logo(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb(x * 4, y * 6, 255 - x * 4));
    const QString picture = path(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(picture));
    const QString missing = path(QStringLiteral("nowhere.png"));
    Preview p;
    mixedPages(p, picture, missing);
    ASSERT_EQ(engine().document().lastPage, 5);
    QDir(dir.path()).mkdir(QStringLiteral("one"));
    QDir(dir.path()).mkdir(QStringLiteral("four"));

    FileProblem problem;
    QStringList together;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("four/page.png")), 100, &problem, &together, 4))
        << problem.text().toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: The picture %1 cannot be found; the pages are drawn "
                                                   "without it.").arg(missing)});
    QStringList alone;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("one/page.png")), 100, &problem, &alone, 1))
        << problem.text().toStdString();
    ASSERT_EQ(together.size(), 6);
    ASSERT_EQ(alone.size(), 6);
    for (int n = 0; n < 6; ++n) {
        const QImage drawnTogether = rgb32(QImage(together[n]));
        const QImage drawnAlone = rgb32(QImage(alone[n]));
        ASSERT_FALSE(drawnTogether.isNull()) << n;
        EXPECT_EQ(drawnTogether.size(), n == 3 ? QSize(1170, 827) : QSize(827, 1170)) << n;
        EXPECT_TRUE(drawnTogether == drawnAlone) << "page " << n + 1;
        EXPECT_TRUE(drawnTogether == rgb32(PageImages::pageImage(engine(), n, 100))) << "page " << n + 1;
        // The picture is on the page: its deep blue corner shows.
        int blue = 0;
        for (int y = 0; y < drawnTogether.height(); ++y)
            for (int x = 0; x < drawnTogether.width(); ++x) {
                const QRgb c = drawnTogether.pixel(x, y);
                blue += qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
            }
        EXPECT_GT(blue, 50) << "page " << n + 1;
    }

    QStringList bitmapsTogether;
    QStringList bitmapsAlone;
    const RenderOptions options;
    ASSERT_TRUE(PageImages::WriteBitmapFiles(engine(), path(QStringLiteral("four/sheet.bmp")), options, &problem,
                                             &bitmapsTogether, 4));
    ASSERT_TRUE(PageImages::WriteBitmapFiles(engine(), path(QStringLiteral("one/sheet.bmp")), options, &problem,
                                             &bitmapsAlone, 1));
    ASSERT_EQ(bitmapsTogether.size(), 6);
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(rgb32(QImage(bitmapsTogether[n])) == rgb32(QImage(bitmapsAlone[n]))) << "bitmap " << n;
    EXPECT_EQ(messages.size(), 1) << "told once for the document";
}

// The pages of a laid-out text are drawn on the calling thread (its text document is not for
// other threads) and compressed on the others: the same pages as drawn one after another.
TEST_F(PageOutputs, LaidOutTextPagesAreTheSameWhateverTheThreads)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 ");
    for (int n = 1; n <= 150; ++n)
        rtf += QStringLiteral("Line %1 of the laid-out text\\par\n").arg(n);
    Preview p;
    ASSERT_TRUE(p.LoadRTFString(rtf + QLatin1Char('}')));
    ASSERT_GE(engine().document().lastPage, 2);
    QStringList together;
    QStringList alone;
    FileProblem problem;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("together.png")), 50, &problem, &together, 4));
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("alone.png")), 50, &problem, &alone, 1));
    ASSERT_EQ(together.size(), engine().document().lastPage + 1);
    for (qsizetype n = 0; n < together.size(); ++n) {
        const QImage page = rgb32(QImage(together[n]));
        EXPECT_TRUE(page == rgb32(QImage(alone[n]))) << "page " << n + 1;
        EXPECT_FALSE(n > 0 && page == rgb32(QImage(together[n - 1]))) << "page " << n + 1 << " repeats the one before";
    }
    engine().document().leaveRtfDocumentMode();
}

// Progress is told on the calling thread for each page in order, however many threads draw;
// a cancel from a progress listener stops the work and leaves no file, not even a temporary one.
TEST_F(PageOutputs, PagesTellTheirProgressInOrderAndACancelLeavesNoFile)
{
    Preview p;
    for (int n = 0; n < 12; ++n) {
        if (n > 0)
            p.NewPage();
        p.AddTextAt(QStringLiteral("Page %1").arg(n + 1), 1440, 1440);
    }
    for (const int threads : {1, 4}) {
        std::vector<int64_t> pages;
        int64_t cancelAt = 0;
        const int listener = ProgressReporter::addListener([&](const ProgressEvent& event) {
            if (event.kind != ProgressEvent::Kind::Advanced)
                return;
            pages.push_back(event.page);
            if (event.page == cancelAt)
                ProgressReporter::requestCancel();
        });
        FileProblem problem;
        QStringList files;
        ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("all.png")), 20, &problem, &files, threads));
        const std::vector<int64_t> everyPage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        EXPECT_EQ(pages, everyPage) << threads << " threads";

        QTemporaryDir cancelled;
        for (const int64_t at : {int64_t(1), int64_t(7), int64_t(12)}) {
            cancelAt = at;
            pages.clear();
            EXPECT_FALSE(PageImages::writePng(engine(), cancelled.filePath(QStringLiteral("page.png")), 20, &problem,
                                              &files, threads));
            EXPECT_EQ(problem.reason, QStringLiteral("Cancelled")) << threads << " threads, page " << at;
            EXPECT_TRUE(files.isEmpty());
            EXPECT_EQ(pages.back(), at) << "nothing more is told after the cancel";
            EXPECT_TRUE(QDir(cancelled.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
                << threads << " threads, page " << at;
        }
        ProgressReporter::removeListener(listener);
    }
}

// A progress listener that throws ends the writing, not the process: the threads end first and
// no file is left behind.
TEST_F(PageOutputs, AThrowingProgressListenerLeavesNoFileAndNoThread)
{
    Preview p;
    for (int n = 0; n < 10; ++n) {
        if (n > 0)
            p.NewPage();
        p.AddTextAt(QStringLiteral("Page %1").arg(n + 1), 1440, 1440);
    }
    const int listener = ProgressReporter::addListener([](const ProgressEvent& event) {
        if (event.kind == ProgressEvent::Kind::Advanced && event.page == 3)
            throw std::runtime_error("the host gives up");
    });
    FileProblem problem;
    EXPECT_THROW(PageImages::writePng(engine(), path(QStringLiteral("page.png")), 20, &problem, nullptr, 4),
                 std::runtime_error);
    ProgressReporter::removeListener(listener);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QStringList files;
    EXPECT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("page.png")), 20, &problem, &files, 4));
    EXPECT_EQ(files.size(), 10);
}

TEST_F(PageOutputs, PdfPagesHaveTheirOwnSizesAndRealText)
{
    Preview p;
    threePages(p);
    p.setOutputFile(path(QStringLiteral("out.pdf")));
    p.EndDocument(prOTPDFFile);
    EXPECT_EQ(p.Count(), 0);  // a file output: the document is discarded
    QFile file(path(QStringLiteral("out.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // Page boxes in points: A4 portrait, A4 landscape, Letter.
    QStringList boxes;
    const QRegularExpression box(QStringLiteral("/MediaBox ?\\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        boxes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    EXPECT_EQ(boxes, (QStringList{"595x842", "842x595", "612x792"}));

    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils): the text check is skipped";
    const QString text = run(pdftotext, {path(QStringLiteral("out.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("First page")));
    EXPECT_TRUE(text.contains(QStringLiteral("Third page")));
    const QString fonts = run(tool("pdffonts"), {path(QStringLiteral("out.pdf"))});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.toStdString();
    // Columns emb, sub, uni: every font is embedded and maps to Unicode (searchable text).
    const QRegularExpression row(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+"));
    int rows = 0;
    for (auto it = row.globalMatch(fonts); it.hasNext(); ++rows) {
        const auto m = it.next();
        EXPECT_EQ(m.captured(1), QStringLiteral("yes")) << fonts.toStdString();
        EXPECT_EQ(m.captured(3), QStringLiteral("yes")) << fonts.toStdString();
    }
    EXPECT_GE(rows, 1);
}

// Scripts the metric fonts lack are written with the fallback fonts embedded, as text a reader
// can search: conjuncts and emoji included.
TEST_F(PageOutputs, PdfOfOtherScriptsEmbedsTheFallbackFontsAsText)
{
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    const char* const samples[] = {"中文字体", "ひらがなカタカナ", "مرحبا", "भारत", "क्षत्रिय", "Ελληνικά", "emoji 😀"};
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    int32_t y = 1440;
    for (const char* sample : samples) {
        p.AddTextAt(QStringLiteral("Text: ") + QString::fromUtf8(sample), 1440, y);
        y += 600;
    }
    p.setOutputFile(path(QStringLiteral("scripts.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    // Arabic comes back in its joined presentation forms; compatibility folding reads them.
    const QString text = run(pdftotext, {path(QStringLiteral("scripts.pdf")), QStringLiteral("-")})
                             .normalized(QString::NormalizationForm_KC);
    for (const char* sample : samples)
        EXPECT_TRUE(text.contains(QString::fromUtf8(sample))) << sample << " in " << text.toStdString();
    const QString fonts = run(tool("pdffonts"), {path(QStringLiteral("scripts.pdf"))});
    for (const char* embedded : {"LiberationSans", "DroidSansFallback", "NotoSansArabic", "NotoSansDevanagari"})
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(embedded))) << embedded << "\n" << fonts.toStdString();
    // Columns emb, sub, uni: every font is embedded and maps to Unicode.
    const QRegularExpression row(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+"));
    int rows = 0;
    for (auto it = row.globalMatch(fonts); it.hasNext(); ++rows) {
        const auto m = it.next();
        EXPECT_EQ(m.captured(1), QStringLiteral("yes")) << fonts.toStdString();
        EXPECT_EQ(m.captured(3), QStringLiteral("yes")) << fonts.toStdString();
    }
    EXPECT_GE(rows, 4);
}

TEST_F(PageOutputs, PdfWithoutAFileNameIsRefused)
{
    Preview p;
    p.setText(QStringLiteral("x"));
    p.EndDocument(prOTPDFFile);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: The output file is invalid")});
}

TEST_F(PageOutputs, PagesReplaceTheirFilesAllTogetherOrNotAtAll)
{
    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    Preview p;
    threePages(p);
    FileProblem problem;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("page.png")), 30, &problem));
    p.setOutputFile(path(QStringLiteral("report.bmp")));
    p.EndDocument(17);
    ASSERT_TRUE(messages.isEmpty());
    const QStringList files = {"page-1.png", "page-2.png", "report0.bmp", "report1.bmp"};
    std::vector<QByteArray> before;
    for (const QString& file : files)
        before.push_back(read(path(file)));

    p.setPage(1);
    p.AddTextAt(QStringLiteral("changed"), 1440, 6000);
    // The last page of each kind cannot be written: a folder has taken its name.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("page-3.png"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("report2.bmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("page-3.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("report2.bmp")));
    EXPECT_FALSE(PageImages::writePng(engine(), path(QStringLiteral("page.png")), 30, &problem));
    EXPECT_EQ(problem.text(), path(QStringLiteral("page-3.png")) + QStringLiteral(": Is a directory"));
    p.EndDocument(17);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: Cannot write %1: Is a directory").arg(path(QStringLiteral("report2.bmp")))});
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(read(path(files[i])), before[size_t(i)]) << files[i].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // no temporary files left
}
