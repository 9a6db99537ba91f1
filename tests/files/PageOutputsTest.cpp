#include "support/TestSupport.h"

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

// Pages of one size share a few pictures and are compressed on several threads: each file
// must still show its own page only, and a failure anywhere names the first page that failed.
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
    FileProblem problem;
    QStringList files;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("many.png")), 36, &problem, &files))
        << problem.text().toStdString();
    ASSERT_EQ(files.size(), kPages);
    for (int n = 0; n < kPages; ++n) {
        EXPECT_EQ(files[n], path(QStringLiteral("many-%1.png").arg(n + 1)));
        const QImage image(files[n]);
        ASSERT_FALSE(image.isNull()) << n;
        for (int band = 0; band < kPages; ++band) {
            const int row = (1440 + band * 720 + 150) / 40;  // 36 dpi: 40 twips a pixel
            EXPECT_NEAR(boxWidth(image, row), band == n ? 9 * (n + 1) : 0, 2) << "page " << n << " band " << band;
        }
    }

    // Pages 5 and 9 cannot be written; pages after them may already be compressed.
    for (const char* name : {"many-5.png", "many-9.png"}) {
        ASSERT_TRUE(QFile::remove(path(QString::fromLatin1(name))));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
    }
    EXPECT_FALSE(PageImages::writePng(engine(), path(QStringLiteral("many.png")), 36, &problem, &files));
    EXPECT_EQ(problem.text(), path(QStringLiteral("many-5.png")) + QStringLiteral(": Is a directory"));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kPages - 2);  // no temporary files left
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
