// Cutting a QTextDocument laid out in twips into pages, and drawing the pages.
#include "support/TestSupport.h"

#include "fonts/FontCatalog.h"
#include "rendering/TextDocumentPages.h"
#include "fonts/TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace quireline;

namespace {

// Page heights in the tests are multiples of this, so 10 * kLine holds exactly ten one-line
// paragraphs and 10 * kLine - 1 only nine.
constexpr double kLine = 276;  // a line of Times New Roman at 12 points (Liberation Serif), in twips

/// A paint device that keeps the texts drawn on it and where (in device units) they went.
class TextRecorder : public QPaintDevice {
public:
    // One record per drawTextItem call; the point is mapped through the painter's transform, so an
    // offset given to drawPage shows in it.
    struct Text {
        QPointF at;
        QString text;
    };
    std::vector<Text> texts;

    // The engine member is mutable because this const override has to hand out a non-const engine.
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList words() const
    {
        QStringList out;
        for (const Text& t : texts)
            out << t.text;
        return out;
    }

protected:
    // At 1440 dots per inch one device unit is one twip, so recorded positions compare directly
    // with document coordinates; the surface is a large fixed square and any other metric is 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1 << 16;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With every feature claimed and begin and end succeeding, the painter draws straight to
        // this engine; only text is kept, while pixmaps, polygons and state changes are dropped.
        explicit Engine(TextRecorder& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // state holds the painter's current state, so the point lands in device units after
            // any translation or scale the painter has.
            owner_.texts.push_back({state->transform().map(p), item.text()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& owner_;
    };
    // Bound to the recorder itself, so the engine lives and dies with it and writes into its
    // texts.
    mutable Engine engine_{*this};
};

class TextDocumentPagesTest : public ::testing::Test {
protected:
    // Runs once before the suite so twipsFont resolves face names to the registered metric fonts.
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }

    // A zero document margin puts the first line at the very top, which the line-count arithmetic
    // of the tests relies on.
    TextDocumentPagesTest()
    {
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        cursor = QTextCursor(&document);
    }

    /// Appends a paragraph; `lines` lines of it are made with line separators.
    QTextBlock paragraph(const QString& text, int lines = 1, QTextBlockFormat format = QTextBlockFormat())
    {
        // Lines after the first get the text plus their index, so paragraph("Kept", 5) makes
        // "Kept", then "Kept1" to "Kept4" in one block, each findable on its own.
        QString content = text;
        for (int i = 1; i < lines; ++i)
            content += QChar::LineSeparator + text + QString::number(i);
        // A new document already holds one empty block; the first paragraph takes it over instead
        // of leaving it empty in front.
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        first = false;
        QTextCharFormat f;
        f.setFont(font);
        cursor.insertText(content, f);
        return cursor.block();
    }
    /// `count` one-line paragraphs "L0", "L1", ...
    void lines(int count)
    {
        for (int i = 0; i < count; ++i)
            paragraph(QStringLiteral("L%1").arg(i));
    }
    // Finds the first occurrence, so texts repeated by later lines() calls resolve to their
    // earliest copy, and a prefix such as "L1" resolves to L1 itself, which comes before L10.
    int positionOf(const QString& text) const { return document.find(text).selectionStart(); }

    QFont font = FontCatalog::twipsFont(FontSpec{QStringLiteral("Times New Roman"), 12});
    QTextDocument document;
    QTextCursor cursor;
    bool first = true;
};

} // namespace

TEST_F(TextDocumentPagesTest, PagesTakeTheLinesThatFit)
{
    lines(30);
    TextDocumentPages pages(document, 9000);
    // Thirty lines at ten a page: pages start at L0, L10 and L20.
    EXPECT_EQ(pages.paginate(10 * kLine), 3);
    EXPECT_EQ(pages.pageStarts(), (std::vector<int>{0, positionOf("L10"), positionOf("L20")}));
    // formatPage returns where the page after one starting at the given position begins; started
    // inside L2, the whole of L2 still counts, so ten lines run to L11.
    EXPECT_EQ(pages.formatPage(0, 10 * kLine), positionOf("L10"));
    EXPECT_EQ(pages.formatPage(positionOf("L5"), 10 * kLine), positionOf("L15"));
    EXPECT_EQ(pages.formatPage(positionOf("L2") + 1, 10 * kLine), positionOf("L12"));  // from inside a line
    EXPECT_EQ(pages.formatPage(positionOf("L20"), 10 * kLine), pages.endPosition());
    // The end is one before characterCount, which also counts the document's final paragraph
    // separator.
    EXPECT_EQ(pages.endPosition(), document.characterCount() - 1);
    EXPECT_EQ(pages.pageOf(positionOf("L15")), 1);
    EXPECT_EQ(pages.pageOf(positionOf("L29")), 2);
    // A hair less room: one line fewer a page.
    EXPECT_EQ(pages.paginate(10 * kLine - 1), 4);
    // Nine lines a page gives starts at L0, L9, L18 and L27: four pages.
    EXPECT_EQ(pages.pageStarts()[1], positionOf("L9"));
}

TEST_F(TextDocumentPagesTest, AnEmptyDocumentIsOnePage)
{
    TextDocumentPages pages(document, 9000);
    // Even with no text one page is counted; it starts at 0 and formatPage from 0 returns the end,
    // also 0.
    EXPECT_EQ(pages.paginate(1000), 1);
    EXPECT_EQ(pages.formatPage(0, 1000), 0);
    EXPECT_EQ(pages.endPosition(), 0);
}

TEST_F(TextDocumentPagesTest, APageBreakBeforeStartsAPage)
{
    lines(3);
    QTextBlockFormat breaking;
    breaking.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    paragraph(QStringLiteral("Broken"), 1, breaking);
    lines(2);
    TextDocumentPages pages(document, 9000);
    // The four paragraphs before the last two would fit on one page; the break alone makes the
    // second.
    EXPECT_EQ(pages.paginate(10 * kLine), 2);
    EXPECT_EQ(pages.pageStarts()[1], positionOf("Broken"));
}

TEST_F(TextDocumentPagesTest, AnEmptyLastParagraphAfterAPageBreakHasAPageOfItsOwn)
{
    lines(3);
    QTextBlockFormat breaking;
    breaking.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    paragraph(QString(), 1, breaking);
    TextDocumentPages pages(document, 9000);
    EXPECT_EQ(pages.paginate(10 * kLine), 2);
    // The empty paragraph sits at the document's last position, so the second page starts at the
    // end itself.
    EXPECT_EQ(pages.pageStarts(), (std::vector<int>{0, pages.endPosition()}));
    // Cut by a function of its own, as the laid-out pages cut them: each page is asked for.
    std::vector<int> asked;
    // This overload is called with each page index and its start and returns where the next page
    // starts.
    EXPECT_EQ(pages.paginate([&](int page, int start) {
        asked.push_back(page);
        return pages.formatPage(start, 10 * kLine);
    }),
              2);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

TEST_F(TextDocumentPagesTest, ParagraphsKeptTogether)
{
    lines(8);
    QTextBlockFormat kept;
    kept.setProperty(TextDocumentPages::KeepTogetherProperty, true);
    paragraph(QStringLiteral("Kept"), 5, kept);
    paragraph(QStringLiteral("Free"), 5);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    ASSERT_EQ(pages.pageCount(), 2);
    // Since the kept paragraph cannot stay whole on page 1, all five of its lines move and page 2
    // starts at its first line.
    EXPECT_EQ(pages.pageStarts()[1], positionOf("Kept"));  // 2 of its lines would have fitted

    // Taller than a page, it is cut all the same.
    QTextDocument tall;
    tall.setDefaultFont(font);
    tall.setDocumentMargin(0);
    QTextCursor c(&tall);
    c.setBlockFormat(kept);
    QString text = QStringLiteral("x");
    for (int i = 0; i < 24; ++i)
        text += QChar::LineSeparator + QStringLiteral("x");
    c.insertText(text);
    TextDocumentPages tallPages(tall, 9000);
    // Twenty-five lines in one kept paragraph: ten, ten and five.
    EXPECT_EQ(tallPages.paginate(10 * kLine), 3);
}

TEST_F(TextDocumentPagesTest, WidowAndOrphanControl)
{
    QTextBlockFormat controlled;
    controlled.setProperty(TextDocumentPages::WidowControlProperty, true);
    // One line would stay alone at the bottom: the paragraph moves.
    lines(9);
    // L0 to L8 take nine lines, so only the line "Orphan" itself would fit on page 1.
    paragraph(QStringLiteral("Orphan"), 5, controlled);
    // One line would go alone to the next page: another goes with it.
    lines(1);
    // Its lines are Widow, then Widow1 to Widow4; the two carried over begin at Widow3.
    paragraph(QStringLiteral("Widow"), 5, controlled);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    ASSERT_GE(pages.pageCount(), 3);
    EXPECT_EQ(pages.pageStarts()[1], positionOf("Orphan"));
    // Page 2 would hold the 5 lines of "Orphan", 1 line and 4 lines of "Widow": 2 go on.
    EXPECT_EQ(pages.pageStarts()[2], positionOf("Widow3"));

    // Without control the same paragraphs are cut where the page is full.
    QTextDocument plain;
    plain.setDocumentMargin(0);
    QTextCursor c(&plain);
    QTextCharFormat f;
    f.setFont(font);
    // Copies only the text of each block into an unformatted document, so none of the control
    // properties carry over; the line separators inside each text come along.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin())
            c.insertBlock();
        c.insertText(b.text(), f);
    }
    TextDocumentPages plainPages(plain, 9000);
    plainPages.paginate(10 * kLine);
    // Cut plainly, page 1 holds L0 to L8 and the paragraph's first line, so page 2 begins at its
    // second line.
    EXPECT_EQ(plainPages.pageStarts()[1], plain.find(QStringLiteral("Orphan1")).selectionStart());
}

TEST_F(TextDocumentPagesTest, AParagraphKeptWithTheNext)
{
    lines(7);
    QTextBlockFormat heading;
    heading.setProperty(TextDocumentPages::KeepWithNextProperty, true);
    paragraph(QStringLiteral("Chapter"), 1, heading);
    paragraph(QStringLiteral("Subtitle"), 1, heading);
    QTextBlockFormat controlled;
    controlled.setProperty(TextDocumentPages::WidowControlProperty, true);
    // Seven lines, the two headings and the body's first line fill the page exactly, leaving that
    // line alone at the bottom.
    paragraph(QStringLiteral("Body"), 4, controlled);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    // The body's first line does not stay alone, and both headings go with it.
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.pageStarts()[1], positionOf("Chapter"));
}

TEST_F(TextDocumentPagesTest, SpaceBeforeIsKeptOnlyAtTheTopOfTheDocument)
{
    QTextBlockFormat spaced;
    spaced.setTopMargin(200);
    for (int i = 0; i < 12; ++i)
        paragraph(QStringLiteral("S%1").arg(i), 1, spaced);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    // The first page starts with the first paragraph's space: 5 lines (4 x 476 + 276 + 200);
    // the next page starts at its first line: 6 lines (5 x 476 + 276).
    ASSERT_GE(pages.pageCount(), 3);
    // Pages therefore hold S0 to S4 and S5 to S10, and S11 opens the third.
    EXPECT_EQ(pages.pageStarts()[1], positionOf("S5"));
    EXPECT_EQ(pages.pageStarts()[2], positionOf("S11"));
}

TEST_F(TextDocumentPagesTest, ALineTallerThanAPageHasAPageOfItsOwn)
{
    lines(2);
    QTextImageFormat tall;
    tall.setWidth(1000);
    // The height is set in the format alone, twice the page's ten lines.
    tall.setHeight(20 * kLine);
    tall.setName(QStringLiteral("missing"));
    cursor.insertBlock();
    cursor.insertImage(tall);
    lines(2);
    TextDocumentPages pages(document, 9000);
    EXPECT_EQ(pages.paginate(10 * kLine), 3);
    // "L1" and its block separator are three characters, so this is the first position of the next
    // block, the one holding the picture.
    EXPECT_EQ(pages.pageStarts()[1], positionOf("L1") + 3);  // the picture's paragraph
}

TEST_F(TextDocumentPagesTest, TableRowsBreakBetweenLinesUnlessKept)
{
    lines(4);
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    // Border, padding and spacing are zero so a row is no taller than its lines.
    QTextTable* table = cursor.insertTable(2, 2, format);
    const auto fill = [&](int row, int column, const QString& text, int count) {
        QTextCursor c = table->cellAt(row, column).firstCursorPosition();
        QString content = text;
        for (int i = 1; i < count; ++i)
            content += QChar::LineSeparator + text + QString::number(i);
        QTextCharFormat f;
        f.setFont(font);
        c.insertText(content, f);
    };
    fill(0, 0, QStringLiteral("Short"), 1);
    fill(0, 1, QStringLiteral("Tall"), 9);
    fill(1, 0, QStringLiteral("Next"), 1);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    ASSERT_GE(pages.pageCount(), 2);
    // 4 lines, then 6 of the row's 9 fit.
    EXPECT_EQ(pages.pageStarts()[1], table->cellAt(0, 1).firstPosition() + 6 * 6 - 1);

    QTextTableCellFormat kept = table->cellAt(0, 0).format().toTableCellFormat();
    kept.setProperty(TextDocumentPages::KeepRowTogetherProperty, true);
    table->cellAt(0, 0).setFormat(kept);
    // The layout is redone after the cell format changes, and paginating again moves the whole row
    // to page 2.
    pages.relayout();
    pages.paginate(10 * kLine);
    EXPECT_EQ(pages.pageStarts()[1], table->cellAt(0, 0).firstPosition());
}

TEST_F(TextDocumentPagesTest, ARowWithACellAlignedLowerIsCutIntoPagesThatAdvance)
{
    // The first cell's lines stand at the bottom of the row, below the second cell's: lines of
    // earlier characters come after lines of later ones. Pages still start at growing
    // positions, the last one reaches the end, and every line is drawn once.
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    QTextTable* table = cursor.insertTable(1, 2, format);
    QTextCharFormat f;
    f.setFont(font);
    QTextTableCellFormat bottom;
    bottom.setVerticalAlignment(QTextCharFormat::AlignBottom);
    table->cellAt(0, 0).setFormat(bottom);
    QString low = QStringLiteral("B0");
    for (int i = 1; i < 6; ++i)
        low += QChar::LineSeparator + QStringLiteral("B%1").arg(i);
    table->cellAt(0, 0).firstCursorPosition().insertText(low, f);
    QTextTableCellFormat padded;
    // The padding makes the row about twenty lines tall, so the bottom-aligned lines of the first
    // cell stand far below A0 and A1.
    padded.setBottomPadding(20 * kLine);
    table->cellAt(0, 1).setFormat(padded);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("A0") + QChar::LineSeparator + QStringLiteral("A1"), f);
    TextDocumentPages pages(document, 9000);
    // Three lines a page cut the row into several pages.
    const int count = pages.paginate(3 * kLine);
    const std::vector<int>& starts = pages.pageStarts();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GT(starts[size_t(i)], starts[size_t(i - 1)]);
        }
        // Only the first page may start at the end, as an empty document does; later pages start
        // strictly before it.
        EXPECT_LT(starts[size_t(i)], pages.endPosition() + (i == 0 ? 1 : 0));
        // Each page formatted from its start has to end where the next one begins, and the last
        // one at the end.
        EXPECT_EQ(pages.formatPage(starts[size_t(i)], 3 * kLine),
                  i + 1 < count ? starts[size_t(i + 1)] : pages.endPosition());
    }
    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        for (int i = 0; i < count; ++i)
            pages.drawPage(painter, i, QPointF());
    }
    QStringList drawn = recorder.words();
    drawn.sort();
    // Sorted, the drawn texts list each line exactly once, none missing and none repeated across
    // pages.
    EXPECT_EQ(drawn, QStringList({"A0", "A1", "B0", "B1", "B2", "B3", "B4", "B5"}));
}

TEST_F(TextDocumentPagesTest, AWiderPageTakesMoreText)
{
    paragraph(QStringLiteral("word ").repeated(400));
    TextDocumentPages pages(document, 3000);
    const int narrow = pages.paginate(5 * kLine);
    // Setting the width lays the document out again and drops the pages counted before.
    pages.setWidth(9000);
    EXPECT_EQ(pages.pageCount(), 0);  // a new layout has no pages yet
    const int wide = pages.paginate(5 * kLine);
    // At a third of the width each line holds fewer words, so the narrow layout needs more than
    // twice as many pages.
    EXPECT_GT(narrow, 2 * wide);
}

TEST_F(TextDocumentPagesTest, ARowOfCourierCharactersFillsItsWidth)
{
    // 78 characters of Courier New at 10 points are 78 x 120 twips in whole twips, which is
    // how the RTF writer counts them.
    const QFont courier = FontCatalog::twipsFont(FontSpec{QStringLiteral("Courier New"), 10});
    QTextCharFormat f;
    f.setFont(courier);
    cursor.insertText(QString(78, u'x'), f);
    cursor.insertBlock();
    cursor.insertText(QString(79, u'x'), f);
    // At 120 twips per character, the Courier New advance the metrics tests pin, 78 characters
    // fill 9360 twips exactly and the 79th has to wrap; lines are counted right after
    // construction, with no pagination.
    TextDocumentPages pages(document, 78 * 120);
    EXPECT_EQ(document.begin().layout()->lineCount(), 1);
    EXPECT_EQ(document.begin().next().layout()->lineCount(), 2);
}

TEST_F(TextDocumentPagesTest, LinesAreMeasuredAsTheLibraryMeasuresText)
{
    // The same fonts and the same advances as the rest of the library's text.
    const struct {
        FontSpec font;
        QString text;
    } cases[] = {
        {FontSpec{QStringLiteral("Arial"), 10}, QStringLiteral("The quick brown fox jumps over the lazy dog")},
        {FontSpec{QStringLiteral("Times New Roman"), 12, true}, QStringLiteral("Invoice 2024-03-01: 1,234.50 €")},
        {FontSpec{QStringLiteral("Courier New"), 9, false, true}, QStringLiteral("Müller & Söhne")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTextDocument d;
        QTextCursor cur(&d);
        QTextCharFormat f;
        f.setFont(FontCatalog::twipsFont(c.font));
        cur.insertText(c.text, f);
        TextDocumentPages pages(d, 30000);
        const QTextLine line = d.begin().layout()->lineAt(0);
        // The width has to come within half a twip of the library's advance, and the line height
        // rounded up within one twip of its line spacing.
        EXPECT_NEAR(line.naturalTextWidth(), TextMetrics::instance().advance(c.font, c.text), 0.5);
        EXPECT_NEAR(std::ceil(line.ascent() + line.descent() + line.leading()),
                    std::ceil(TextMetrics::instance().lineSpacing(c.font)), 1);
    }
}

TEST_F(TextDocumentPagesTest, APageDrawsItsOwnLinesWhereAsked)
{
    lines(30);
    TextDocumentPages pages(document, 9000);
    pages.paginate(10 * kLine);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            // The top left is given at (1440, 2000), in twips, since the recorder has 1440 dots
            // per inch.
            pages.drawPage(painter, page, QPointF(1440, 2000));
        }
        QStringList expected;
        for (int i = page * 10; i < page * 10 + 10; ++i)
            expected << QStringLiteral("L%1").arg(i);
        EXPECT_EQ(recorder.words(), expected);
        ASSERT_FALSE(recorder.texts.empty());
        // Each line on its baseline, the first at the top left given.
        const QFontMetricsF metrics(font);
        EXPECT_NEAR(recorder.texts.front().at.x(), 1440, 0.5);
        // The first baseline sits one ascent below the top, the tenth nine lines further down.
        EXPECT_NEAR(recorder.texts.front().at.y(), 2000 + metrics.ascent(), 1);
        EXPECT_NEAR(recorder.texts.back().at.y(), 2000 + 9 * kLine + metrics.ascent(), 1);
    }
    TextRecorder none;
    {
        QPainter painter(&none);
        // Page 3 is past the last of three pages and -1 is before the first; neither draws
        // anything.
        pages.drawPage(painter, 3, QPointF());
        pages.drawPage(painter, -1, QPointF());
    }
    EXPECT_TRUE(none.texts.empty());
}

TEST_F(TextDocumentPagesTest, DrawingARangeDrawsWhatFits)
{
    lines(12);
    TextDocumentPages pages(document, 9000);
    TextRecorder recorder;
    int next = 0;
    {
        QPainter painter(&recorder);
        // No pagination first: the range runs from L4 into a rectangle five lines tall.
        next = pages.drawRange(painter, positionOf("L4"), QRectF(0, 0, 9000, 5 * kLine));
    }
    // The value returned is where drawing should go on, the first line that did not fit.
    EXPECT_EQ(next, positionOf("L9"));
    EXPECT_EQ(recorder.words(), QStringList({"L4", "L5", "L6", "L7", "L8"}));
}

TEST_F(TextDocumentPagesTest, TheKeepGoingHookStopsTheLayoutAndThePages)
{
    lines(3000);
    TextDocumentPages whole(document, 9000);
    const int allPages = whole.paginate(10 * kLine);
    // 3000 lines at ten a page.
    ASSERT_EQ(allPages, 300);
    EXPECT_FALSE(whole.stopped());

    struct Case {
        const char* name;
        int answersYes;  // the hook says true this many times, then false
        bool stopped;
    };
    const Case cases[] = {{"never stopped", 1 << 30, false}, {"stopped in the layout", 5, true}};
    for (const Case& c : cases) {
        int asked = 0;
        // The hook counts its calls and says true only for the first answersYes of them.
        TextDocumentPages pages(document, 9000, [&] { return ++asked <= c.answersYes; });
        const int count = pages.paginate(10 * kLine);
        EXPECT_EQ(pages.stopped(), c.stopped) << c.name;
        // Either way it is consulted at least once; a false answer leaves fewer pages than the
        // whole and stopped() set.
        EXPECT_GT(asked, 0) << c.name;
        if (c.stopped)
            EXPECT_LT(count, allPages) << c.name;
        else
            EXPECT_EQ(count, allPages) << c.name;
    }
}

TEST_F(TextDocumentPagesTest, ACellsFillAndLeastHeightAreLaidOutAndDrawn)
{
    paragraph(QStringLiteral("Above"));
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    // Two fixed columns of 3000 twips: the first cell spans 0 to 3000, the second 3000 to 6000.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 3000), QTextLength(QTextLength::FixedLength, 3000)});
    QTextTable* table = cursor.insertTable(1, 2, format);
    QTextTableCellFormat filled;
    filled.setProperty(TextDocumentPages::CellFillProperty, QBrush(Qt::red));
    // The least height makes the row 2000 twips, though its cells hold at most one line.
    filled.setProperty(TextDocumentPages::CellMinimumHeightProperty, 2000.0);
    table->cellAt(0, 0).setFormat(filled);
    // The second cell's first paragraph has a highlight: its mark's background is no fill.
    QTextCharFormat highlighted;
    highlighted.setFont(font);
    highlighted.setBackground(Qt::green);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Lit"), highlighted);
    // Gives the paragraph's mark the same green background as its text.
    table->cellAt(0, 1).firstCursorPosition().setBlockCharFormat(highlighted);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Below"));

    TextDocumentPages pages(document, 9000);
    ASSERT_EQ(pages.paginate(20000), 1);
    // A line, the row of 2000 twips, a line.
    EXPECT_NEAR(pages.documentHeight(), 2000 + 2 * kLine, 1);

    // 600 by 400 pixels cover 12000 by 8000 twips, and the painter's scale of 0.05 maps twips onto
    // those pixels.
    QImage image(600, 400, QImage::Format_RGB32);  // 1 pixel = 20 twips
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.05, 0.05);
    pages.drawPage(painter, 0, QPointF(0, 0));
    painter.end();
    // Inside the first cell, below its (empty) line: red; beside the text of the second cell,
    // below its line: not filled.
    EXPECT_EQ(image.pixelColor(int(1500 * 0.05), int((kLine + 1500) * 0.05)), QColor(Qt::red));
    // x 5500 is inside the second cell; the green of its text and mark does not fill the cell.
    EXPECT_EQ(image.pixelColor(int(5500 * 0.05), int((kLine + 1500) * 0.05)), QColor(Qt::white));
}
