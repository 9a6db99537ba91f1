// The structure of RTF documents as read and laid out on pages: page and section breaks
// around tables, tables inside table cells, cell borders side by side.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"
#include "rendering/LaidOutTextPages.h"

#include <QFile>
#include <QTextTable>
#include <functional>

using namespace quireline;

namespace {

class RtfStructureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

QByteArray document(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n" + body + "}";
}

/// The document laid out on the pages it was written for.
std::unique_ptr<LaidOutTextPages> pagesOf(RtfDocument d)
{
    const RtfPageGeometry& g = d.page;
    const QRectF inside(g.marginLeftOr(), g.marginTopOr(), g.paperWidthOr() - g.marginLeftOr() - g.marginRightOr(),
                        g.paperHeightOr() - g.marginTopOr() - g.marginBottomOr());
    return std::make_unique<LaidOutTextPages>(std::move(d.text), inside);
}

/// Each page's words, pages joined by " | ".
QString pageWords(const LaidOutTextPages& pages)
{
    QStringList texts;
    for (int32_t p = 0; p < pages.pageCount(); ++p)
        texts << pages.pageText(p).simplified();
    return texts.join(QStringLiteral(" | "));
}

QByteArray corpusFile(const char* name)
{
    QFile file(QStringLiteral(QUIRELINE_TEST_DATA_DIR "/rtf-corpus/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

const QByteArray kRowX = "\\trowd\\cellx2000\\pard\\intbl x\\cell\\row";
const QByteArray kRowY = "\\trowd\\cellx2000\\pard\\intbl y\\cell\\row";

} // namespace

TEST_F(RtfStructureTest, PageAndSectionBreaksAroundTablesAndAtTheStart)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* pages;  // each page's words
    };
    const Case cases[] = {
        {"page before a table", "A\\par\\page " + kRowX + "\\pard B\\par", "A | x B"},
        {"section before a table", "A\\par\\sect " + kRowX + "\\pard B\\par", "A | x B"},
        {"section going on without a break", "A\\par\\sect\\sectd\\sbknone " + kRowX, "A x"},
        {"column break section", "A\\par\\sect\\sectd\\sbkcol " + kRowX, "A | x"},
        {"page after a table", kRowX + "\\pard\\page B\\par", "x | B"},
        {"page between two tables", kRowX + "\\pard\\page " + kRowY, "x | y"},
        {"page at the start", "\\page A\\par", " | A"},
        {"section at the start", "\\sect A\\par", " | A"},
        {"page at the start before a table", "\\page " + kRowX, " | x"},
        {"page between paragraphs", "A\\par\\page B\\par", "A | B"},
        {"page inside a row cuts nothing", "\\trowd\\cellx2000\\pard\\intbl x\\page y\\cell\\row", "xy"},
    };
    for (const Case& c : cases) {
        const auto pages = pagesOf(readRtf(document(c.body)));
        EXPECT_EQ(pageWords(*pages), QLatin1String(c.pages)) << c.name;
    }
}

TEST_F(RtfStructureTest, CorpusFilesWithABreakBeforeATable)
{
    for (const char* name : {"lo-breakpage-table.rtf", "lo-breakpage-landscape-table.rtf"}) {
        const auto pages = pagesOf(readRtf(corpusFile(name)));
        EXPECT_EQ(pages->pageCount(), 2) << name;
        EXPECT_EQ(pages->pageText(1).simplified(), QStringLiteral("TEST")) << name;
    }
}

namespace {

/// The tables directly inside `frame`.
QList<QTextTable*> tablesIn(QTextFrame* frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
    return tables;
}

/// The text of a table cell, paragraphs (and the cells of tables in it) joined by spaces.
QString cellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QString text = table->document()->toRawText().mid(cell.firstPosition(), cell.lastPosition() - cell.firstPosition());
    for (QChar& ch : text)
        if (ch == QChar::ParagraphSeparator || (ch.unicode() >= 0xFDD0 && ch.unicode() <= 0xFDEF))
            ch = u' ';
    return text.simplified();
}

} // namespace

TEST_F(RtfStructureTest, TablesInsideCells)
{
    // An outer row of two cells; the first holds a paragraph, a table of two rows of two
    // cells, and a paragraph after it.
    const QByteArray inner = "\\pard\\intbl\\itap2 a1\\nestcell b1\\nestcell"
                             "{\\*\\nesttableprops\\trowd\\cellx500\\cellx1500\\nestrow}{\\nonesttables\\par}"
                             "\\pard\\intbl\\itap2 a2\\nestcell b2\\nestcell"
                             "{\\*\\nesttableprops\\trowd\\cellx500\\cellx1500\\nestrow}{\\*\\nonesttables fallback\\par}";
    const RtfDocument d = readRtf(document("\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 before\\par" + inner +
                                           "\\pard\\intbl\\itap1 after\\cell second\\cell\\row\\pard Body\\par"));
    const QList<QTextTable*> outer = tablesIn(d.text->rootFrame());
    ASSERT_EQ(outer.size(), 1);
    ASSERT_EQ(outer[0]->rows(), 1);
    ASSERT_EQ(outer[0]->columns(), 2);
    const QList<QTextTable*> nested = tablesIn(outer[0]);
    ASSERT_EQ(nested.size(), 1);
    QTextTable* t = nested[0];
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 2);
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("a1"));
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("b2"));
    EXPECT_EQ(t->format().columnWidthConstraints().value(1).rawValue(), 1000);
    EXPECT_EQ(outer[0]->cellAt(0, 0).firstPosition() < t->firstPosition(), true);
    EXPECT_EQ(cellText(outer[0], 0, 0), QStringLiteral("before a1 b1 a2 b2 after"));
    EXPECT_EQ(cellText(outer[0], 0, 1), QStringLiteral("second"));
    EXPECT_FALSE(plainText(*d.text).contains(QStringLiteral("fallback")));
}

TEST_F(RtfStructureTest, ACorpusFileWithTablesThreeDeep)
{
    const RtfDocument d = readRtf(corpusFile("phprtflite-nested_tables.rtf"));
    int deepest = 0;
    std::function<void(QTextFrame*, int)> walk = [&](QTextFrame* frame, int depth) {
        for (QTextTable* table : tablesIn(frame)) {
            deepest = std::max(deepest, depth + 1);
            walk(table, depth + 1);
        }
    };
    walk(d.text->rootFrame(), 0);
    EXPECT_EQ(deepest, 4);
    const QString text = plainText(*d.text);
    EXPECT_TRUE(text.contains(QStringLiteral("three times nested table II")));
    // The fallback paragraphs after each inner cell are not read: no empty paragraph follows
    // an inner cell's text.
    EXPECT_EQ(blockOf(*d.text, QStringLiteral("double nested cell 1:1")).next().text(),
              QStringLiteral("double nested cell 1:2"));
}
