// Finding text from the window: across pages, the hit in dark red, scope, case, history, F3,
// the not-found message.
#include "WindowTestSupport.h"
#include "window/FindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace quireline;

namespace {

class FindTest : public WindowTest {
protected:
    // Page 1: "Nothing here"; page 2: "A total of 3"; page 3: "Total 12" and "Subtotal 15".
    static void recordTotals(Preview& p)
    {
        p.setFontSize(20);
        p.AddTextAt(QStringLiteral("Nothing here"), 1440, 1440);
        p.NewPage();
        p.AddTextAt(QStringLiteral("A total of 3"), 1440, 2880);
        p.NewPage();
        p.AddTextAt(QStringLiteral("Total 12"), 1440, 1440);
        p.AddTextAt(QStringLiteral("Subtotal 15"), 1440, 2880);
    }
    // Pixels of the found colour (RGB 192, 0, 0) in the picture of a page.
    static int markedPixels(PreviewWindow* w, int32_t page)
    {
        const QImage picture = w->pageView()->picture(page);
        int marked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                marked += qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
            }
        return marked;
    }
    static void search(FindDialog* find, const QString& text)
    {
        find->searchList()->setEditText(text);
        find->findNext();
    }
    static FindDialog* findFirstWithTheDialog(PreviewWindow* w, const QString& text)
    {
        QTimer::singleShot(0, w, [w, text] {
            FindDialog* find = w->findDialog();
            ASSERT_TRUE(find && find->isVisible());
            auto* next = find->findChild<QPushButton*>(QStringLiteral("cmdFindNext"));
            EXPECT_FALSE(next->isEnabled());  // nothing typed yet
            QTest::keyClicks(find->searchList()->lineEdit(), text);
            EXPECT_TRUE(next->isEnabled());
            QTest::mouseClick(next, Qt::LeftButton);
        });
        button(w, "Find")->trigger();
        return w->findDialog();
    }
};

} // namespace

TEST_F(FindTest, FindNextGoesFromHitToHitAcrossPagesAndMarksTheHit)
{
    Preview p;
    recordTotals(p);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(markedPixels(w, 1), 0);
    FindDialog* find = findFirstWithTheDialog(w, QStringLiteral("total"));
    ASSERT_TRUE(find);
    EXPECT_FALSE(find->isVisible());  // hidden after the search, kept for the next
    EXPECT_EQ(w->pageView()->currentPage(), 1);
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 2/3"));
    EXPECT_EQ(engine().document().foundRecord, record(2).nCount);
    EXPECT_GT(markedPixels(w, 1), 50);
    EXPECT_EQ(markedPixels(w, 2), 0);  // the first record of the next page is not the hit

    search(find, QStringLiteral("total"));
    EXPECT_EQ(w->pageView()->currentPage(), 2);
    EXPECT_EQ(engine().document().foundRecord, record(3).nCount);
    search(find, QStringLiteral("total"));
    EXPECT_EQ(engine().document().foundRecord, record(4).nCount);
    EXPECT_TRUE(messages.isEmpty());
    search(find, QStringLiteral("total"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Attention: <total>\nNot found")});
    EXPECT_EQ(w->pageView()->currentPage(), 2);
    EXPECT_EQ(component().window.findRow, 5);  // unchanged by a failed search

    find->findChild<QRadioButton*>(QStringLiteral("optAllPage"))->setChecked(true);
    search(find, QStringLiteral("total"));  // all pages: from the first record again
    EXPECT_EQ(w->pageView()->currentPage(), 1);
    EXPECT_EQ(engine().document().foundRecord, record(2).nCount);

    // A page operation forgets the hit; the next search starts on the page shown.
    button(w, "Next")->trigger();
    EXPECT_EQ(engine().document().foundRecord, -1);
    EXPECT_EQ(component().window.findRow, 1);
    EXPECT_EQ(markedPixels(w, 1), 0);
    find->findChild<QRadioButton*>(QStringLiteral("optCurrentPage"))->setChecked(true);
    search(find, QStringLiteral("total"));
    EXPECT_EQ(engine().document().foundRecord, record(3).nCount);
}

TEST_F(FindTest, CaseWholeWordsAndTheHistory)
{
    Preview p;
    recordTotals(p);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    FindDialog* find = findFirstWithTheDialog(w, QStringLiteral("Total"));
    ASSERT_TRUE(find);
    EXPECT_EQ(w->pageView()->currentPage(), 1);  // "A total" without case

    const auto fromTheStart = [&] { button(w, "First")->trigger(); };
    auto* matchCase = find->findChild<QCheckBox*>(QStringLiteral("chkMatchCase"));
    auto* wholeWord = find->findChild<QCheckBox*>(QStringLiteral("chkFindWhole"));
    fromTheStart();
    matchCase->setChecked(true);
    search(find, QStringLiteral("Total"));
    EXPECT_EQ(w->pageView()->currentPage(), 2);
    EXPECT_EQ(engine().document().foundRecord, record(3).nCount);
    search(find, QStringLiteral("Total"));  // "Subtotal" holds no "Total"
    EXPECT_EQ(messages.size(), 1);

    fromTheStart();
    matchCase->setChecked(false);
    wholeWord->setChecked(true);
    search(find, QStringLiteral("tota"));
    EXPECT_EQ(messages.size(), 2);

    // History: newest first; a text that an entry begins with is not added.
    QComboBox* list = find->searchList();
    search(find, QStringLiteral("Tot"));
    search(find, QStringLiteral("Totals"));
    QStringList history;
    for (int i = 0; i < list->count(); ++i)
        history << list->itemText(i);
    EXPECT_EQ(history, (QStringList{QStringLiteral("Totals"), QStringLiteral("tota"), QStringLiteral("Total")}));
}

TEST_F(FindTest, F3SearchesAgainFromTheCurrentPageWithoutTheDialog)
{
    Preview p;
    recordTotals(p);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    // Before any search F3 offers the dialog.
    QTimer::singleShot(0, w, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QTest::keyClick(w, Qt::Key_F3);
    ASSERT_TRUE(w->findDialog());
    settle(w);

    FindDialog* find = w->findDialog();
    find->findChild<QRadioButton*>(QStringLiteral("optAllPage"))->setChecked(true);
    search(find, QStringLiteral("total"));
    search(find, QStringLiteral("total"));
    EXPECT_EQ(engine().document().foundRecord, record(2).nCount);  // all pages: the first hit again
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(find->findChild<QRadioButton*>(QStringLiteral("optCurrentPage"))->isChecked());
    EXPECT_EQ(engine().document().foundRecord, record(3).nCount);
    EXPECT_EQ(w->pageView()->currentPage(), 2);
}

TEST_F(FindTest, FindKeysFollowTheFindButton)
{
    Preview p;
    p.setShowFindButton(false);
    recordTotals(p);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(w->findDialog(), nullptr);
}
