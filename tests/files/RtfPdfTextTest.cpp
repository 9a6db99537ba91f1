// RTF documents written to PDF: the text layer holds the letters drawn, at the places drawn.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "files/pdfwriter/PdfPaintDevice.h"
#include "fonts/FontCatalog.h"
#include "rendering/LaidOutTextPages.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quireline;

namespace {

class RtfPdfTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }

    void SetUp() override
    {
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
        ASSERT_TRUE(dir_.isValid());
    }

    /// Writes the document's pages to a PDF and gives back what pdftotext reads from it with
    /// `options` ("-bbox" for the words' boxes).
    QString pdfText(const QByteArray& body, const QStringList& options = {})
    {
        RtfDocument d = readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                                "{\\colortbl;\\red255\\green0\\blue0;}\n" +
                                body + "}");
        const QSizeF paper(d.page.paperWidthOr(), d.page.paperHeightOr());
        const QRectF inside(d.page.marginLeftOr(), d.page.marginTopOr(),
                            paper.width() - d.page.marginLeftOr() - d.page.marginRightOr(),
                            paper.height() - d.page.marginTopOr() - d.page.marginBottomOr());
        const LaidOutTextPages pages(std::move(d.text), inside);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        {
            QFile file(pdf);
            if (!file.open(QIODevice::WriteOnly)) {
                ADD_FAILURE() << "cannot write " << pdf.toStdString();
                return QString();
            }
            PdfPaintDevice device(file);
            QPainter painter;
            for (int32_t p = 0; p < pages.pageCount(); ++p) {
                device.newPage(paper);
                if (p == 0)
                    painter.begin(&device);
                pages.drawPage(painter, p);
            }
            painter.end();
            EXPECT_TRUE(device.finish());
        }
        QProcess process;
        process.start(pdftotext_, options + QStringList{pdf, QStringLiteral("-")});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString pdftotext_;
    QTemporaryDir dir_;
};

} // namespace

TEST_F(RtfPdfTextTest, CapitalsDrawnAreCapitalsInTheText)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* text;
    };
    const Case cases[] = {
        {"small capitals", "Plain {\\scaps Small Capitals} end\\par", "Plain SMALL CAPITALS end"},
        {"small capitals, sans serif", "{\\f1\\scaps quiet words} here\\par", "QUIET WORDS here"},
        {"capitals", "{\\caps all caps} here\\par", "ALL CAPS here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfText(c.body).simplified(), QLatin1String(c.text)) << c.name;
}

namespace {

struct Word {
    QString text;
    double left;
    double right;
    double top;
};

/// The words of pdftotext -bbox output, in order.
std::vector<Word> wordsOf(const QString& bbox)
{
    std::vector<Word> words;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back(Word{m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

TEST_F(RtfPdfTextTest, JustifiedLinesSpreadTheirSpaceOverAllTheirSpaces)
{
    // The first lines are full; coloured, bold and italic words stand among plain ones.
    const QByteArray words = "Words of a justified line {\\cf1 in colour} and {\\b bold words} and {\\i slanted "
                             "ones} follow each other {\\cf1 with} spaces of one width {\\b between} them all, "
                             "line after line, {\\cf1 whatever} their format {\\b is} until the end.";
    const QString bbox = pdfText("\\pard\\qj " + words + "\\par", {QStringLiteral("-bbox")});
    const std::vector<Word> found = wordsOf(bbox);
    ASSERT_GT(found.size(), 20u) << bbox.toStdString();
    // Lines by their height; all but the last are full.
    std::vector<std::vector<Word>> lines;
    for (const Word& w : found) {
        if (lines.empty() || std::abs(w.top - lines.back().front().top) > 1)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    ASSERT_GE(lines.size(), 3u);
    for (size_t l = 0; l + 1 < lines.size(); ++l) {
        const std::vector<Word>& line = lines[l];
        ASSERT_GE(line.size(), 5u);
        double narrowest = 1e9;
        double widest = 0;
        for (size_t i = 1; i < line.size(); ++i) {
            const double gap = line[i].left - line[i - 1].right;
            narrowest = std::min(narrowest, gap);
            widest = std::max(widest, gap);
        }
        EXPECT_LT(widest - narrowest, 0.2) << "line " << l << ": gaps between " << narrowest << " and " << widest
                                           << " points";
        // The line fills the width of the page's inside (1.25 inch margins on US Letter).
        EXPECT_NEAR(line.back().right, 612 - 90, 0.5) << "line " << l;
    }
}

TEST_F(RtfPdfTextTest, SpacedLettersAreDrawnAsFarApartAsTheyAreLaidOut)
{
    // The same word plain, then with half a point after each letter: five gaps wider. Each
    // ends a right-aligned paragraph of its own, where the layout puts its end.
    const QString bbox = pdfText("\\pard\\qr Spaced\\par {\\expndtw10 Spaced}\\par", {QStringLiteral("-bbox")});
    const std::vector<Word> found = wordsOf(bbox);
    ASSERT_EQ(found.size(), 2u) << bbox.toStdString();
    EXPECT_NEAR((found[1].right - found[1].left) - (found[0].right - found[0].left), 5 * 0.5, 0.3);
    // The spacing after the last letter ends the line.
    EXPECT_NEAR(found[1].right, found[0].right - 0.5, 0.3);
}
