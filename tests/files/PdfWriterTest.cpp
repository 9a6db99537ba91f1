#include "support/TestSupport.h"

#include "files/PageImages.h"
#include "files/pdfwriter/TrueTypeSubset.h"

#include <quireline/Preview.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quireline;

namespace {

QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QRawFont rawFont(const QString& family, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(1000);
    font.setBold(bold);
    return QRawFont::fromFont(font);
}

// A subset keeps every glyph's outline and advance under its new number, and brings the parts
// of composite glyphs along.
TEST(TrueTypeSubset, GlyphsKeepTheirOutlinesAndAdvancesUnderNewNumbers)
{
    for (const auto& [family, bold] : {std::pair{QStringLiteral("Arial"), false}, {QStringLiteral("Times New Roman"), true},
                                       {QStringLiteral("Courier New"), false}}) {
        const QRawFont face = rawFont(family, bold);
        ASSERT_TRUE(face.isValid()) << family.toStdString();
        const TrueTypeSubset tables(face);
        ASSERT_TRUE(tables.isValid()) << family.toStdString();

        // Accented capitals are composites in these faces: a letter and an accent.
        const QString text = QStringLiteral("Hxg\u00C5\u00E9\u20AC\u0141");
        const QList<quint32> wanted = face.glyphIndexesForString(text);
        std::vector<uint32_t> glyphs{0};
        std::vector<uint16_t> codes(256, 0);
        int composites = 0;
        for (int i = 0; i < wanted.size(); ++i) {
            glyphs.push_back(wanted[i]);
            codes[size_t(i + 1)] = uint16_t(glyphs.size() - 1);
            const std::vector<uint32_t> parts = tables.components(wanted[i]);
            composites += !parts.empty();
            for (uint32_t part : parts)
                if (std::find(glyphs.begin(), glyphs.end(), part) == glyphs.end())
                    glyphs.push_back(part);
        }
        EXPECT_GE(composites, 1) << family.toStdString();

        const QByteArray file = tables.build(glyphs, codes);
        ASSERT_FALSE(file.isEmpty());
        const QRawFont subset(file, 1000);
        ASSERT_TRUE(subset.isValid()) << family.toStdString();
        const TrueTypeSubset reread(subset);
        ASSERT_TRUE(reread.isValid());
        EXPECT_EQ(reread.glyphCount(), int(glyphs.size()));
        for (size_t n = 1; n < glyphs.size(); ++n) {
            const QPainterPath before = face.pathForGlyph(glyphs[n]);
            const QPainterPath after = subset.pathForGlyph(quint32(n));
            EXPECT_EQ(before.elementCount(), after.elementCount()) << family.toStdString() << " glyph " << n;
            EXPECT_EQ(before.boundingRect(), after.boundingRect()) << family.toStdString() << " glyph " << n;
            EXPECT_DOUBLE_EQ(tables.advance(glyphs[n]), reread.advance(uint32_t(n)));
        }
    }
}

class PdfWriter : public ComponentTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) { return dir.filePath(name); }
};

// What the PDF shows is what the screen shows: the page drawn by a PDF reader and the page
// drawn as a picture differ only in the smoothing of edges.
TEST_F(PdfWriter, PagesLookLikeTheScreenPages)
{
    const QString pdftoppm = tool("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not found (Debian package poppler-utils)";
    // Text in several faces and styles, turned text, a hatch (lines clipped to a box), a filled
    // circle, a picture with transparent parts and a barcode.
    QImage picture(60, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 30, 40), QColor(30, 60, 200));
        painter.fillRect(QRect(30, 10, 30, 20), QColor(250, 200, 0, 255));
    }
    const auto record = [&picture](Preview& p) {
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(20);
        p.setFontBold(true);
        p.AddTextAt(QStringLiteral("Bold heading"), 1440, 1000);
        p.setFontBold(false);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontItalic(true);
        p.AddTextAt(QStringLiteral("Italic serif text, AVATAR Tw"), 1440, 1600);
        p.setFontItalic(false);
        p.setFontName(QStringLiteral("Courier New"));
        p.AddTextAt(QStringLiteral("0123456789 fixed"), 1440, 2200);
        p.setTextRotation(30);
        p.AddTextAt(QStringLiteral("Turned text"), 2000, 5000);
        p.setTextRotation(0);
        p.setFillStyle(7);
        p.DrawLine(6000, 1000, 9000, 4000, 0xFF0000, 1);
        p.setFillStyle(0);
        p.setFillColor(0x00AA00);
        p.DrawCircle(7500, 6000, 900, 0);
        p.DrawPictureMemory(picture, 1440, 6000, 2400, 1600);
        return p.AddBarCode(QStringLiteral("400638133393"), prEAN13, 1440, 8500, 3000, 1200);
    };
    Preview p;
    ASSERT_TRUE(record(p));
    p.setOutputFile(path(QStringLiteral("page.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile)) << messages.join(QLatin1Char('\n')).toStdString();

    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                   path(QStringLiteral("page.pdf")), path(QStringLiteral("reader"))});
    const QImage reader = QImage(path(QStringLiteral("reader.png")));
    ASSERT_FALSE(reader.isNull());

    Preview q;
    ASSERT_TRUE(record(q));
    FileProblem problem;
    QStringList files;
    ASSERT_TRUE(PageImages::writePng(engine(), path(QStringLiteral("screen.png")), 72, &problem, &files));
    ASSERT_EQ(files.size(), 1);
    const QImage screen = QImage(files.first());
    ASSERT_EQ(screen.size(), reader.size());

    // Compared in blocks of 4 x 4 pixels, so that smoothing and hairline rounding do not count
    // but a missing, moved or miscoloured shape does.
    const QSize blocks = screen.size() / 4;
    const QImage a = screen.convertToFormat(QImage::Format_RGB32).scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = reader.convertToFormat(QImage::Format_RGB32).scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int inked = 0;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            inked += qGray(pa) < 224;
            different += std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                   std::abs(qBlue(pa) - qBlue(pb))}) > 64;
        }
    }
    ASSERT_GT(inked, 1000);  // the page is not blank
    EXPECT_LT(different, inked / 50) << different << " of " << inked << " inked blocks differ";
}

// A face gives at most 255 glyphs to one embedded subset; a page with more of them spreads
// them over several subsets and every character stays searchable.
TEST_F(PdfWriter, ManyGlyphsOfOneFaceSpreadOverSubsetsAndStaySearchable)
{
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not found (Debian package poppler-utils)";
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    QStringList lines;
    char16_t next = 0x4E00;  // CJK ideographs, drawn from the fallback face
    for (int line = 0; line < 20; ++line) {
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QChar(next++);
        lines << text;
        p.AddTextAt(text, 720, 720 + line * 300);
    }
    p.setOutputFile(path(QStringLiteral("many.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    const QString text = run(pdftotext, {path(QStringLiteral("many.pdf")), QStringLiteral("-")});
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    const QString fonts = run(tool("pdffonts"), {path(QStringLiteral("many.pdf"))});
    EXPECT_GE(fonts.count(QStringLiteral("DroidSansFallback")), 3) << fonts.toStdString();
}

// Each item of text is shown in its own font, also when the font changes from item to item and
// back: the engine keeps the last font it laid text out in.
TEST_F(PdfWriter, TextInFontsThatChangeFromItemToItemKeepsEachItsFont)
{
    const QString pdffonts = tool("pdffonts");
    const QString pdftotext = tool("pdftotext");
    if (pdffonts.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdffonts or pdftotext not found (Debian package poppler-utils)";
    struct Item {
        const char* family;
        bool bold;
        const char* text;
    };
    const Item items[] = {{"Arial", false, "sans"},       {"Times New Roman", false, "serif"},
                          {"Arial", true, "boldsans"},    {"Courier New", false, "mono"},
                          {"Times New Roman", true, "boldserif"}, {"Arial", false, "sansagain"}};
    Preview p;
    int y = 720;
    for (const Item& item : items) {
        p.setFontName(QString::fromLatin1(item.family));
        p.setFontBold(item.bold);
        p.AddTextAt(QString::fromLatin1(item.text), 720, y);
        y += 400;
    }
    p.setOutputFile(path(QStringLiteral("fonts.pdf")));
    ASSERT_TRUE(p.EndDocument(prOTPDFFile));
    const QString fonts = run(pdffonts, {path(QStringLiteral("fonts.pdf"))});
    for (const char* face : {"LiberationSans-Regular", "LiberationSerif-Regular", "LiberationSans-Bold",
                             "LiberationMono-Regular", "LiberationSerif-Bold"})
        EXPECT_TRUE(fonts.contains(QString::fromLatin1("+") + QString::fromLatin1(face)))
            << face << "\n" << fonts.toStdString();
    const QString text = run(pdftotext, {path(QStringLiteral("fonts.pdf")), QStringLiteral("-")});
    for (const Item& item : items)
        EXPECT_TRUE(text.contains(QString::fromLatin1(item.text))) << item.text;
}

}  // namespace
