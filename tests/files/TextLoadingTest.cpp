/*
 * Tests for how the preview component's text loaders turn lines into text records in its document.
 * The loaders are LoadTextFile, LoadString, LoadTextFileCharNewPage and
 * LoadTextFileSpecialHandler. The fixture starts the preview in Courier New 10 and takes h, the
 * height of "A", as the line advance. It reads records back in order, from 1 to Count, through
 * `record(i)`. The cases check line positions and the margins forced to 720, and page breaks from
 * the line limit and from the inside bottom. They also check paper bins, encodings, the guard
 * while the window shows, and event delivery during long loads.
 */
#include "support/PreviewFileTest.h"

#include "files/LoadProgress.h"

#include <quireline/Preview.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace quireline;

namespace {

// Courier New 10 in the drawing state; h is the height of "A" in it, the line advance.
class TextLoadingTest : public PreviewFileTest {
protected:
    int32_t h = 0;

    void SetUp() override
    {
        ComponentTest::SetUp();
        startPreview(QStringLiteral("Courier New"), 10);
        h = p->TextHeight(QStringLiteral("A"));
    }
    // Leaves room for `lines` lines from Y = 720 above the inside bottom.
    void roomFor(int lines) { p->setPageMarginBottom(p->PageHeight() - (720 + lines * h)); }
    QStringList texts()
    {
        QStringList out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << record(i).sText;
        return out;
    }
    QList<int32_t> pages()
    {
        QList<int32_t> out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << record(i).nPage;
        return out;
    }
};

} // namespace

// The margins 1000 and 2000 are set first, so it shows whether loading recomputes the inside
// bottom after forcing all four margins to 720.
TEST_F(TextLoadingTest, LinesOneUnderTheOtherWithinMarginsOf720)
{
    p->setPageMarginTop(1000);
    p->setPageMarginBottom(2000);
    const int32_t insideBottom = p->PageInsideBottom();
    p->LoadTextFile(file("one\ntwo\r\nthree"));
    ASSERT_EQ(texts(), (QStringList{"one", "two", "three"}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(record(i).nCurrentX, 720);
        EXPECT_EQ(record(i).nCurrentY, 720 + (i - 1) * h);
        EXPECT_EQ(record(i).sFontName, "Courier New");
    }
    EXPECT_EQ(p->PageMarginLeft(), 720);
    EXPECT_EQ(p->PageMarginRight(), 720);
    EXPECT_EQ(p->PageMarginTop(), 720);
    EXPECT_EQ(p->PageMarginBottom(), 720);
    EXPECT_EQ(p->PageInsideBottom(), insideBottom);  // not computed again
    EXPECT_EQ(p->CurrentX(), 720);
    // The current position is left where a fourth line would go.
    EXPECT_EQ(p->CurrentY(), 720 + 3 * h);
}

// The limit is an in-out argument. -1 stays as it is and means no per-page limit. 0 and negatives
// become 1, so each line gets its own page. With 5, the five lines fill exactly one page, because
// the closing LF adds no sixth line.
TEST_F(TextLoadingTest, LineLimitPerPage)
{
    const struct {
        int16_t limit;
        int16_t after;
        QList<int32_t> pages;
    } cases[] = {
        {-1, -1, {0, 0, 0, 0, 0}},
        {0, 1, {0, 1, 2, 3, 4}},
        {-5, 1, {0, 1, 2, 3, 4}},
        {2, 2, {0, 0, 1, 1, 2}},
        {5, 5, {0, 0, 0, 0, 0}},
    };
    const QString path = file("1\n2\n3\n4\n5\n");
    for (const auto& c : cases) {
        p->KillDoc();
        int16_t limit = c.limit;
        p->LoadTextFile(path, limit);
        EXPECT_EQ(limit, c.after) << c.limit;
        EXPECT_EQ(pages(), c.pages) << c.limit;
        // The page count is the last record's page plus one, because pages count from 0.
        EXPECT_EQ(p->TotalPages(), c.pages.last() + 1) << c.limit;
    }
}

// The paper bin applies only to the first page. Records on later pages carry bin 0, and the
// property itself ends at 0. nCount restarts at 0 on the new page.
TEST_F(TextLoadingTest, NewPagesStartAtTheTopLeftMarginsWithoutPaperBin)
{
    p->setPaperBin(2);
    int16_t limit = 2;
    p->LoadTextFile(file("1\n2\n3\n4"), limit);
    ASSERT_EQ(pages(), (QList<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(record(3).nCurrentX, 720);
    EXPECT_EQ(record(3).nCurrentY, 720);
    EXPECT_EQ(record(3).nCount, 0);
    EXPECT_EQ(record(4).nCount, 1);
    EXPECT_EQ(record(1).nPaperBin, 2);
    EXPECT_EQ(record(3).nPaperBin, 0);
    EXPECT_EQ(p->PaperBin(), 0);
}

TEST_F(TextLoadingTest, PageBreaksWhenTheNextLineWouldPassTheInsideBottom)
{
    roomFor(3);
    p->LoadTextFile(file("1\n2\n3\n4\n5\n6\n7"));
    EXPECT_EQ(pages(), (QList<int32_t>{0, 0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(record(6).nCurrentY, 720 + 2 * h);
}

TEST_F(TextLoadingTest, AddsToTheDocument)
{
    p->AddTextAt(QStringLiteral("before"), 100, 100);
    // Loading appends after the existing record rather than clearing the document.
    p->LoadTextFile(file("after"));
    EXPECT_EQ(texts(), (QStringList{"before", "after"}));
}

TEST_F(TextLoadingTest, TextFileInWindows1252)
{
    p->LoadTextFile(file("Caf\xE9 \x80"));
    EXPECT_EQ(texts(), QStringList{"Café €"});
}

TEST_F(TextLoadingTest, MissingFileRecordsNothingButSetsTheMargins)
{
    p->setPageMarginLeft(3000);
    // The margins are reset even though the file cannot be opened.
    p->LoadTextFile(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(engine().document().Count(), 0);
    EXPECT_EQ(p->PageMarginLeft(), 720);
}

// While the window is visible or minimized, all four loaders return at once. No record is added,
// and the left margin stays 0 instead of becoming 720.
TEST_F(TextLoadingTest, NothingWhileTheWindowShows)
{
    const QString path = file("x");
    p->AddTextAt(QStringLiteral("kept"));
    component().window.visible = true;
    p->LoadTextFile(path);
    p->LoadString(QStringLiteral("x"));
    p->LoadTextFileCharNewPage(path, QString());
    p->LoadTextFileSpecialHandler(path);
    component().window.visible = false;
    component().window.minimized = true;
    p->LoadTextFile(path);
    EXPECT_EQ(texts(), QStringList{"kept"});
    EXPECT_EQ(p->PageMarginLeft(), 0);
}

// A closing LF adds no line, "a\n\n" adds one empty line, and an empty string adds nothing.
TEST_F(TextLoadingTest, StringCutAtLineFeeds)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {"one\ntwo", {"one", "two"}},
    };
    for (const auto& c : cases) {
        p->KillDoc();
        p->setFontName(QStringLiteral("Courier New"));
        p->setFontSize(10);
        p->LoadString(c.text);
        EXPECT_EQ(texts(), c.lines) << c.text.toStdString();
    }
}

TEST_F(TextLoadingTest, StringLinesFitByTheirOwnHeight)
{
    // The third line holds a carriage return: two lines high, it no longer fits and starts a
    // page, where text recording splits it in two records.
    roomFor(3);
    int16_t limit = -1;
    // The limit -1 removes the per-page line limit, so only the height decides the page. "3\r4"
    // would start at 720 + 2h and take 2h, reaching 720 + 4h, which is past the inside bottom at
    // 720 + 3h.
    p->LoadString(QStringLiteral("1\n2\n3\r4"), limit);
    EXPECT_EQ(texts(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(pages(), (QList<int32_t>{0, 0, 1, 1}));
}

TEST_F(TextLoadingTest, ReadWholeTextFile)
{
    EXPECT_EQ(p->ReadWholeTextFile(file("one\r\ntwo\n\nfour\n")), "one\ntwo\n\nfour");
    // A failed read returns the text "file error" instead of an empty result.
    EXPECT_EQ(p->ReadWholeTextFile(dir.filePath(QStringLiteral("missing.txt"))), "file error");
}

TEST_F(TextLoadingTest, LongLoadsLetPendingEventsThrough)
{
    QByteArray lines;
    for (int i = 0; i < 5000; ++i)
        lines += "line\n";
    const QString path = file(lines);
    // An interval of 0 lets every loader hand pending events through while it is still adding
    // records.
    LoadProgress::setEventInterval(0);
    const struct {
        const char* loader;
        std::function<void()> load;
    } cases[] = {
        {"LoadTextFile", [&] { p->LoadTextFile(path); }},
        {"LoadString", [&] { p->LoadString(QString::fromLatin1(lines)); }},
        {"LoadTextFileCharNewPage", [&] { p->LoadTextFileCharNewPage(path, QString()); }},
        {"LoadTextFileSpecialHandler", [&] { p->LoadTextFileSpecialHandler(path); }},
    };
    for (const auto& c : cases) {
        p->KillDoc();
        int32_t countWhenDelivered = -1;
        // The 0 ms timer can only fire while a loader processes events. A count strictly between 0
        // and 5000 shows it fired partway through the load.
        QTimer::singleShot(0, [&] { countWhenDelivered = engine().document().Count(); });
        c.load();
        EXPECT_GT(countWhenDelivered, 0) << c.loader;
        EXPECT_LT(countWhenDelivered, 5000) << c.loader;
        // Delivers the timer if the loader never did, so it cannot fire during the next case and
        // skew its count.
        QCoreApplication::processEvents();  // nothing left over for the next case
    }
    // Restores the interval so later tests keep it at 100.
    LoadProgress::setEventInterval(100);
}

TEST_F(TextLoadingTest, TextFilesWithAByteOrderMarkLoadInTheirEncoding)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {QByteArray("\xFF\xFE" "C\0a\0f\0\xE9\0\n\0\xAC\x20", 14), {"Café", "€"}},  // UTF-16, little-endian
        {QByteArray("\xFE\xFF" "\0C\0a\0f\0\xE9\0\n\x20\xAC", 14), {"Café", "€"}},  // UTF-16, big-endian
        {QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9\n\xE2\x82\xAC"), {"Café", "€"}},      // UTF-8, its mark dropped
    };
    // Each byte order mark must be honoured both by the plain loader and by the form-feed loader
    // given "\f", with the UTF-8 mark left out of the text.
    for (const Case& c : cases) {
        p->KillDoc();
        p->LoadTextFile(file(c.bytes));
        EXPECT_EQ(texts(), c.lines) << c.bytes.toHex().toStdString();
        p->KillDoc();
        p->LoadTextFileCharNewPage(file(c.bytes), QStringLiteral("\f"));
        EXPECT_EQ(texts(), c.lines) << c.bytes.toHex().toStdString();
    }
}
