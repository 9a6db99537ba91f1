// Words wider than any line: where their lines break, and the words around them kept whole.
#include "support/TestSupport.h"

#include "fonts/FontCatalog.h"
#include "rendering/TextDocumentPages.h"
#include "rendering/UnbrokenRuns.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace quireline;

namespace {

class LongWordLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(LongWordLayoutTest, RunsWithoutSpacesLongerThanTheMinimum)
{
    struct Case {
        QString text;
        int minimum;
        std::vector<std::pair<int, bool>> asked;  // position, inside
    };
    const QString twenty(20, u'x');
    const Case cases[] = {
        {QStringLiteral("ab cd"), 3, {{0, false}, {1, false}, {4, false}}},
        // One run of 20 from 3 to 23: inside from its second character until 3 from its end.
        {QStringLiteral("ab ") + twenty + QStringLiteral(" cd"), 3, {{3, false}, {4, true}, {19, true}, {20, false}, {25, false}}},
        {twenty, 20, {{1, false}}},  // no longer than the minimum
        {twenty + u' ' + twenty, 5, {{2, true}, {21, false}, {22, true}, {35, true}, {36, false}}},
    };
    for (const Case& c : cases) {
        UnbrokenRuns runs(c.text, c.minimum);
        for (const auto& [position, inside] : c.asked)
            EXPECT_EQ(runs.inside(position), inside) << c.text.toStdString() << " at " << position;
    }
    EXPECT_FALSE(UnbrokenRuns(QStringLiteral("a b c"), 0).empty());
    EXPECT_TRUE(UnbrokenRuns(QStringLiteral("a b c"), 1).empty());
}

TEST_F(LongWordLayoutTest, ALongWordFillsItsLinesAndTheWordsAroundItStayWhole)
{
    // Courier New at 10 points: 78 characters to a line of 78 x 120 twips.
    QTextDocument document;
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QTextCharFormat f;
    f.setFont(FontCatalog::twipsFont(FontSpec{QStringLiteral("Courier New"), 10}));
    const QString before = QStringLiteral("some words before ");
    const QString after = QStringLiteral(" and several words after the long one");
    const QString text = before + QString(5000, u'x') + after;
    QTextCursor(&document).insertText(text, f);
    TextDocumentPages pages(document, 78 * 120);
    pages.paginate(1e9);
    const QTextLayout* layout = document.begin().layout();
    ASSERT_GT(layout->lineCount(), 60);
    int covered = 0;
    int full = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        EXPECT_EQ(line.textStart(), covered);
        covered += line.textLength();
        full += line.textLength() == 78 ? 1 : 0;
        // No line starts inside a word of the text around the long one.
        const int start = line.textStart();
        if (start > 0 && (start <= int(before.size()) || start >= int(text.size() - after.size())))
            EXPECT_TRUE(text.at(start - 1).isSpace()) << "line " << i << " starts inside a word: "
                                                      << text.mid(start - 3, 6).toStdString();
    }
    EXPECT_EQ(covered, int(text.size()));
    EXPECT_GE(full, 5000 / 78 - 2);  // the long word's lines are full
}
