/*
 * Tests how EndReport lays a report out on the page: body lines, group result lines, header,
 * title, rules, page breaks and column sections. Each test builds a definition through Preview
 * members, ends the report, and reads the drawn records of a page through texts(), body() and
 * lines(). Positions are compared in twips as sums of the line height H and the 720-twip margins.
 * groupedReport is the shared A/B fixture, and left, right and blank rebuild the expected cells,
 * each followed by two blanks.
 */
#include "reports/ReportTestSupport.h"

#include "reports/ReportText.h"
#include "reports/ValueConversion.h"
#include "texts/ResourceStrings.h"

#include <quireline/Preview.h>

#include <QDate>
#include <QDateTime>
#include <cmath>

using namespace quireline;

namespace {

// Both edges lie inside the 720-twip margins of a page 11906 twips wide. kRight is 11186.
constexpr int32_t kLeft = 720;
constexpr int32_t kRight = 11906 - 720;

class ReportLayoutTest : public ReportTest {
protected:
    /// Line height of the report font at 13 points.
    int32_t H = height();
    /// Top of the first body line with the default header (date, page, box).
    int32_t bodyTop() const { return 720 + 5 * H + 500; }

    /// A cell of `width` characters holding `v` at the left, and the two blanks after it.
    static QString left(const QString& v, int width) { return ReportText::FitLeft(v, width) + QStringLiteral("  "); }
    // Same as left, but with the value moved to the right end of the cell.
    static QString right(const QString& v, int width) { return ReportText::AlignRight(v, width) + QStringLiteral("  "); }
    // The cell that a result line leaves under a column without a calculation: width plus the two
    // blanks.
    static QString blank(int width) { return QString(width + 2, u' '); }

    /// Group (width 9) and Amount (numeric, width 10) with rows A 1, B 5, A 2 sorted on Group,
    /// and a sum of Amount by Group.
    static void groupedReport(Preview& p)
    {
        // Widths are the name's length plus 4: Group 5 + 4 = 9 and Amount 6 + 4 = 10. No value is
        // longer, so they stay.
        p.ReportAddColumn(QStringLiteral("Group"));
        p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
        // The sort on Group brings both A rows before B, so the sum of Amount by Group gives A 3
        // and B 5.
        p.ReportAddSort(1);
        p.ReportAddData({QStringLiteral("A"), 1});
        p.ReportAddData({QStringLiteral("B"), 5});
        p.ReportAddData({QStringLiteral("A"), 2});
        p.ReportAddCalculation(2, 1, prSum);
    }
    /// Horizontal lines of a page below a Y.
    static std::vector<SeenRecord> rulesBelow(int32_t page, int32_t y)
    {
        std::vector<SeenRecord> out;
        // Keeps only horizontal records (y1 == y2) strictly below y, so vertical rules and lines
        // above y are left out.
        for (const SeenRecord& r : lines(page))
            if (r.y1 == r.y2 && r.y1 > y)
                out.push_back(r);
        return out;
    }
};

} // namespace

TEST_F(ReportLayoutTest, GroupResultLinesFollowTheirGroups)
{
    Preview p;
    groupedReport(p);
    p.EndReport();
    // A rows keep the order they were added in (1, then 2). The result line leaves Group blank and
    // shows the sum with two decimals. An empty line follows each group.
    const QStringList expected{
        left("A", 9) + left("1", 10),
        left("A", 9) + left("2", 10),
        blank(9) + left("3.00", 10),
        QString(),
        left("B", 9) + left("5", 10),
        blank(9) + left("5.00", 10),
        QString(),
    };
    EXPECT_EQ(body(0), expected);
    EXPECT_EQ(p.TotalPages(), 1);
    // Every body line is one record, one line below the other.
    const std::vector<SeenRecord> all = texts(0);
    // Bold records and records away from the left edge (date, page, column names) are skipped.
    // Each remaining record lies one H below the one before, starting at bodyTop.
    int32_t y = bodyTop();
    for (const SeenRecord& r : all) {
        if (r.x != kLeft || r.bold)
            continue;
        EXPECT_EQ(r.y, y) << r.text.toStdString();
        EXPECT_EQ(r.size, 13.0f);
        y += H;
    }
}

TEST_F(ReportLayoutTest, DefaultHeaderHoldsDatePageColumnNamesAndBox)
{
    Preview p;
    p.setReportDate(QDateTime(QDate(2001, 10, 23), QTime(0, 0)));
    groupedReport(p);
    p.EndReport();
    const std::vector<SeenRecord> t = texts(0);
    const QString date = QStringLiteral("10/23/2001");
    const SeenRecord* d = find(t, date);
    ASSERT_NE(d, nullptr);
    // The date is right-aligned: it ends at the inside right edge and sits at the top margin.
    EXPECT_EQ(d->x, kRight - width(date));
    EXPECT_EQ(d->y, 720);
    EXPECT_TRUE(d->bold);
    const SeenRecord* page = find(t, QStringLiteral("Page 1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->x, kRight - width(QStringLiteral("Page 1")));
    EXPECT_EQ(page->y, 720 + 2 * H);
    EXPECT_TRUE(page->bold);
    const SeenRecord* group = find(t, QStringLiteral("Group"));
    const SeenRecord* amount = find(t, QStringLiteral("Amount"));
    ASSERT_TRUE(group && amount);
    EXPECT_EQ(group->x, kLeft);
    EXPECT_EQ(group->y, 720 + 4 * H);
    // Amount starts after Group's 9 letters and its two blanks.
    EXPECT_EQ(amount->x, kLeft + letters(9 + 2));
    EXPECT_TRUE(amount->bold);
    // The box closes 250 twips below the column names; the body starts 250 twips lower.
    const int32_t boxBottom = 720 + 5 * H + 250;
    const std::vector<SeenRecord> box = lines(0);
    ASSERT_GE(box.size(), 4u);
    // The box is drawn as its top, its bottom, then its left and right sides, all four ending at
    // boxBottom. boxBottom + 250 is bodyTop.
    EXPECT_EQ((std::vector<int32_t>{box[0].x1, box[0].y1, box[0].x2, box[0].y2}),
              (std::vector<int32_t>{kLeft, 720, kRight, 720}));
    EXPECT_EQ((std::vector<int32_t>{box[1].x1, box[1].y1, box[1].x2, box[1].y2}),
              (std::vector<int32_t>{kLeft, boxBottom, kRight, boxBottom}));
    EXPECT_EQ((std::vector<int32_t>{box[2].x1, box[2].y2, box[3].x1, box[3].y2}),
              (std::vector<int32_t>{kLeft, boxBottom, kRight, boxBottom}));
    EXPECT_EQ(box.size(), 4u);  // no rules asked for
    // Report style: fixed-width font, 20-twip pen, margins of 720 twips that stay.
    EXPECT_EQ(group->font, QStringLiteral("Courier New"));
    EXPECT_EQ(box[0].drawWidth, 20);
    EXPECT_EQ(p.PageMarginLeft(), 720);
    EXPECT_EQ(p.PageMarginRight(), 720);
    EXPECT_EQ(p.PageMarginTop(), 720);
    EXPECT_EQ(p.PageMarginBottom(), 720);
}

TEST_F(ReportLayoutTest, HeaderVariants)
{
    struct Case {
        const char* name;
        bool showPage, showBox, underLine;
        int32_t namesY;     ///< top of the column names, in lines below 720
        int32_t bodyExtra;  ///< the body's top: 720 + namesY lines + this
        bool pageLine;
    };
    const int32_t h = H;
    // Without the page line the names move up two lines. Without the box the body starts 250 twips
    // below the names' top. With the names under the box it starts at 720 + 3H + 500.
    const Case cases[] = {
        {"no page line", false, true, false, 2, h + 500, false},
        {"no box", true, false, false, 4, 250, true},
        {"names under the box", true, true, true, 4, -h + 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty definition, so the columns of the previous case do not
        // add up.
        report().ResetReport();
        Preview p;
        p.setShowPage(c.showPage);
        p.setShowBoxHeader(c.showBox);
        p.setShowColumnNameUnderLine(c.underLine);
        groupedReport(p);
        p.EndReport();
        const std::vector<SeenRecord> t = texts(0);
        const SeenRecord* group = find(t, QStringLiteral("Group"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->y, 720 + c.namesY * H);
        EXPECT_EQ(find(t, QStringLiteral("Page 1")) != nullptr, c.pageLine);
        const SeenRecord* first = find(t, left("A", 9) + left("1", 10));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->y, 720 + c.namesY * H + c.bodyExtra);
        // Four box lines with the box and none without it, because no rules were asked for.
        EXPECT_EQ(lines(0).size(), c.showBox ? 4u : 0u);
    }
}

TEST_F(ReportLayoutTest, HeaderTextAndTitle)
{
    Preview p;
    p.setShowDate(false);
    p.setReportHeader(QStringLiteral("  Acme Ltd  "));
    p.setReportTitle(QStringLiteral("Quarterly sales "));
    groupedReport(p);
    p.EndReport();
    const std::vector<SeenRecord> t = texts(0);
    // The header text is trimmed of its blanks and printed bold at the top-left corner, in place
    // of the date that is turned off.
    const SeenRecord* header = find(t, QStringLiteral("Acme Ltd"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->x, kLeft);
    EXPECT_EQ(header->y, 720);
    EXPECT_TRUE(header->bold);
    const SeenRecord* title = find(t, QStringLiteral("Quarterly sales"));
    ASSERT_NE(title, nullptr);
    // Centred on half the inside right edge by the width of the untrimmed title in the
    // report's own size, printed in 14 points bold.
    const int32_t w = width(QStringLiteral("Quarterly sales "));
    EXPECT_EQ(title->x, int32_t(std::nearbyint((kRight - w) / 2.0)));
    EXPECT_EQ(title->y, 720 + 2 * H);
    EXPECT_EQ(title->size, 14.0f);
    EXPECT_TRUE(title->bold);
    // The 14-point title pushes the page line down by the difference between the two line heights.
    // The report keeps its own size of 13 after the title.
    EXPECT_EQ(find(t, QStringLiteral("Page 1"))->y, 720 + 4 * H + height(14) - H);
    EXPECT_EQ(p.FontSize(), 13.0f);
}

TEST_F(ReportLayoutTest, TitleIsCentredOnHalfTheInsideRightEdge)
{
    Preview p;
    p.setFontSize(14);
    p.setReportTitle(QStringLiteral("Centred"));
    groupedReport(p);
    p.EndReport();
    const auto page = texts(0);  // the records found point into it
    const SeenRecord* title = find(page, QStringLiteral("Centred"));
    ASSERT_NE(title, nullptr);
    const int32_t w = width(QStringLiteral("Centred"), 14, true);
    // The centre is kRight / 2 = 5593, not the middle between both margins, (720 + 11186) / 2 =
    // 5953. One twip of rounding is allowed.
    EXPECT_LE(std::abs(title->x + w / 2 - kRight / 2), 1);
}

TEST_F(ReportLayoutTest, CellsAlignAndFormatTheirValues)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("L"));
    // Widths: L, R and C are each 1 + 4 = 5.
    p.ReportAddColumn(QStringLiteral("R"), QString(), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("C"), QString(), prString, true, prCenter);
    p.ReportAddColumn(QStringLiteral("Money"), QStringLiteral("#,##0.00"), prNumeric, true, prRight);
    p.ReportAddData({QStringLiteral("ab"), 42, QStringLiteral("mid"), 1234.5});
    p.EndReport();
    // Widths 5, 5, 5 and 10 (the formatted amount and its spacing); centring puts "mid" in
    // (5 + 3) / 2 = 4 positions from the right.
    EXPECT_EQ(body(0), QStringList{left("ab", 5) + right("42", 5) + left(" mid", 5) + right("1,234.50", 10)});
    const std::vector<SeenRecord> t = texts(0);
    EXPECT_NE(find(t, QStringLiteral("    R")), nullptr);      // right-aligned names
    EXPECT_NE(find(t, QStringLiteral("  C")), nullptr);        // centred: 3 positions
    // Money is right-aligned in its width of 10: five blanks, then its five letters.
    EXPECT_NE(find(t, QStringLiteral("     Money")), nullptr);
}

TEST_F(ReportLayoutTest, ResultsCountAverageAndFormats)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Qty"), QString(), prNumeric);
    p.ReportAddColumn(QStringLiteral("Price"), QStringLiteral("0.0"), prNumeric);
    p.ReportAddColumn(QStringLiteral("Rate"), QString(), prNumeric);
    // Widths: Qty 3 + 4 = 7, Price 5 + 4 = 9, Rate 4 + 4 = 8.
    p.ReportAddData({QStringLiteral("A"), 1, 1.0, 2});
    p.ReportAddData({QStringLiteral("A"), 2, 2.0, 3});
    p.ReportAddCalculation(2, 1, prCount);
    p.ReportAddCalculation(3, 1, prAverage);
    p.ReportAddCalculation(4, 1, prAverage);
    p.EndReport();
    const QStringList b = body(0);
    ASSERT_EQ(b.size(), 4);
    // The count prints as a bare "2". The average of Price, (1 + 2) / 2, takes the column format
    // "0.0". The unformatted Rate averages (2 + 3) / 2 to "2.50".
    EXPECT_EQ(b[2], blank(9) + left("2", 7) + left("1.5", 9) + left("2.50", 8));
}

TEST_F(ReportLayoutTest, CountOfATextColumnCountsItsValues)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Note"));
    p.ReportAddColumn(QStringLiteral("Qty"), QString(), prNumeric);
    p.ReportAddData({QStringLiteral("A"), QStringLiteral("x"), 1});
    // Here Note is only blanks and Qty is not a number, so neither value counts.
    p.ReportAddData({QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("n/a")});
    p.ReportAddData({QStringLiteral("A"), QStringLiteral("y"), 3});
    p.ReportAddData({QStringLiteral("B"), QStringLiteral("z"), 4});
    p.ReportAddCalculation(2, 1, prCount);
    p.ReportAddCalculation(3, 1, prCount);  // a numeric column counts its numbers
    p.EndReport();
    const QStringList b = body(0);
    ASSERT_EQ(b.size(), 8);
    // Body lines: A, A, A, result, empty, B, result, empty. Group A counts 2 notes and 2 numbers,
    // and B counts 1 of each.
    EXPECT_EQ(b[3], blank(9) + left("2", 8) + left("2", 7));
    EXPECT_EQ(b[6], blank(9) + left("1", 8) + left("1", 7));
}

TEST_F(ReportLayoutTest, MaximumAndMinimumStartFromTheGroupsFirstNumber)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("High"), QString(), prNumeric);
    p.ReportAddColumn(QStringLiteral("Low"), QString(), prNumeric);
    p.ReportAddData({QStringLiteral("A"), -5, QStringLiteral("n/a")});
    p.ReportAddData({QStringLiteral("A"), -2, QStringLiteral("none")});
    p.ReportAddData({QStringLiteral("B"), 7, 3});
    p.ReportAddCalculation(2, 1, prMax);
    p.ReportAddCalculation(3, 1, prMin);
    p.EndReport();
    const QStringList b = body(0);
    ASSERT_EQ(b.size(), 7);
    // The maximum of −5 and −2 is −2.00, not a starting 0. With no number in the group, Low's cell
    // stays empty, and B gets 7.00 and 3.00.
    EXPECT_EQ(b[2], blank(9) + left("-2.00", 8) + left("", 7));  // no number: an empty cell
    EXPECT_EQ(b[5], blank(9) + left("7.00", 8) + left("3.00", 7));
}

TEST_F(ReportLayoutTest, EveryGroupKeepsItsOwnResult)
{
    Preview p;
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
    // Not sorted: the value A comes back after B, and the first group's value is empty.
    p.ReportAddData({QStringLiteral(""), 10});
    p.ReportAddData({QStringLiteral("A"), 1});
    p.ReportAddData({QStringLiteral("B"), 2});
    p.ReportAddData({QStringLiteral("A"), 4});
    p.ReportAddCalculation(2, 1, prSum);
    p.EndReport();
    // Unsorted rows form a new group each time the value changes: "", A, B, A. Each group gets its
    // own sum, the empty value included.
    QStringList results;
    for (const QString& line : body(0))
        if (line.trimmed().endsWith(QStringLiteral(".00")))
            results << line.trimmed();
    EXPECT_EQ(results, (QStringList{"10.00", "1.00", "2.00", "4.00"}));
}

TEST_F(ReportLayoutTest, GroupOfOneRowAtTheEndGetsItsOwnFinalLine)
{
    Preview p;
    groupedReport(p);
    p.EndReport();
    const QStringList b = body(0);
    ASSERT_EQ(b.size(), 7);
    // The last group has a single row and still gets its result line and the empty line.
    EXPECT_EQ(b[4], left("B", 9) + left("5", 10));
    EXPECT_EQ(b[5], blank(9) + left("5.00", 10));
    EXPECT_EQ(b[6], QString());
}

TEST_F(ReportLayoutTest, HiddenColumnsTakeNoRoom)
{
    Preview p;
    p.setReportVerticalLines(true);
    p.ReportAddColumn(QStringLiteral("One"));
    p.ReportAddColumn(QStringLiteral("Secret"), QString(), prString, false);
    p.ReportAddColumn(QStringLiteral("Three"));
    p.ReportAddData({QStringLiteral("a"), QStringLiteral("hidden"), QStringLiteral("c")});
    p.EndReport();
    // The hidden column takes no width and prints no name. One is 3 + 4 = 7, and Three starts
    // after 7 + 2 = 9 letters.
    EXPECT_EQ(body(0), QStringList{left("a", 7) + left("c", 9)});
    const std::vector<SeenRecord> t = texts(0);
    EXPECT_EQ(find(t, QStringLiteral("Secret")), nullptr);
    EXPECT_EQ(find(t, QStringLiteral("Three"))->x, kLeft + letters(9));
    // Vertical lines at the left edge, between the two columns and after the last one.
    const int32_t boxBottom = 720 + 5 * H + 250;
    std::vector<int32_t> columnLines;
    // The condition r.y1 > boxBottom drops the box's sides. Each column rule runs from bodyTop +
    // 10 for one line height, and the last one lies after Three's 9 + 2 = 11 letters.
    for (const SeenRecord& r : lines(0))
        if (r.x1 == r.x2 && r.y1 > boxBottom) {
            columnLines.push_back(r.x1);
            EXPECT_EQ(r.y1, bodyTop() + 10);
            EXPECT_EQ(r.y2, bodyTop() + H + 10);
        }
    EXPECT_EQ(columnLines, (std::vector<int32_t>{kLeft, kLeft + letters(9), kLeft + letters(9) + letters(11)}));
}

TEST_F(ReportLayoutTest, HorizontalRulesLieFiveTwipsBelowTheTopOfEachLine)
{
    Preview p;
    p.setReportHorizontalLines(true);
    groupedReport(p);
    p.EndReport();
    const int32_t y = bodyTop();
    // Rule length: Group 9 + 2 plus Amount 10 + 2.
    const int32_t w = letters(11) + letters(12);
    std::vector<std::vector<int32_t>> seen;
    for (const SeenRecord& r : rulesBelow(0, 720 + 5 * H + 250))
        seen.push_back({r.x1, r.y1, r.x2});
    // Lines: A, A, result, empty, B, result, empty; then the closing rule.
    const std::vector<std::vector<int32_t>> expected{
        {kLeft, y + 5, kLeft + w},         {kLeft, y + H + 5, kLeft + w},     {kLeft, y + 2 * H + 5, kLeft + w},
        {kLeft, y + 4 * H + 5, kLeft + w}, {kLeft, y + 5 * H + 5, kLeft + w}, {kLeft, y + 7 * H + 5, kLeft + w},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ReportLayoutTest, ColumnWithItsFormatsLengthGetsALongerRule)
{
    Preview p;
    p.setReportHorizontalLines(true);
    p.setShowBoxHeader(false);
    p.ReportAddColumn(QStringLiteral("N"), QStringLiteral("#,##0.00"), prNumeric);  // width 8 = format
    p.ReportAddData({1});
    p.EndReport();
    const std::vector<SeenRecord> rules = rulesBelow(0, 0);
    ASSERT_EQ(rules.size(), 2u);
    // The width of 8 comes from "#,##0.00". The rule is one letter longer than the cell and its
    // two blanks, 8 + 2 + 1.
    EXPECT_EQ(rules[0].x2 - rules[0].x1, letters(8 + 2 + 1));
}

TEST_F(ReportLayoutTest, LastRowNeverBreaksAPage)
{
    // A footer band that leaves room for the header and exactly two body lines.
    const int32_t footer = 16838 - 720 - (bodyTop() + 3 * H);
    {
        Preview p;
        p.setPageFooterDepth(footer);
        p.ReportAddColumn(QStringLiteral("Name"));
        for (const char* v : {"one", "two", "three"})
            p.ReportAddData({QString::fromLatin1(v)});
        p.EndReport();
        EXPECT_EQ(p.TotalPages(), 2);
        // The third row goes to page 2. Page 1 keeps its two rows, each in the width 4 + 4 = 8.
        EXPECT_EQ(body(0), (QStringList{left("one", 8), left("two", 8)}));
        EXPECT_EQ(body(1), QStringList{left("three", 8)});
        // The next page starts one line below the box.
        EXPECT_EQ(texts(1).back().y, 720 + 5 * H + 250 + H);
    }
    report().ResetReport();
    {
        Preview p;
        p.setPageFooterDepth(footer);
        groupedReport(p);
        p.EndReport();
        // A, A, result, empty, B, result, empty: the lines of the last row run past the bottom.
        EXPECT_EQ(p.TotalPages(), 2);
        // The two A rows fill page 1. The result, empty, B, result and empty lines all go to page
        // 2, and the last of them lies below the inside bottom.
        EXPECT_EQ(body(0).size(), 2);
        EXPECT_EQ(body(1).size(), 5);
        EXPECT_GT(texts(1).back().y, p.PageInsideBottom());
    }
}

TEST_F(ReportLayoutTest, PageNumberNamesTheSectionWhenColumnsNeedSeveral)
{
    Preview p;
    // Widths become the name's length plus 16: Group 21, Item 20, Amount 22, Item2 21. Each cell
    // is followed by 8 blanks, so Group and Item fill the first section.
    p.setReportColumnSpace(4);  // 4 columns: two per section
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Item"));
    p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
    p.ReportAddColumn(QStringLiteral("Item2"));
    p.ReportAddData({QStringLiteral("G"), QStringLiteral("I1"), 5, QStringLiteral("I1")});
    p.EndReport();
    ASSERT_EQ(p.TotalPages(), 2);
    EXPECT_NE(find(texts(0), QStringLiteral("Page 1, Section 1/2")), nullptr);
    EXPECT_NE(find(texts(1), QStringLiteral("Page 2, Section 2/2")), nullptr);
    EXPECT_NE(find(texts(0), QStringLiteral("Item")), nullptr);
    EXPECT_EQ(find(texts(0), QStringLiteral("Amount")), nullptr);
    EXPECT_NE(find(texts(1), QStringLiteral("Amount")), nullptr);
    EXPECT_EQ(find(texts(1), QStringLiteral("Amount"))->x, kLeft);
    // Widths: each name's length and 4 x 4; the cells are followed by 2 x 4 blanks.
    EXPECT_EQ(body(1), QStringList{ReportText::FitLeft(QStringLiteral("5"), 22) + QString(8, u' ')
                                   + ReportText::FitLeft(QStringLiteral("I1"), 21) + QString(8, u' ')});
}

// The words of the page number come from the language tables: every language has its own
// word for the section.
TEST_F(ReportLayoutTest, TheSectionWordIsInTheCurrentLanguage)
{
    for (const ResourceStrings::Language& language : ResourceStrings::languages()) {
        SCOPED_TRACE(language.fileName.toStdString());
        // The page word and the section word are read from the language's table at base + 5 and
        // base + 75. Both are trimmed before being compared.
        const std::optional<QString> pageWord = ResourceStrings::load(int64_t(language.base) + 5);
        const std::optional<QString> sectionWord = ResourceStrings::load(int64_t(language.base) + 75);
        ASSERT_TRUE(pageWord.has_value());
        ASSERT_TRUE(sectionWord.has_value()) << "no section word";
        Preview p;
        p.SetLanguage(language.base);
        p.setReportColumnSpace(4);  // 4 columns: two per section
        p.ReportAddColumn(QStringLiteral("Group"));
        p.ReportAddColumn(QStringLiteral("Item"));
        p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
        p.ReportAddColumn(QStringLiteral("Item2"));
        p.ReportAddData({QStringLiteral("G"), QStringLiteral("I1"), 5, QStringLiteral("I1")});
        p.EndReport();
        ASSERT_EQ(p.TotalPages(), 2);
        const QString second = QStringLiteral("%1 2, %2 2/2").arg(pageWord->trimmed(), sectionWord->trimmed());
        const auto page = texts(1);
        EXPECT_NE(find(page, second), nullptr) << second.toStdString();
        // Sets English back, so the next language or test does not start with this one.
        p.SetLanguage(prEnglish);
    }
}

TEST_F(ReportLayoutTest, FurtherSectionsRepeatTheLinesOfEachSectionOnePage)
{
    Preview p;
    p.setReportColumnSpace(4);
    p.setReportHorizontalLines(true);
    p.setReportVerticalLines(true);
    p.ReportAddColumn(QStringLiteral("Group"));
    p.ReportAddColumn(QStringLiteral("Item"));
    p.ReportAddColumn(QStringLiteral("Amount"), QString(), prNumeric);
    p.ReportAddColumn(QStringLiteral("Item2"));
    const int rows = 130;
    for (int i = 1; i <= rows; ++i) {
        const QString item = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
        // (i − 1) / 7 puts rows 1–7 in G00 and rows 127–130 in G18, 19 groups in all.
        p.ReportAddData({QStringLiteral("G%1").arg((i - 1) / 7, 2, 10, QLatin1Char('0')), item, i, item});
    }
    // The sort is added after the data and still orders the rows. The test expects rows with equal
    // Group to keep their order, I001 to I130.
    p.ReportAddSort(1);
    p.ReportAddCalculation(3, 1, prSum);
    p.EndReport();

    const int32_t pages = p.TotalPages();
    ASSERT_GE(pages, 6);
    ASSERT_EQ(pages % 2, 0);
    QStringList itemsOne, itemsTwo;
    for (int32_t page = 0; page < pages; page += 2) {
        SCOPED_TRACE(page);
        EXPECT_NE(find(texts(page), QStringLiteral("Page %1, Section 1/2").arg(page + 1)), nullptr);
        EXPECT_NE(find(texts(page + 1), QStringLiteral("Page %1, Section 2/2").arg(page + 2)), nullptr);
        const QStringList one = body(page);
        const QStringList two = body(page + 1);
        ASSERT_EQ(one.size(), two.size());
        for (qsizetype i = 0; i < one.size(); ++i) {
            const QString a = one[i].simplified();
            const QString b = two[i].simplified();
            if (a.startsWith(u'G')) {  // a data row: the same item in both sections
                // simplified() folds the blanks between cells, so the second word is the item in
                // both sections: "G00 I001" in section 1 and "1 I001" in section 2.
                itemsOne << a.section(u' ', 1, 1);
                itemsTwo << b.section(u' ', 1, 1);
            } else {
                // A result line: empty in section 1, the group's sum under Amount in section 2;
                // or the empty line after it.
                EXPECT_EQ(a, QString());
                if (i > 0 && one[i - 1].simplified().startsWith(u'G')) {
                    EXPECT_TRUE(b.endsWith(QStringLiteral(".00"))) << b.toStdString();
                }
            }
        }
    }
    QStringList all;
    for (int i = 1; i <= rows; ++i)
        all << QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(itemsOne, all);
    EXPECT_EQ(itemsTwo, all);

    // The sums of each group, in order, in section 2.
    QStringList sums;
    for (int32_t page = 1; page < pages; page += 2)
        for (const QString& line : body(page))
            if (line.simplified().endsWith(QStringLiteral(".00")))
                sums << line.simplified();
    QStringList expected;
    // Each group's sum is taken over its seven rows, capped at the last row: G00 gives 1 + … + 7 =
    // 28, and G18 gives 127 + 128 + 129 + 130 = 514.
    for (int g = 0; g * 7 < rows; ++g) {
        int sum = 0;
        for (int i = g * 7 + 1; i <= std::min(rows, g * 7 + 7); ++i)
            sum += i;
        expected << QStringLiteral("%1.00").arg(sum);
    }
    EXPECT_EQ(sums, expected);
}

TEST_F(ReportLayoutTest, SectionWordComesFromTheInterfaceTexts)
{
    Preview p;
    p.SetLanguage(prGerman);
    // A is 1 + 4 × 30 = 121 letters wide, so each column needs a section of its own.
    p.setReportColumnSpace(30);  // one column per section
    p.ReportAddColumn(QStringLiteral("A"));
    p.ReportAddColumn(QStringLiteral("B"));
    p.ReportAddData({1, 2});
    p.EndReport();
    // Sets English back before the checks, so later tests do not print German.
    p.SetLanguage(prEnglish);
    EXPECT_EQ(p.TotalPages(), 2);
    bool found = false;
    for (const SeenRecord& r : texts(1))
        found = found || r.text.startsWith(QStringLiteral("Seite 2, "));
    EXPECT_TRUE(found);
}

TEST_F(ReportLayoutTest, ColumnWiderThanThePageFormsASectionOfItsOwn)
{
    Preview p;
    // A name of 80 letters gives a width of 84, wider than the page. The column forms the first
    // section alone, and Next, 4 + 4 = 8 letters wide, moves to the second.
    p.ReportAddColumn(QString(80, u'x'));
    p.ReportAddColumn(QStringLiteral("Next"));
    p.ReportAddData({QStringLiteral("wide"), QStringLiteral("n")});
    p.EndReport();
    ASSERT_EQ(p.TotalPages(), 2);
    EXPECT_EQ(body(0), QStringList{left("wide", 84)});
    EXPECT_EQ(body(1), QStringList{left("n", 8)});
}
