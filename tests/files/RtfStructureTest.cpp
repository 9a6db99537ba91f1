// The structure of RTF documents as read and laid out on pages: page and section breaks
// around tables, tables inside table cells, cell borders side by side.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"
#include "rendering/LaidOutTextPages.h"
#include "rendering/TextFlowLayout.h"

#include <QFile>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <array>
#include <functional>

using namespace quireline;

namespace {

class RtfStructureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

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
        const auto pages = pagesOf(readRtf(timesDocument(c.body)));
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
    const RtfDocument d = readRtf(timesDocument("\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 before\\par" + inner +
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

namespace {

/// The widths of a cell's border sides: left, top, right, bottom.
std::array<double, 4> sidesOf(QTextTable* table, int row, int column)
{
    const QTextTableCellFormat f = table->cellAt(row, column).format().toTableCellFormat();
    return {f.leftBorder(), f.topBorder(), f.rightBorder(), f.bottomBorder()};
}

/// The border lines the layout draws for each table row.
std::vector<std::vector<QLineF>> borderLines(const LaidOutTextPages& pages)
{
    std::vector<std::vector<QLineF>> rows;
    const auto* layout = qobject_cast<const TextFlowLayout*>(pages.text().documentLayout());
    if (!layout) {
        ADD_FAILURE() << "the document is not laid out by a TextFlowLayout";
        return rows;
    }
    for (const TextFlowLayout::Row& row : layout->rows()) {
        rows.emplace_back();
        for (const TextFlowLayout::BorderLine& line : row.borders)
            rows.back().push_back(line.line);
    }
    return rows;
}

} // namespace

TEST_F(RtfStructureTest, CellBordersHaveTheSidesTheyName)
{
    const QByteArray rows = "\\trowd\\clbrdrb\\brdrs\\brdrw30\\brdrcf1\\cellx2000\\clbrdrl\\brdrs\\clbrdrt\\brdrnone\\cellx4000"
                            "\\pard\\intbl a\\cell b\\cell\\row"
                            "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row"
                            "\\trowd\\trbrdrt\\brdrs\\trbrdrv\\brdrs\\clbrdrt\\brdrnil\\cellx2000\\cellx4000"
                            "\\pard\\intbl e\\cell f\\cell\\row";
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;}";
    RtfDocument d = readRtf(timesDocument(colours + rows));
    const QList<QTextTable*> tables = tablesIn(d.text->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    QTextTable* t = tables[0];
    ASSERT_EQ(t->rows(), 3);
    using Sides = std::array<double, 4>;
    EXPECT_EQ(sidesOf(t, 0, 0), (Sides{0, 0, 0, 30}));  // the bottom only, as wide as named
    EXPECT_EQ(sidesOf(t, 0, 1), (Sides{10, 0, 0, 0}));  // a style without a width: half a point
    EXPECT_EQ(sidesOf(t, 1, 0), (Sides{0, 0, 0, 0}));   // a new row definition names none
    EXPECT_EQ(sidesOf(t, 1, 1), (Sides{0, 0, 0, 0}));
    // The row's own border: its top edge (unless the cell names its top) and the line between
    // its cells.
    EXPECT_EQ(sidesOf(t, 2, 0), (Sides{0, 0, 10, 0}));
    EXPECT_EQ(sidesOf(t, 2, 1), (Sides{10, 10, 0, 0}));
    EXPECT_EQ(t->cellAt(0, 0).format().toTableCellFormat().bottomBorderBrush().color(), QColor(Qt::red));

    // Laid out, each row draws the lines of its cells' sides and no others.
    const auto pages = pagesOf(std::move(d));
    const std::vector<std::vector<QLineF>> lines = borderLines(*pages);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].y1(), lines[0][0].y2());  // the bottom of the first cell: level
    EXPECT_EQ(lines[0][0].x1(), 0);
    EXPECT_EQ(lines[0][0].x2(), 2000);
    EXPECT_EQ(lines[0][1].x1(), lines[0][1].x2());  // the left of the second: upright
    EXPECT_EQ(lines[0][1].x1(), 2000);
    EXPECT_TRUE(lines[1].empty());
    EXPECT_EQ(lines[2].size(), 3u);
}

TEST_F(RtfStructureTest, CellsPastTheLastEdgeOrThePageAreKept)
{
    struct Case {
        const char* name;
        QByteArray rows;
        const char* words;
    };
    const Case cases[] = {
        {"more cells than edges", "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell d\\cell\\row", "a b c d"},
        {"no edge at all", "\\trowd\\pard\\intbl a\\cell b\\cell\\row", "a b"},
        {"wider than the page", "\\trowd\\cellx6000\\cellx12000\\cellx18000\\pard\\intbl a\\cell b\\cell c\\cell\\row", "a b c"},
    };
    for (const Case& c : cases) {
        const auto pages = pagesOf(readRtf(timesDocument(c.rows)));
        EXPECT_EQ(pageWords(*pages), QLatin1String(c.words)) << c.name;
        const auto* layout = qobject_cast<const TextFlowLayout*>(pages->text().documentLayout());
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->rows().size(), 1u) << c.name;
        // Every cell lies on the page (its inside and the margin right of it).
        const double pageRight = pages->inside().width() + pages->inside().left();
        for (const QRectF& cell : layout->rows().front().cells) {
            EXPECT_GT(cell.width(), 100) << c.name;
            EXPECT_LE(cell.right(), pageRight) << c.name;
        }
    }
    // Cells past the last edge are as wide as the last cell.
    const RtfDocument d = readRtf(timesDocument(cases[0].rows));
    const QList<QTextLength> widths = tablesIn(d.text->rootFrame()).value(0)->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 4);
    EXPECT_EQ(widths[2].rawValue(), 2000);
    EXPECT_EQ(widths[3].rawValue(), 2000);
}

TEST_F(RtfStructureTest, TablesInsideCellsAreLaidOutSideBySide)
{
    const QByteArray inner = "\\pard\\intbl\\itap2 left\\nestcell right\\nestcell"
                             "{\\*\\nesttableprops\\trowd\\clbrdrb\\brdrs\\cellx1000\\cellx2000\\nestrow}";
    const auto pages = pagesOf(readRtf(timesDocument("\\trowd\\cellx4000" + inner + "\\pard\\intbl\\itap1\\cell\\row")));
    const auto* layout = qobject_cast<const TextFlowLayout*>(pages->text().documentLayout());
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->rows().size(), 1u);
    // The two inner cells' lines stand on one level, the second to the right of the first.
    const QTextDocument& text = pages->text();
    const QRectF left = layout->blockBoundingRect(text.find(QStringLiteral("left")).block());
    const QRectF right = layout->blockBoundingRect(text.find(QStringLiteral("right")).block());
    EXPECT_EQ(left.top(), right.top());
    EXPECT_GE(right.left(), left.left() + 1000);
    // The inner cell's bottom border is drawn with the outer row.
    EXPECT_EQ(layout->rows().front().borders.size(), 1u);
}
