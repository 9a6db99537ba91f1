/*
 * Checks the recording engine behind Preview. CommitRecord merges the engine's current state with
 * a record's own fields into a stored record, which gets a page/store key and a per-page running
 * number. Snapshots cut text fields to fixed lengths and restore records from them. The tests also
 * cover what KillDoc, ResetState, the constructor and the Recalculate calls do to the document and
 * the state. Each test first constructs a Preview, which starts the fresh document that engine()
 * and record(n) reach, with record(1) as the first stored record.
 */
#include "support/TestSupport.h"

#include <quireline/Preview.h>

using namespace quireline;

namespace {

class Engine : public ComponentTest {
protected:
    // A non-text record through the commit protocol, as shapes will record it.
    void commitLine(float x2, std::optional<int32_t> color = std::nullopt)
    {
        // Only the fields the lambda sets belong to this record. Everything else comes from the
        // engine's state.
        engine().document().CommitRecord([&](DrawingRecord& r) {
            r.sSystem = QStringLiteral("LINE");
            r.nX2 = x2;
            if (color)
                r.nForeColor = *color;
        });
    }
};

} // namespace

// The state's colour 255 reaches record 2, but record 1 keeps its own 0x00FF00, and neither that
// colour nor "LINE" leaks into the state. Keys run "0/0" then "0/1", and the state's running
// number ends at 2.
TEST_F(Engine, CommitStoresTheStateAndCarriesItOn)
{
    Preview preview;
    preview.setForeColor(255);
    commitLine(100, 0x00FF00);
    commitLine(200);
    ASSERT_EQ(engine().document().Count(), 2);
    EXPECT_EQ(record(1).sKeyCol(), QStringLiteral("0/0"));
    EXPECT_EQ(record(1).nCount, 0);
    EXPECT_EQ(record(1).nForeColor, 0x00FF00);  // the call's colour belongs to its record
    EXPECT_EQ(record(1).sSystem, QStringLiteral("LINE"));
    EXPECT_EQ(record(2).sKeyCol(), QStringLiteral("0/1"));
    EXPECT_EQ(record(2).nCount, 1);
    EXPECT_EQ(record(2).nForeColor, 255);
    EXPECT_EQ(engine().state().nForeColor, 255);
    EXPECT_EQ(engine().state().sSystem, QString());  // the kind stays with its record
    EXPECT_EQ(engine().state().nCount, 2);
    EXPECT_EQ(record(2).sKeyCol(), QStringLiteral("0/1"));
    EXPECT_EQ(record(2).nX2, 200);
}

// After the page is set to 1 and the running number to 0, record 3 gets running number 0 and key
// column "1/2", whose store position keeps counting. Its sort key starts with "0001".
TEST_F(Engine, RunningNumberRestartsPerPageWhileStoreKeysCountOn)
{
    Preview preview;
    commitLine(1);
    commitLine(2);
    // A new page as NewPage leaves the state: next page, running number 0.
    engine().state().nPage = 1;
    engine().state().nCount = 0;
    commitLine(3);
    EXPECT_EQ(record(3).sKeyCol(), QStringLiteral("1/2"));
    EXPECT_EQ(record(3).nCount, 0);
    EXPECT_EQ(record(3).sKey().left(4), QStringLiteral("0001"));
}

// The expected key reads as page in four digits, then Y in six, then X in six. So 1234567 keeps
// its last six digits, 234567, and -5 is padded to "0000-5".
TEST_F(Engine, KeysComeFromTheCommittedPosition)
{
    Preview preview;
    preview.setCurrentX(-5);
    preview.setCurrentY(1234567);
    commitLine(1);
    EXPECT_EQ(record(1).sKey(), QStringLiteral("0000234567") + QStringLiteral("0000-5"));
}

// The font name is trimmed and cut to 20 characters. The 134-character text is cut to 132, which
// ends in two spaces that are then removed, leaving 130. The kind is cut to 10 characters.
// Orientation 0 is held as 1 in the snapshot and restored as 0, and a page argument replaces the
// stored page.
TEST_F(Engine, SnapshotCutsFontNameTextAndKind)
{
    DrawingRecord r;
    r.sFontName = QStringLiteral("  ") + QString(30, u'F') + QStringLiteral(" ");
    r.sText = QString(130, u'x') + QStringLiteral("  yz");
    r.sSystem = QStringLiteral("CIRCULARTEXT");
    r.nOrientation = 0;
    r.nPage = 4;
    RecordSnapshot s = Document::SnapshotRecord(r);
    EXPECT_EQ(s.sFontName, QString(20, u'F'));
    EXPECT_EQ(s.sText, QString(130, u'x'));  // 132 characters, then trailing spaces go
    EXPECT_EQ(s.sSystem, QStringLiteral("CIRCULARTE"));  // 10 characters
    DrawingRecord back;
    back.nOrientation = 9;
    ASSERT_TRUE(Document::RestoreRecord(s, back));
    EXPECT_EQ(back.nOrientation, 0);
    EXPECT_EQ(s.nOrientation, 1);
    EXPECT_EQ(back.nPage, 4);
    ASSERT_TRUE(Document::RestoreRecord(s, back, 7));
    EXPECT_EQ(back.nPage, 7);
    // 40000 does not fit in 16 bits, so the restore fails and leaves the target's page at 7.
    EXPECT_FALSE(Document::RestoreRecord(s, back, 40000));  // a page beyond 16 bits
    EXPECT_EQ(back.nPage, 7);
}

// 131 x's plus one emoji make 133 UTF-16 units. A cut at 132 would split the pair, so the whole
// emoji goes and 131 remain.
TEST_F(Engine, SnapshotNeverSplitsASurrogatePair)
{
    DrawingRecord r;
    r.sText = QString(131, u'x') + QString::fromUtf8("\U0001F600");
    EXPECT_EQ(Document::SnapshotRecord(r).sText, QString(131, u'x'));
}

// The first record keeps the full 30-character name. After that commit the state holds the name
// cut to 20, and the next record takes the cut name.
TEST_F(Engine, LongFontNameIsCutFromTheSecondRecordOn)
{
    Preview preview;
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    preview.setFontName(name);
    commitLine(1);
    commitLine(2);
    EXPECT_EQ(record(1).sFontName, name);
    EXPECT_EQ(record(2).sFontName, name.left(20));
}

// The record stores all 200 characters, while the state left for later records holds only 132.
TEST_F(Engine, LongTextIsStoredWholeAndCutInTheState)
{
    Preview preview;
    const QString text(200, u't');
    engine().state().sText = text;
    commitLine(1);
    EXPECT_EQ(record(1).sText, text);
    EXPECT_EQ(engine().state().sText, QString(132, u't'));
}

// KillDoc frees the store and clears the last page, so the next commit starts keys again at "0/0".
TEST_F(Engine, KillDocEmptiesTheStoreAndRestartsKeys)
{
    Preview preview;
    commitLine(1);
    engine().document().lastPage = 3;
    engine().KillDoc();
    EXPECT_EQ(engine().document().Count(), 0);
    EXPECT_EQ(engine().document().existingStore(), nullptr);
    EXPECT_EQ(engine().document().lastPage, 0);
    commitLine(2);
    EXPECT_EQ(record(1).sKeyCol(), QStringLiteral("0/0"));
}

// Everything set here except the paper bin and orientation returns to its default, and the window
// zoom becomes -1. A top margin of 500 stays as the inside top, because the reset recomputes it
// without moving the margins.
TEST_F(Engine, ResetStateRestoresDefaultsButKeepsBinAndOrientation)
{
    Preview preview;
    DrawingRecord& s = engine().state();
    s.sFontName = QStringLiteral("Arial");
    s.dFontSize = 30;
    s.bFontBold = true;
    s.nForeColor = 7;
    s.nBackColor = 8;
    s.nPaperBin = 2;
    s.nOrientation = 2;
    s.nPage = 5;
    s.nCurrentX = 99;
    component().window.zoom = 150;
    preview.setPageMarginTop(500);  // inside top 500; the reset recomputes without moving
    engine().ResetState();
    EXPECT_EQ(s.sFontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(s.dFontSize, 13);
    EXPECT_FALSE(s.bFontBold);
    EXPECT_EQ(s.nForeColor, 0);
    EXPECT_EQ(s.nBackColor, 0xFFFFFF);
    EXPECT_EQ(s.nFillStyle, 1);
    EXPECT_EQ(s.nDrawWidth, 1);
    EXPECT_EQ(s.nPage, 0);
    EXPECT_EQ(s.nCurrentX, 0);
    EXPECT_EQ(s.nCurrentY, 0);
    EXPECT_EQ(s.nPageSize, 9);
    EXPECT_EQ(s.nPaperBin, 2);
    EXPECT_EQ(s.nOrientation, 2);
    EXPECT_EQ(component().window.zoom, -1);
    EXPECT_EQ(preview.PageInsideTop(), 500);
}

// Without a printer, the defaults are Times New Roman 13, page size 9, bin 7 and orientation 1,
// with no printable area and no twips-per-pixel value. With FakePrinter, the font, page size,
// printable area and pixel size come from the printer.
TEST_F(Engine, ConstructorTakesThePrinterDefaultsOrKeepsItsOwn)
{
    {
        Preview preview;  // no printer
        const DrawingRecord& s = engine().state();
        EXPECT_EQ(s.sFontName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(s.dFontSize, 13);
        EXPECT_EQ(s.nPageSize, 9);
        EXPECT_EQ(s.nPaperBin, 7);
        EXPECT_EQ(s.nOrientation, 1);
        EXPECT_EQ(s.nFillStyle, 1);
        EXPECT_EQ(engine().document().watermarkColor, rgb(229, 229, 229));
        EXPECT_EQ(engine().document().foundRecord, -1);
        EXPECT_EQ(component().printableArea, PrintableArea());
        EXPECT_EQ(preview.TwipsPerPixelX(), 0.0f);
    }
    PrinterScope scope(std::make_unique<FakePrinter>());
    Preview preview;
    const DrawingRecord& s = engine().state();
    EXPECT_EQ(s.sFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.dFontSize, 12);
    EXPECT_EQ(s.nPageSize, 1);
    EXPECT_EQ(component().printableArea, (PrintableArea{360, 240, 11520, 15360}));
    EXPECT_EQ(preview.TwipsPerPixelX(), 2.0f);  // rounded, halves to even
    EXPECT_EQ(preview.TwipsPerPixelY(), 2.0f);
}

// After both calls with 2, each stored record has bin 2 and orientation 2, while the state keeps 7
// and 1, which it uses for later records.
TEST_F(Engine, RecalculateOutputAndLayoutRewriteStoredRecordsOnly)
{
    Preview preview;
    commitLine(1);
    commitLine(2);
    engine().document().RecalculateOutput(2);
    engine().document().RecalculateLayout(2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(record(i).nPaperBin, 2);
        EXPECT_EQ(record(i).nOrientation, 2);
    }
    EXPECT_EQ(engine().state().nPaperBin, 7);
    EXPECT_EQ(engine().state().nOrientation, 1);
}

TEST_F(Engine, PreviewObjectsShareOneDocument)
{
    // commitLine goes through engine(), so it always adds to whichever document is current,
    // whichever Preview object is in scope.
    Preview first;
    commitLine(1);
    {
        Preview second;  // a new object starts a new, empty document for both
        EXPECT_EQ(first.Count(), 0);
        commitLine(2);
        EXPECT_EQ(first.Count(), 1);
    }
    EXPECT_EQ(first.Count(), 0);  // destroying any object discards the shared document
}
