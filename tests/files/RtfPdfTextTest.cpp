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
