// Plain lines of text in PDF: glyphs and advances from the face's tables give what Qt's layout
// gives, and lines that need the layout still take it.
#include "support/TestSupport.h"

#include "files/pdfwriter/PdfPaintDevice.h"
#include "files/pdfwriter/PlainLineGlyphs.h"
#include "fonts/FontCatalog.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

using namespace quireline;

namespace {

struct LaidOut {
    QRawFont face;  // of the only run; invalid when there are several
    std::vector<quint32> glyphs;
    std::vector<double> x;
};

// The line as Qt's layout places it, the way the PDF engine lays out lines that need it.
LaidOut layOut(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    LaidOut result;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() == 1)
        result.face = runs.front().rawFont();
    for (const QGlyphRun& run : runs) {
        for (quint32 g : run.glyphIndexes())
            result.glyphs.push_back(g);
        for (const QPointF& at : run.positions())
            result.x.push_back(at.x());
    }
    return result;
}

struct LineCase {
    const char* what;
    QString text;
    bool plain;  // placed from the face's tables
};

const QList<LineCase>& lineCases()
{
    static const QList<LineCase> cases = {
        {"ASCII", QStringLiteral("0001234  the quick brown fox jumps over a lazy dog {}[]~|\\"), true},
        {"Latin-1 accents", QStringLiteral("Fa\u00E7ade na\u00EFve \u00C5ngstr\u00F6m \u00BD \u00A9 \u00DF \u00FF"), true},
        {"Greek and Cyrillic", QStringLiteral("\u03B1\u03B2\u03B3 \u0416\u0443\u043A"), true},
        {"a tab", QStringLiteral("before\tafter"), false},
        {"a character the face lacks", QStringLiteral("price \u4E00 each"), false},
        {"Hebrew", QStringLiteral("\u05E9\u05DC\u05D5\u05DD world"), false},
        {"a combining mark", QStringLiteral("cafe\u0301"), false},
        {"a soft hyphen", QStringLiteral("hyphen\u00ADated"), false},
    };
    return cases;
}

class PlainLines : public ComponentTest {
protected:
    QBuffer sink;
    std::unique_ptr<PdfPaintDevice> device;
    void SetUp() override
    {
        ComponentTest::SetUp();
        sink.open(QIODevice::WriteOnly);
        device = std::make_unique<PdfPaintDevice>(sink);
    }
};

// For every case and in the three metric faces: a plain line gets the glyphs, the face and the
// places Qt's layout gives it; any other line is refused, for the layout to take.
TEST_F(PlainLines, GiveTheGlyphsAndPlacesOfQtsLayoutOrAreRefused)
{
    for (const char* family : {"Courier New", "Arial", "Times New Roman"}) {
        for (const bool bold : {false, true}) {
            const QFont font = FontCatalog::twipsFont(FontSpec{QString::fromLatin1(family), 10, bold, false, false, false});
            PlainLineGlyphs plain(font, device.get());
            ASSERT_TRUE(plain.usable()) << family;
            for (const LineCase& c : lineCases()) {
                SCOPED_TRACE(std::string(family) + (bold ? " bold, " : ", ") + c.what);
                std::vector<quint32> glyphs;
                std::vector<double> x;
                const bool placed = plain.place(c.text, glyphs, x);
                EXPECT_EQ(placed, c.plain);
                if (!placed)
                    continue;
                const LaidOut expected = layOut(c.text, font, device.get());
                EXPECT_TRUE(expected.face == plain.face());
                EXPECT_EQ(glyphs, expected.glyphs);
                ASSERT_EQ(x.size(), expected.x.size());
                for (size_t i = 0; i < x.size(); ++i)
                    EXPECT_NEAR(x[i], expected.x[i], 1e-6) << "glyph " << i;
            }
        }
    }
}

// A face that joins letters by default (ligatures) or a font that asks for kerning where the
// face has it is never placed glyph by glyph: neighbours change each other there.
TEST_F(PlainLines, FontsWhoseNeighboursChangeEachOtherTakeTheLayout)
{
    QFont kerned = FontCatalog::twipsFont(FontSpec{QStringLiteral("Arial"), 10, false, false, false, false});
    kerned.setKerning(true);
    EXPECT_FALSE(PlainLineGlyphs(kerned, device.get()).usable());
    QFont spaced = FontCatalog::twipsFont(FontSpec{QStringLiteral("Arial"), 10, false, false, false, false});
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    EXPECT_FALSE(PlainLineGlyphs(spaced, device.get()).usable());
    // Without kerning asked for, the same face is placed glyph by glyph.
    kerned.setKerning(false);
    EXPECT_TRUE(PlainLineGlyphs(kerned, device.get()).usable());
}

QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate\\(D:[0-9]+Z\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// The same lines drawn with plain lines from the face's tables and all through Qt's layout
// make the same file: glyphs, places, subset fonts and the text a reader finds.
TEST_F(PlainLines, MakeTheSameFileAsTheLayout)
{
    QByteArray files[2];
    for (const bool fromTables : {true, false}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        {
            PdfPaintDevice pdf(out);
            pdf.setPlainLinesFromFaceTables(fromTables);
            pdf.newPage(QSizeF(11906, 16838));
            QPainter painter(&pdf);
            double y = 720;
            for (const char* family : {"Courier New", "Times New Roman"}) {
                painter.setFont(FontCatalog::twipsFont(FontSpec{QString::fromLatin1(family), 10, false, false, false, false}));
                for (const LineCase& c : lineCases()) {
                    ASSERT_TRUE(pdf.drawPlainText(painter, QPointF(720, y), c.text));
                    y += 240;
                }
            }
            // More fonts than are kept at once, twice round: each comes back after it went.
            for (int round = 0; round < 2; ++round)
                for (int size = 6; size < 46; ++size) {
                    painter.setFont(FontCatalog::twipsFont(FontSpec{QStringLiteral("Arial"), float(size), false, false, false, false}));
                    ASSERT_TRUE(pdf.drawPlainText(painter, QPointF(720 + round * 5000, y), QStringLiteral("size %1").arg(size)));
                    y += size * 4;
                }
            pdf.newPage(QSizeF(11906, 16838));  // a second page starts its text afresh
            ASSERT_TRUE(pdf.drawPlainText(painter, QPointF(1000, 1000), lineCases().front().text));
            painter.end();
            ASSERT_TRUE(pdf.finish());
        }
        files[fromTables ? 0 : 1] = withoutCreationDate(out.data());
    }
    EXPECT_GT(files[0].size(), 1000);
    EXPECT_EQ(files[0], files[1]);
}

// Content streams are compressed on other threads; the file must not depend on which
// finishes first: the same pages make the same bytes every time.
TEST_F(PlainLines, ManyPagesMakeTheSameFileEveryTime)
{
    auto write = [] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfPaintDevice pdf(out);
        QPainter painter;
        for (int page = 0; page < 60; ++page) {
            pdf.newPage(QSizeF(11906, 16838));
            if (!painter.isActive())
                painter.begin(&pdf);
            painter.setFont(FontCatalog::twipsFont(FontSpec{QStringLiteral("Courier New"), 10, false, false, false, false}));
            // Pages of very different lengths finish compressing in another order than drawn.
            const int lines = page % 3 == 0 ? 60 : 1;
            for (int line = 0; line < lines; ++line)
                pdf.drawPlainText(painter, QPointF(720, 720 + line * 240), QStringLiteral("page %1 line %2 %3").arg(page).arg(line).arg(QString(40, QChar(u'a' + line % 26))));
        }
        painter.end();
        pdf.finish();
        return withoutCreationDate(out.data());
    };
    const QByteArray first = write();
    ASSERT_GT(first.size(), 10000);
    for (int round = 0; round < 5; ++round)
        ASSERT_EQ(write(), first) << "round " << round;
}

} // namespace
