/*
 * Tests LoadTextFileCharNewPage, which replaces the document with one record per line of a text
 * file, starting a new page at a marker or when the next line would pass the inside bottom. The
 * fixture sets Arial 12, a left margin of 1000, a top margin of 500 and a header depth of 100, so
 * the inside top is 600 and each line lies one step below the last. layout() turns every record
 * into its text, page, running number and line index, adding '?' when Y falls off that grid. The
 * records are written in Courier New at the inside left, and the drawing state is the same after
 * the load as before it.
 */
#include "support/PreviewFileTest.h"

#include "files/MarkedTextLoader.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Arial 12 in the drawing state: the line step is the height of "A" in it plus 5, while the
// lines themselves are recorded in "Courier New".
class MarkedTextLoaderTest : public PreviewFileTest {
protected:
    int32_t step = 0;

    void SetUp() override
    {
        ComponentTest::SetUp();
        startPreview(QStringLiteral("Arial"), 12);
        p->setPageMarginLeft(1000);
        p->setPageMarginTop(500);
        p->setPageHeaderDepth(100);
        // The load's line step is measured in the Arial drawing font even though the records use
        // Courier New; layout() divides by this value.
        step = p->TextHeight(QStringLiteral("A")) + 5;
    }
    // text, page, running number and Y (as lines below the inside top) of every record
    QStringList layout()
    {
        QStringList out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i) {
            const DrawingRecord& r = record(i);
            // 600 is the top margin 500 plus the header depth 100; a Y of 600 + k * step gives
            // line k.
            const int32_t line = (r.nCurrentY - 600) / step;
            const bool onGrid = (r.nCurrentY - 600) % step == 0;
            out << QStringLiteral("%1 p%2 n%3 y%4%5").arg(r.sText).arg(r.nPage).arg(r.nCount).arg(line).arg(onGrid ? "" : "?");
        }
        return out;
    }
};

} // namespace

TEST_F(MarkedTextLoaderTest, FormFeedMarkerAtTheStartGivesAnEmptyFirstPage)
{
    // The old record is discarded by the load.
    p->AddTextAt(QStringLiteral("old document"));
    p->LoadTextFileCharNewPage(file("\fFirst\nsecond\n\fThird"), QStringLiteral("\f"));
    // The leading form feed ends page 0 before any line, so there are three pages; after a marker
    // the running number starts at 1, while on page 0 it starts at 0.
    EXPECT_EQ(layout(), (QStringList{"First p1 n1 y0", "second p1 n2 y1", "Third p2 n1 y0"}));
    EXPECT_EQ(p->TotalPages(), 3);
    for (int32_t i = 1; i <= engine().document().Count(); ++i) {
        EXPECT_EQ(record(i).sFontName, "Courier New");
        EXPECT_EQ(record(i).nCurrentX, 1000);  // the inside left
        EXPECT_EQ(record(i).sSystem, QString());
        EXPECT_EQ(record(i).dFontSize, 12);   // the rest of the drawing state
    }
    // The drawing state is the one before the load.
    EXPECT_EQ(p->FontName(), "Arial");
    // The marker in use is kept on the document.
    EXPECT_EQ(engine().document().pageMarker, "\f");
}

TEST_F(MarkedTextLoaderTest, TextMarkerIsCutFromTheLineThatStartsThePage)
{
    p->LoadTextFileCharNewPage(file("a\nb\n--page--c\nd\nx--page--"), QStringLiteral("--page--"));
    // A marker at the start of a line is cut and starts the page; one at the end of a line stays
    // in the text and breaks nothing.
    EXPECT_EQ(layout(), (QStringList{"a p0 n0 y0", "b p0 n1 y1", "c p1 n1 y0", "d p1 n2 y1", "x--page-- p1 n3 y2"}));
}

TEST_F(MarkedTextLoaderTest, WithoutMarkerPagesBreakBySpace)
{
    // Two lines fit: the third finds Y at the inside bottom.
    p->setPageMarginBottom(p->PageHeight() - (600 + 2 * step));
    // The inside bottom is 600 + 2 * step, so two lines fit and each third line starts a page,
    // with its running number starting again at 0.
    p->LoadTextFileCharNewPage(file("1\n2\n3\n4\n5"), QString());
    EXPECT_EQ(layout(), (QStringList{"1 p0 n0 y0", "2 p0 n1 y1", "3 p1 n0 y0", "4 p1 n1 y1", "5 p2 n0 y0"}));
}

TEST_F(MarkedTextLoaderTest, LinesCutTo132Characters)
{
    const QByteArray longLine = QByteArray(131, 'a') + "bcdef";
    p->LoadTextFileCharNewPage(file(longLine), QString());
    ASSERT_EQ(engine().document().Count(), 1);
    // The first 132 characters are kept and the rest of the line is dropped.
    EXPECT_EQ(record(1).sText, QString(131, u'a') + "b");
}

TEST_F(MarkedTextLoaderTest, AtMost9999LinesOnAPage)
{
    // A page long enough for more than 9999 lines.
    p->setPageMarginBottom(p->PageHeight() - (600 + 10005 * step));
    // Room for more than 10000 lines, so only the line limit can end the page.
    ASSERT_GT(p->PageInsideBottom(), 600 + 10000 * step);
    QByteArray lines;
    for (int i = 0; i < MarkedTextLoader::kMaxLinesPerPage + 2; ++i)
        lines += QByteArray::number(i) + '\n';
    // 10001 lines: "0" to "9998" fill page 0 with numbers 0 to 9998, and "9999" starts page 1 at
    // the inside top with number 1.
    p->LoadTextFileCharNewPage(file(lines), QStringLiteral("\f"));
    ASSERT_EQ(engine().document().Count(), 10001);
    EXPECT_EQ(record(9999).nPage, 0);
    EXPECT_EQ(record(9999).nCount, 9998);
    EXPECT_EQ(record(10000).nPage, 1);
    EXPECT_EQ(record(10000).nCount, 1);
    EXPECT_EQ(record(10000).sText, "9999");
    EXPECT_EQ(record(10000).nCurrentY, 600);
}

TEST_F(MarkedTextLoaderTest, MissingFileLeavesAnEmptyDocument)
{
    p->AddTextAt(QStringLiteral("old"));
    p->NewPage();
    // A missing file still clears the document and leaves a single page.
    p->LoadTextFileCharNewPage(dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("\f"));
    EXPECT_EQ(engine().document().Count(), 0);
    EXPECT_EQ(p->TotalPages(), 1);
}

TEST_F(MarkedTextLoaderTest, APageEndsWhenTheNextLineWouldPassTheInsideBottomMarkerOrNot)
{
    // Room for three lines; the fourth would reach below the inside bottom.
    p->setPageMarginBottom(p->PageHeight() - (600 + 3 * step));
    struct Case {
        QString marker;
        QByteArray text;
        QStringList layout;
    };
    const Case cases[] = {
        {QStringLiteral("\f"), "1\n2\n3\n4\n5\n\f6\n7",
         {"1 p0 n0 y0", "2 p0 n1 y1", "3 p0 n2 y2", "4 p1 n1 y0", "5 p1 n2 y1", "6 p2 n1 y0", "7 p2 n2 y1"}},
        {QStringLiteral("--"), "1\n2\n3\n4\n--5",
         {"1 p0 n0 y0", "2 p0 n1 y1", "3 p0 n2 y2", "4 p1 n1 y0", "5 p2 n1 y0"}},
        {QString(), "1\n2\n3\n4", {"1 p0 n0 y0", "2 p0 n1 y1", "3 p0 n2 y2", "4 p1 n0 y0"}},
    };
    for (const Case& c : cases) {
        // Each load replaces the document of the previous case.
        p->LoadTextFileCharNewPage(file(c.text), c.marker);
        EXPECT_EQ(layout(), c.layout) << c.text.toStdString();
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            EXPECT_LE(record(i).nCurrentY + step - 5, p->PageInsideBottom()) << record(i).sText.toStdString();
    }
}
