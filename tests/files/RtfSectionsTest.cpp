// Sections of RTF documents: the page each one is written for, their text columns and their
// breaks, and the pages they are cut into.
#include "RtfReading.h"
#include "fonts/FontCatalog.h"

#include <QStringList>

using namespace quireline;

namespace {

// Registers the catalogue's fonts once for the whole suite before any document is read.
class RtfSectionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

// Unequal column widths where only the last column has one.
std::vector<double> lastWidth(double width)
{
    // kMaxColumns entries, every width zero but the last: what a \colw on a column number past the
    // last leaves, as in the \colno999 case below.
    std::vector<double> widths(TextColumns::kMaxColumns, 0.0);
    widths.back() = width;
    return widths;
}

QByteArray lines(int from, int to)
{
    QByteArray body;
    // Each line is its own paragraph; lines(1, 3) gives "Line1\par\nLine2\par\nLine3\par\n".
    for (int n = from; n <= to; ++n)
        body += "Line" + QByteArray::number(n) + "\\par\n";
    return body;
}

// "width x height [L] margins left right top bottom" of each section, joined by " | ".
QString sectionPages(const RtfDocument& d)
{
    QStringList pages;
    // The *Or accessors give the values the page uses even where a section set none, as the first
    // case's 12240x15840 1800 1800 1440 1440 shows.
    for (const RtfPageGeometry& g : d.sectionPages)
        pages << QStringLiteral("%1x%2%3 %4 %5 %6 %7")
                     .arg(g.paperWidthOr())
                     .arg(g.paperHeightOr())
                     .arg(g.landscape ? QStringLiteral(" L") : QString())
                     .arg(g.marginLeftOr())
                     .arg(g.marginRightOr())
                     .arg(g.marginTopOr())
                     .arg(g.marginBottomOr());
    return pages.join(QStringLiteral(" | "));
}

// The text of a page's pieces, "x@band: words" each, joined by " / "; the bands of columns
// counted from the top.
QString pieces(const LaidOutTextPages& pages, int32_t page)
{
    // Pieces are taken in the order pageColumns gives them; one lower than the piece before starts
    // a new band, so two columns side by side share band 0 and a continuous section below them is
    // band 1.
    const PageColumnFiller::Page filled = pages.pageColumns(page);
    QStringList out;
    const QString raw = pages.text().toRawText();
    int band = 0;
    for (size_t i = 0; i < filled.pieces.size(); ++i) {
        const PageColumnFiller::Piece& p = filled.pieces[i];
        if (i > 0 && p.y > filled.pieces[i - 1].y)
            ++band;
        out << QStringLiteral("%1@%2: %3")
                   .arg(std::lround(p.x))
                   .arg(band)
                   .arg(TextDocumentPages::plainLines(raw.mid(p.start, p.end - p.start)).simplified());
    }
    return out.join(QStringLiteral(" / "));
}

} // namespace

TEST_F(RtfSectionsTest, EachSectionHasThePageItWasWrittenFor)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* pages;
    };
    // Expectations read width x height, L when landscape, then the left, right, top and bottom
    // margins, with 1800 and 1440 where no margin is given. In the clamping case a width of -5
    // rises to 1, the huge height falls to 126720 and the margin of -9 rises to 0.
    const Case cases[] = {
        {"nothing said: US Letter", "A\\sect B\\par", "12240x15840 1800 1800 1440 1440 | 12240x15840 1800 1800 1440 1440"},
        {"the document's page is every section's", "\\paperw11906\\paperh16838\\margl1000 A\\sect B\\par",
         "11906x16838 1000 1800 1440 1440 | 11906x16838 1000 1800 1440 1440"},
        {"a section's own page goes on into the next", "\\pgwsxn16838\\pghsxn11906\\lndscpsxn\\marglsxn500 A\\sect B\\par",
         "16838x11906 L 500 1800 1440 1440 | 16838x11906 L 500 1800 1440 1440"},
        {"\\sectd sets a section back to the document's page", "\\paperw11906\\pgwsxn16838\\lndscpsxn A\\sect\\sectd B\\par",
         "16838x15840 L 1800 1800 1440 1440 | 11906x15840 1800 1800 1440 1440"},
        {"the document's words after a \\sect are that section's",
         "\\paperw11906\\paperh16838 A\\sect\\paperw16838\\paperh11906\\landscape\\margt400 B\\par",
         "11906x16838 1800 1800 1440 1440 | 16838x11906 L 1800 1800 400 1440"},
        {"each section its own margins", "\\margrsxn900 A\\sect\\sectd\\margbsxn700\\margtsxn600 B\\sect\\sectd C\\par",
         "12240x15840 1800 900 1440 1440 | 12240x15840 1800 1800 600 700 | 12240x15840 1800 1800 1440 1440"},
        {"absurd sizes are clamped", "\\pgwsxn-5\\pghsxn99999999999\\marglsxn-9 A\\par",
         "1x126720 0 1800 1440 1440"},
        {"a \\sect in a header is no section", "{\\header H\\sect I}A\\par", "12240x15840 1800 1800 1440 1440"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(timesDocument(c.body));
        EXPECT_EQ(sectionPages(d).toStdString(), c.pages);
        // Even a document without \sect has one section, so front() below is valid.
        ASSERT_FALSE(d.sectionPages.empty());
        // The page the host lays the document out on is the first section's.
        EXPECT_EQ(d.page.paperWidthOr(), d.sectionPages.front().paperWidthOr());
        EXPECT_EQ(d.page.paperHeightOr(), d.sectionPages.front().paperHeightOr());
        EXPECT_EQ(d.page.landscape, d.sectionPages.front().landscape);
        EXPECT_EQ(d.page.marginTopOr(), d.sectionPages.front().marginTopOr());
        // One geometry per furniture section, so both lists can be indexed together.
        EXPECT_EQ(d.furniture.sections.size(), d.sectionPages.size());
    }
}

TEST_F(RtfSectionsTest, SectionsHaveTheirColumnsBreaksAndHeaderDistances)
{
    struct Case {
        const char* name;
        QByteArray body;
        int section;
        TextColumns columns;
        bool continuous;
        int32_t headerDistance;
    };
    // Builds an expected TextColumns; widths and spaces stay empty when every column is equal.
    auto columns = [](int count, double space, std::vector<double> widths = {}, std::vector<double> spaces = {},
                      bool line = false) {
        TextColumns c;
        c.count = count;
        c.space = space;
        c.widths = std::move(widths);
        c.spaces = std::move(spaces);
        c.lineBetween = line;
        return c;
    };
    // 720 is the space between columns when \colsx is absent. In the unequal case column 1 gets
    // 500 from \colsr and column 2 the 720 default, so spaces reads {500, 720}. \colno999 counts
    // as the last of kMaxColumns, whose spaces all take 720. A headerDistance of -1 marks a
    // section without \headery, and \sectd drops the columns carried over from the section before.
    const Case cases[] = {
        {"one column unless said", "A\\par", 0, columns(1, 720), false, -1},
        {"columns and the room between", "\\cols3\\colsx400 A\\par", 0, columns(3, 400), false, -1},
        {"a line between", "\\cols2\\linebetcol A\\par", 0, columns(2, 720, {}, {}, true), false, -1},
        {"unequal columns", "\\cols2\\colno1\\colw3000\\colsr500\\colno2\\colw5000 A\\par", 0,
         columns(2, 720, {3000, 5000}, {500, 720}), false, -1},
        {"a column number beyond the most is the last", "\\cols2\\colno999\\colw100 A\\par", 0,
         columns(2, 720, lastWidth(100), std::vector<double>(TextColumns::kMaxColumns, 720.0)),
         false, -1},
        {"a count beyond the most is the most", "\\cols99999 A\\par", 0, columns(TextColumns::kMaxColumns, 720), false, -1},
        {"columns go on into the next section", "\\cols2 A\\sect B\\par", 1, columns(2, 720), false, -1},
        {"\\sectd sets them back", "\\cols2 A\\sect\\sectd B\\par", 1, columns(1, 720), false, -1},
        {"a continuous section", "A\\sect\\sbknone B\\par", 1, columns(1, 720), true, -1},
        {"a section's own header distance", "\\headery500 A\\sect\\headery300 B\\par", 1, columns(1, 720), false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(timesDocument(c.body));
        // ASSERT so the indexing below cannot run past the list.
        ASSERT_GT(d.furniture.sections.size(), size_t(c.section));
        const TextPageFurniture::Section& s = d.furniture.sections[size_t(c.section)];
        EXPECT_EQ(s.columns.count, c.columns.count);
        EXPECT_EQ(s.columns.space, c.columns.space);
        EXPECT_EQ(s.columns.widths, c.columns.widths);
        EXPECT_EQ(s.columns.spaces, c.columns.spaces);
        EXPECT_EQ(s.columns.lineBetween, c.columns.lineBetween);
        EXPECT_EQ(s.continuous, c.continuous);
        EXPECT_EQ(s.headerDistance, c.headerDistance);
    }
}

// US Letter with 1.25 inch margins left and right: two columns of 3960 twips, 720 apart.
TEST_F(RtfSectionsTest, TextFillsColumnAfterColumnThenThePage)
{
    struct Case {
        const char* name;
        QByteArray body;
        int pages;
        const char* firstPage;  // its pieces: "x@y: words"
    };
    // The width 3960 comes from 12240 less two 1800 margins, 8640, less the 720 gap, halved. The
    // second column starts at 3960 + 720 = 4680. Sixty lines overflow a single column's page but
    // fit in two columns.
    const Case cases[] = {
        {"one column: two pages", lines(1, 60), 2, nullptr},
        {"two columns: one page", "\\cols2 " + lines(1, 60), 1, nullptr},
        {"a column break starts the next column", "\\cols2 A\\column B\\par", 1, "0@0: A / 4680@0: B"},
        {"a column break in one column starts a page", "A\\column B\\par", 2, "0@0: A"},
        {"a page break in columns starts a page", "\\cols2 A\\page B\\par", 2, "0@0: A"},
        {"a column break in the last column starts a page", "\\cols2 A\\column B\\column C\\par", 2,
         "0@0: A / 4680@0: B"},
        {"a new section starts a page", "\\cols2 A\\sect\\sectd B\\par", 2, "0@0: A"},
        {"a continuous section with other columns goes on below balanced ones",
         "\\cols2 " + lines(1, 6) + "\\sect\\sbknone\\cols1 Tail\\par", 1,
         "0@0: Line1 Line2 Line3 / 4680@0: Line4 Line5 Line6 / 0@1: Tail"},
        {"a section goes on as the one before it says", "\\sbknone A\\sect B\\par", 1, "0@0: A B"},
        {"a section set back to the defaults starts a page", "\\sbknone A\\sect\\sectd B\\par", 2, "0@0: A"},
        {"a continuous section with the same columns is one flow",
         "\\cols2 " + lines(1, 3) + "\\sect\\sbknone " + lines(4, 5), 1, "0@0: Line1 Line2 Line3 Line4 Line5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = pagesOf(readRtf(timesDocument(c.body)));
        EXPECT_EQ(pages->pageCount(), c.pages);
        // firstPage is null where only the page count matters.
        if (c.firstPage)
            EXPECT_EQ(pieces(*pages, 0).toStdString(), c.firstPage);
        // Every line is on a page, once, in order.
        QStringList pageTexts;
        for (int32_t p = 0; p < pages->pageCount(); ++p)
            pageTexts << pages->pageText(p).simplified();
        // The pages' texts joined must give the whole document's text, so a line dropped at a
        // column or page boundary, or shown twice, breaks the equality.
        EXPECT_EQ(pageTexts.join(u' ').simplified(), TextDocumentPages::plainLines(pages->plainText()).simplified());
    }
    // The band below starts where the balanced columns end: three lines down.
    const auto balanced = pagesOf(readRtf(timesDocument("\\cols2 " + lines(1, 6) + "\\sect\\sbknone\\cols1 Tail\\par")));
    // Six lines balanced over two columns are three each, so pieces 0 and 1 are the columns and
    // piece 2 is Tail's band, starting three lines below the first.
    const PageColumnFiller::Page bands = balanced->pageColumns(0);
    ASSERT_EQ(bands.pieces.size(), size_t(3));
    const QAbstractTextDocumentLayout* layout = balanced->text().documentLayout();
    // From Line1's top to Line4's top is three paragraphs of the laid-out text: the distance the
    // band is expected to drop.
    const double threeLines = layout->blockBoundingRect(blockOf(balanced->text(), QStringLiteral("Line4"))).top() -
                              layout->blockBoundingRect(blockOf(balanced->text(), QStringLiteral("Line1"))).top();
    EXPECT_GT(threeLines, 0);
    // Half a twip of slack allows for rounding in the layout.
    EXPECT_NEAR(bands.pieces[2].y - bands.pieces[0].y, threeLines, 0.5);
    const auto two = pagesOf(readRtf(timesDocument("\\cols2 " + lines(1, 60))));
    const PageColumnFiller::Page page = two->pageColumns(0);
    ASSERT_EQ(page.pieces.size(), size_t(2));
    EXPECT_EQ(page.pieces[1].x, 4680);
    EXPECT_EQ(page.pieces[0].width, 3960);
    // The second column carries on with text that follows the first column's.
    EXPECT_GT(page.pieces[1].start, page.pieces[0].start);
}

TEST_F(RtfSectionsTest, ALineStandsBetweenColumnsWhenAsked)
{
    const auto with = pagesOf(readRtf(timesDocument("\\cols2\\linebetcol " + lines(1, 60))));
    const PageColumnFiller::Page page = with->pageColumns(0);
    ASSERT_EQ(page.rules.size(), size_t(1));
    // 3960 + 720 / 2 = 4320.
    EXPECT_EQ(page.rules[0].x1(), 4320);  // in the middle of the room between
    // The rule starts level with the columns' top and runs downward.
    EXPECT_EQ(page.rules[0].y1(), page.pieces[0].y);
    EXPECT_GT(page.rules[0].y2(), page.rules[0].y1());
    const auto without = pagesOf(readRtf(timesDocument("\\cols2 " + lines(1, 60))));
    EXPECT_TRUE(without->pageColumns(0).rules.empty());
}

// Columns of unequal widths: the text in the wide one is laid out at its width.
TEST_F(RtfSectionsTest, UnequalColumnsHoldTextAsWideAsThey)
{
    QByteArray words;
    for (int n = 0; n < 300; ++n)
        words += "word ";
    // colw2000 plus colsr640 puts the second column at x = 2640, 6000 wide; \column sends the
    // words straight into it.
    const auto pages = pagesOf(readRtf(timesDocument("\\cols2\\colno1\\colw2000\\colsr640\\colno2\\colw6000 A\\column " + words + "\\par")));
    const PageColumnFiller::Page page = pages->pageColumns(0);
    ASSERT_GE(page.pieces.size(), size_t(2));
    EXPECT_EQ(page.pieces[1].x, 2640);
    EXPECT_EQ(page.pieces[1].width, 6000);
    // Laid out at the narrow column's width the words would take three times the lines.
    const QTextBlock wide = blockOf(pages->text(), QStringLiteral("word"));
    ASSERT_TRUE(wide.isValid());
    // A first line wider than 2000 shows the words were laid out at the wide column's width; 4
    // twips over 6000 allow for rounding.
    EXPECT_GT(wide.layout()->lineAt(0).naturalTextWidth(), 2000);
    EXPECT_LE(wide.layout()->lineAt(0).naturalTextWidth(), 6000 + 4);
}

// A paragraph that runs from a column into one of another width: the lines in each column are
// as wide as that column, not as the one the paragraph started in.
TEST_F(RtfSectionsTest, LinesTakeTheWidthOfTheColumnTheyStandIn)
{
    // 900 words overflow the first page's two columns, so the paragraph crosses both widths and
    // goes on to another page.
    QByteArray words;
    for (int n = 0; n < 900; ++n)
        words += "word ";
    struct Case {
        const char* name;
        QByteArray columns;
    };
    const Case cases[] = {
        {"from a narrow column into a wide one", "\\cols2\\colno1\\colw2000\\colsr640\\colno2\\colw6000 "},
        {"from a wide column into a narrow one", "\\cols2\\colno1\\colw6000\\colsr640\\colno2\\colw2000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = pagesOf(readRtf(timesDocument(c.columns + words + "\\par")));
        const QTextBlock block = blockOf(pages->text(), QStringLiteral("word"));
        ASSERT_TRUE(block.isValid());
        int checked = 0;
        for (int32_t p = 0; p < pages->pageCount(); ++p) {
            for (const PageColumnFiller::Piece& piece : pages->pageColumns(p).pieces) {
                // The widest of the piece's lines but the paragraph's last, which may be short.
                double widest = 0;
                int lines = 0;
                for (int i = 0; i + 1 < block.layout()->lineCount(); ++i) {
                    const QTextLine line = block.layout()->lineAt(i);
                    // A line belongs to the piece whose [start, end) range holds the document
                    // position of its first character.
                    const int position = block.position() + line.textStart();
                    if (position >= piece.start && position < piece.end) {
                        widest = std::max(widest, line.naturalTextWidth());
                        ++lines;
                    }
                }
                // A piece with fewer than two full lines says too little about width and is
                // skipped.
                if (lines < 2)
                    continue;
                SCOPED_TRACE(QStringLiteral("page %1 at %2").arg(p).arg(piece.x).toStdString());
                // At most the column's width plus 4 twips of slack and more than half of it, so
                // lines kept at the other column's width fail either way: 6000 in a 2000 column,
                // or 2000 in a 6000 one.
                EXPECT_LE(widest, piece.width + 4);
                EXPECT_GT(widest, piece.width / 2);
                ++checked;
            }
        }
        EXPECT_GE(checked, 3);  // both columns of the first page and one of the next
    }
}

// Sections with sheets of their own: their pages have them, and their text is as wide as their
// inside.
TEST_F(RtfSectionsTest, SectionsWithSheetsOfTheirOwnGiveTheirPagesThem)
{
    // \sect\sectd starts a page, so the second section begins on a page of its own.
    RtfDocument d = readRtf(timesDocument("Upright\\sect\\sectd Turned " + lines(1, 3)));
    ASSERT_EQ(d.furniture.sections.size(), size_t(2));
    // Gives the second section its own sheet by hand: 15840 by 12240, with text inside a rectangle
    // from (1000, 500), 13840 by 11240.
    d.furniture.sections[1].paper = QSizeF(15840, 12240);
    d.furniture.sections[1].inside = QRectF(1000, 500, 13840, 11240);
    const auto pages = pagesOf(std::move(d));
    ASSERT_EQ(pages->pageCount(), 2);
    // An empty size marks a page without a sheet of its own.
    EXPECT_TRUE(pages->pageSize(0).isEmpty());  // the whole text's
    EXPECT_EQ(pages->pageSize(1), QSizeF(15840, 12240));
    const PageColumnFiller::Page second = pages->pageColumns(1);
    ASSERT_EQ(second.pieces.size(), size_t(1));
    EXPECT_EQ(second.pieces[0].width, 13840);
    EXPECT_EQ(second.pieces[0].y, 500);
    // The first page's text starts at the default top margin of 1440, the second at its inside's
    // top of 500.
    EXPECT_EQ(pages->pageColumns(0).pieces.at(0).y, 1440);
}
