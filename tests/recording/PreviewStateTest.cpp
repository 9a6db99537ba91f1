/*
 * Checks how a Preview object keeps its own property values beside the shared drawing state that
 * the ComponentTest fixture exposes through engine().state(). The tests cover the defaults, page
 * geometry derived from size, orientation and margins, and unit conversions. They also cover the
 * font being reapplied on each access, the setters that are ignored while the component window is
 * shown or minimized, and how EndDocument picks, stores and acts on an output code. Each test
 * builds a fresh Preview and reads results back through the object, the state, recorded records
 * and the fixture's component() fields.
 */
#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quireline;

namespace {
// Empty fixture: engine(), component(), record() and messages all come from ComponentTest.
class PreviewState : public ComponentTest {};
} // namespace

TEST_F(PreviewState, FreshObjectDefaults)
{
    Preview p;
    EXPECT_EQ(p.PageSize(), 9);
    EXPECT_EQ(p.PageWidth(), 11906);
    EXPECT_EQ(p.PageHeight(), 16838);
    // The margins, header depth and footer depth start at zero, so the inside edges start equal to
    // the page edges.
    EXPECT_EQ(p.PageInsideLeft(), 0);
    EXPECT_EQ(p.PageInsideRight(), 11906);
    EXPECT_EQ(p.PageInsideBottom(), 16838);
    EXPECT_EQ(p.Orientation(), 1);
    EXPECT_EQ(p.ForeColor(), 0);
    EXPECT_EQ(p.BackColor(), 0xFFFFFF);
    EXPECT_EQ(p.FillStyle(), 0);                 // the object's own copy ...
    EXPECT_EQ(engine().state().nFillStyle, 1);   // ... while the state starts transparent
    EXPECT_EQ(p.Page(), 1);
    EXPECT_EQ(p.TotalPages(), 1);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_FALSE(p.WordWrap());
    EXPECT_EQ(p.Font(), nullptr);
    // Only the form of the version string is checked: a v followed by three dot-separated numbers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^v\\d+\\.\\d+\\.\\d+$")).match(p.Version()).hasMatch()) << p.Version().toStdString();
}

TEST_F(PreviewState, PageSizeAndOrientation)
{
    Preview p;
    // Orientation 2 swaps the current width and height, and the inside right edge follows the new
    // width. Unlike the page size, orientation also reaches the shared state.
    p.setOrientation(2);
    EXPECT_EQ(p.PageWidth(), 16838);
    EXPECT_EQ(p.PageHeight(), 11906);
    EXPECT_EQ(p.PageInsideRight(), 16838);
    EXPECT_EQ(engine().state().nOrientation, 2);
    p.setPageSize(100);  // outside the table: the size stays
    EXPECT_EQ(p.PageSize(), 100);
    EXPECT_EQ(p.PageWidth(), 16838);
    p.setOrientation(1);
    p.setPageSize(prPSLedger);  // wider than high already in portrait
    EXPECT_EQ(p.PageWidth(), 24480);
    EXPECT_EQ(p.PageHeight(), 15840);
    p.setPageSize(prPSLetter);
    p.setPageMarginRight(720);
    p.setPageMarginBottom(360);
    p.setPageFooterDepth(100);
    // Worked numbers: Letter is 12240 by 15840 twips, so the inside right edge is 12240 - 720 =
    // 11520 and the inside bottom is 15840 - 360 - 100 = 15380. The footer depth counts against
    // the bottom as the margin does.
    EXPECT_EQ(p.PageInsideRight(), 12240 - 720);
    EXPECT_EQ(p.PageInsideBottom(), 15840 - 360 - 100);
    EXPECT_EQ(engine().state().nPageSize, 9);  // records keep the size they were recorded with
}

TEST_F(PreviewState, MarginSettersMoveThePositionToTheInsideCorner)
{
    Preview p;
    p.setPageMarginTop(300);
    p.setPageHeaderDepth(200);
    p.setCurrentX(5000);
    // Setting a margin moves the position to the inside top-left corner. X becomes the left margin
    // 1440, replacing 5000, and Y becomes top margin plus header depth, 300 + 200 = 500.
    p.setPageMarginLeft(1440);
    EXPECT_EQ(p.CurrentX(), 1440);
    EXPECT_EQ(p.CurrentY(), 500);
    EXPECT_EQ(p.PageInsideTop(), 500);
    // With both margins at INT32_MIN, the width minus the right margin would exceed INT32_MAX. The
    // expected value shows that the result clamps instead of wrapping.
    p.setPageMarginLeft(INT32_MIN);
    p.setPageMarginRight(INT32_MIN);  // no overflow: the inside edge saturates
    EXPECT_EQ(p.PageInsideRight(), INT32_MAX);
}

TEST_F(PreviewState, ConversionsBetweenUnits)
{
    Preview p;
    // The expected values imply 567 twips per centimetre and 1440 per inch: 10 mm and 1 cm both
    // give 567, and 2 cm gives 1134.
    EXPECT_FLOAT_EQ(p.ConvertToTwip(prMillimeter, 10), 567);
    EXPECT_FLOAT_EQ(p.ConvertToTwip(prCentimeter, 2), 1134);
    EXPECT_FLOAT_EQ(p.ConvertToTwip(prInch, 0.5f), 720);
    EXPECT_FLOAT_EQ(p.ConvertToTwip(prTwip, 33), 33);
    EXPECT_FLOAT_EQ(p.ConvertFromTwip(prInch, 720), 0.5f);
    EXPECT_FLOAT_EQ(p.ConvertFromTwip(prMillimeter, 567), 10);
    // Unit code 2 converts to 0 in both directions.
    EXPECT_EQ(p.ConvertToTwip(2, 10), 0);
    EXPECT_EQ(p.ConvertFromTwip(2, 10), 0);
}

TEST_F(PreviewState, ObjectCopiesAndStateValues)
{
    Preview p;
    // The object stores any rotation, but only values from 0 to 360 reach the state: 400 and -1
    // leave it at 0, while 360 passes.
    p.setTextRotation(400);
    EXPECT_EQ(p.TextRotation(), 400);
    EXPECT_EQ(engine().state().nTextRotation, 0);
    p.setTextRotation(-1);
    EXPECT_EQ(engine().state().nTextRotation, 0);
    p.setTextRotation(360);
    EXPECT_EQ(engine().state().nTextRotation, 360);
    // These four setters write through to the shared state. prBNLower reads back as bin 2 from
    // both the state and the object.
    p.setFillStyle(0);
    p.setFillColor(0x112233);
    p.setDrawStyle(2);
    p.setPaperBin(prBNLower);
    EXPECT_EQ(engine().state().nFillStyle, 0);
    EXPECT_EQ(engine().state().nFillColor, 0x112233);
    EXPECT_EQ(engine().state().nDrawStyle, 2);
    EXPECT_EQ(engine().state().nPaperBin, 2);
    EXPECT_EQ(p.PaperBin(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    // EndDocument with no arguments uses the output code and file stored on the object, so the
    // text file appears in the temporary directory.
    p.setOutput(prOTTextFile);
    p.setOutputFile(file);
    EXPECT_TRUE(p.EndDocument());  // the object's own output and file
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(component().lastOutput.file, file);
}

TEST_F(PreviewState, PageMovesFollowingRecordsButNotTheTotal)
{
    Preview p;
    // Page moves where later records go without raising TotalPages. The record made on page 3
    // stores the page one lower, as 2.
    p.setPage(3);
    p.setText(QStringLiteral("on page three"));
    EXPECT_EQ(record(1).nPage, 2);
    EXPECT_EQ(p.Page(), 3);
    EXPECT_EQ(p.TotalPages(), 1);
    // The setter leaves the total at 1.
    p.setTotalPages(12);
    EXPECT_EQ(p.TotalPages(), 1);
}

TEST_F(PreviewState, FontObjectAppliesToTheStateOnEachAccess)
{
    Preview p;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(16.5);
    font.setBold(true);
    font.setStrikeOut(true);
    // setFont keeps a QFont on the object and applies it to the state, so the name, size, bold and
    // strike-out read back from it.
    p.setFont(font);
    EXPECT_EQ(p.FontName(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(p.FontSize(), 16.5f);
    EXPECT_TRUE(p.FontBold());
    EXPECT_TRUE(p.FontStrikethru());
    // This size is overwritten as soon as Font() is read, because each read reapplies the held
    // font to the state.
    p.setFontSize(8);
    QFont* held = p.Font();
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(p.FontSize(), 16.5f);  // reading the font applies it again
    // Editing through the returned pointer changes the held font. The state only sees the change
    // when Font() is read again below.
    held->setItalic(true);
    EXPECT_FALSE(p.FontItalic());
    p.Font();
    EXPECT_TRUE(p.FontItalic());
}

TEST_F(PreviewState, GuardsWhileTheWindowIsShown)
{
    Preview p;
    // With the fixture's window visible, the setters below and setText do nothing. The checks that
    // follow confirm that each of these kept its default.
    component().window.visible = true;
    p.setForeColor(255);
    p.setBackColor(255);
    p.setFontName(QStringLiteral("Arial"));
    p.setPageSize(prPSLetter);
    p.setPageMarginLeft(1000);
    p.setPaperBin(2);
    p.setTextRotation(90);
    p.setWordWrap(true);
    p.setText(QStringLiteral("ignored"));
    p.setFontSize(20);  // not guarded
    // Like FontSize, DrawWidth is still accepted while the window is shown.
    p.setDrawWidth(3);
    EXPECT_EQ(p.ForeColor(), 0);
    EXPECT_EQ(p.BackColor(), 0xFFFFFF);
    EXPECT_EQ(p.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(p.PageSize(), 9);
    EXPECT_EQ(p.PageMarginLeft(), 0);
    EXPECT_EQ(p.PaperBin(), 0);
    EXPECT_EQ(p.TextRotation(), 0);
    EXPECT_FALSE(p.WordWrap());
    EXPECT_EQ(p.Count(), 0);
    EXPECT_FLOAT_EQ(p.FontSize(), 20);
    EXPECT_EQ(p.DrawWidth(), 3);

    component().window.visible = false;
    // A minimized window blocks recording: AddTextAt adds nothing, and EndDocument leaves Output
    // at 0.
    component().window.minimized = true;
    p.AddTextAt(QStringLiteral("ignored too"));
    p.KillDoc();
    p.setForeColor(255);  // only "visible" guards the colour
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.ForeColor(), 255);
    p.EndDocument(prOTStructured);
    EXPECT_EQ(p.Output(), 0);
}

TEST_F(PreviewState, EndDocumentChoosesAndRemembersTheOutput)
{
    Preview p;
    // With no argument, EndDocument shows the screen. The code becomes prOTScreen, the document is
    // kept, the state's font size resets to 13 and the window takes this object as its event host.
    p.setText(QStringLiteral("kept"));
    p.setFontSize(30);
    p.EndDocument();
    EXPECT_EQ(p.Output(), prOTScreen);
    EXPECT_EQ(component().lastOutput.code, prOTScreen);
    EXPECT_EQ(p.Count(), 1);                        // the screen keeps the document
    EXPECT_EQ(engine().state().dFontSize, 13);      // the drawing state is reset
    EXPECT_EQ(component().eventHost, &p);

    // No output file is set, so the component reports an invalid file through messages. The code
    // and the bin are still stored on the object and passed to the output.
    p.EndDocument(12, prBNLower);                   // structured file, document kept
    EXPECT_EQ(messages, QStringList{QStringLiteral("Print Preview: The output file is invalid")});
    EXPECT_EQ(p.Output(), 12);
    EXPECT_EQ(p.PaperBin(), 2);
    EXPECT_EQ(component().lastOutput.paperBin, 2);
    EXPECT_EQ(p.Count(), 1);
    p.EndDocument();                                // the stored code again
    EXPECT_EQ(component().lastOutput.code, 12);

    EXPECT_FALSE(p.EndDocument(prOTTextFile));      // no file name: the document stays
    EXPECT_EQ(p.Count(), 1);
    QTemporaryDir dir;
    p.setOutputFile(dir.filePath(QStringLiteral("out.txt")));
    EXPECT_TRUE(p.EndDocument(prOTTextFile));       // file outputs discard the document once written
    EXPECT_EQ(p.Count(), 0);
    p.setText(QStringLiteral("again"));
    p.EndDocument(99);                              // unknown codes show the screen
    EXPECT_EQ(p.Count(), 1);
}

TEST_F(PreviewState, DestroyedOwnerIsForgottenByTheWindow)
{
    {
        // Destroying p at the end of this scope must clear the window's event host, otherwise the
        // host would point at a destroyed object.
        Preview p;
        p.EndDocument();
        EXPECT_EQ(component().eventHost, &p);
    }
    EXPECT_EQ(component().eventHost, nullptr);
}
