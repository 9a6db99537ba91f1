// Finding texts in the records: scope, case, whole words, one occurrence per record.
#include "support/TestSupport.h"
#include "window/DocumentSearch.h"

#include <quireline/Preview.h>

using namespace quireline;

namespace {
class DocumentSearchTest : public ComponentTest {
protected:
    static std::optional<DocumentSearch::Hit> find(const QString& text, int32_t from, int32_t firstPage,
                                                    bool matchCase = false, bool wholeWord = false)
    {
        return DocumentSearch::find(engine().document(), {text, matchCase, wholeWord}, from, firstPage);
    }
    // Page 1: "Nothing here"; page 2: "A total of 3"; page 3: "Total 12", "Subtotal 15".
    static void recordTotals(Preview& p)
    {
        p.setText(QStringLiteral("Nothing here"));
        p.NewPage();
        p.setText(QStringLiteral("A total of 3"));
        p.NewPage();
        p.setText(QStringLiteral("Total 12"));
        p.setText(QStringLiteral("Subtotal 15"));
    }
};
} // namespace

TEST_F(DocumentSearchTest, HitsComeInRecordingOrderFromTheStartingPoint)
{
    Preview p;
    recordTotals(p);
    const struct {
        const char* text;
        int32_t from, firstPage;
        bool matchCase, wholeWord;
        int32_t position;  // 0: nothing found
    } cases[] = {
        {"total", 1, 0, false, false, 2},
        {"total", 3, 0, false, false, 3},
        {"total", 1, 2, false, false, 3},   // pages before the first are skipped
        {"total", 4, 0, false, false, 4},
        {"total", 5, 0, false, false, 0},
        {"total", 1, 0, true, false, 2},    // with case: only the lower-case one and "Subtotal"
        {"total", 3, 0, true, false, 4},
        {"Total", 1, 0, true, false, 3},
        {"total", 1, 0, false, true, 2},    // whole words: "Subtotal" is no hit
        {"total", 4, 0, false, true, 0},
        {"tota", 1, 0, false, true, 0},
        {"", 2, 0, false, false, 2},        // an empty text is found in every record
        {"here", 1, 1, false, false, 0},
    };
    for (const auto& c : cases) {
        const auto hit = find(QString::fromLatin1(c.text), c.from, c.firstPage, c.matchCase, c.wholeWord);
        const std::string what = std::string(c.text) + " from " + std::to_string(c.from);
        if (c.position == 0) {
            EXPECT_FALSE(hit) << what;
            continue;
        }
        ASSERT_TRUE(hit) << what;
        EXPECT_EQ(hit->position, c.position) << what;
        EXPECT_EQ(hit->page, record(c.position).nPage) << what;
        EXPECT_EQ(hit->count, record(c.position).nCount) << what;
    }
}

TEST_F(DocumentSearchTest, OnlyTheFirstOccurrenceOfARecordCounts)
{
    Preview p;
    p.setText(QStringLiteral("totals and the total"));  // the first "total" is not a whole word
    EXPECT_FALSE(find(QStringLiteral("total"), 1, 0, false, true));
    EXPECT_TRUE(find(QStringLiteral("total"), 1, 0, false, false));
}

TEST(DocumentSearchWords, BoundariesAreTheEndsAndCharactersOutsideWords)
{
    const QString text = QStringLiteral("(total), total_x, subtotal end");
    EXPECT_TRUE(DocumentSearch::isWholeWord(text, 1, 5));    // between brackets
    EXPECT_FALSE(DocumentSearch::isWholeWord(text, 9, 5));   // followed by "_"
    EXPECT_FALSE(DocumentSearch::isWholeWord(text, 21, 5));  // inside "subtotal"
    EXPECT_TRUE(DocumentSearch::isWholeWord(text, 27, 3));   // at the end
    EXPECT_TRUE(DocumentSearch::isWholeWord(QStringLiteral("x"), 0, 1));
}

TEST_F(DocumentSearchTest, AnEmptyDocumentHasNoHit)
{
    Preview p;
    EXPECT_FALSE(find(QStringLiteral("x"), 1, 0));
}
