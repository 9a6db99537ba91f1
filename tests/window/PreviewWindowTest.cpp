// The preview window as a host sees it: its controls by the options, the page buttons and
// keys, modal and modeless showing, the saved position, the events, the tray and Hebrew.
#include "WindowTestSupport.h"
#include "window/DrawnIcon.h"
#include "window/FindDialog.h"
#include "window/GoToPageDialog.h"
#include "window/TrayIcon.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using namespace quireline;

namespace {

// Print opens the print setup dialog, modal: once it shows, its name is kept and it is cancelled.
void cancelPrintSetupSoon(QWidget* window, QString& shown)
{
    // The zero-delay timer fires only when an event loop runs, which here is the loop of the modal
    // print setup dialog opened by the key or button that follows, so the lambda finds that dialog
    // as the active modal widget. `shown` is captured by reference, so the caller's string has to
    // live until the print action returns, as it does in both callers.
    QTimer::singleShot(0, window, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // The name is taken before closing so the test can tell which dialog appeared; if no
            // modal widget is active, `shown` stays as the caller left it.
            shown = dialog->objectName();
            dialog->close();
        }
    });
}

using PreviewWindowTest = WindowTest;

// Collects the object names of the toolbar actions that are visible, in toolbar order, so a
// comparison with an expected list checks both which buttons show and their order.
QStringList visibleKeys(PreviewWindow* w)
{
    QStringList keys;
    for (QAction* a : w->toolbar()->actions())
        if (a->isVisible())
            keys << a->objectName();
    return keys;
}

} // namespace

// Each case builds its own Preview, applies one option set, records two pages, opens the window
// and compares the visible toolbar keys with the expected list.
TEST_F(PreviewWindowTest, ToolbarHoldsTheButtonsTheOptionsAskFor)
{
    // The five navigation keys that disappear together when the arrows are switched off.
    const QStringList arrows{QStringLiteral("First"), QStringLiteral("Previous"), QStringLiteral("Next"),
                             QStringLiteral("Last"), QStringLiteral("BlankArrow")};
    // The full default toolbar in order; the `gapN` entries are separators named by their position
    // in this list, e.g. `gap11` sits eleventh, between Find and First.
    const QStringList all{QStringLiteral("gap1"),   QStringLiteral("Exit"),      QStringLiteral("gap3"),
                          QStringLiteral("Zoom"),   QStringLiteral("UnZoom"),    QStringLiteral("gap6"),
                          QStringLiteral("ComboZoom"), QStringLiteral("gap8"),   QStringLiteral("Print"),
                          QStringLiteral("Find"),   QStringLiteral("gap11"),     QStringLiteral("First"),
                          QStringLiteral("Previous"), QStringLiteral("Next"),    QStringLiteral("Last"),
                          QStringLiteral("BlankArrow"), QStringLiteral("100Pc"), QStringLiteral("PageWidth"),
                          QStringLiteral("WholePage"), QStringLiteral("2Pages")};
    // `keys` is taken by value, so each case edits its own copy of `all`; `removeAll` drops every
    // entry with that name.
    const auto without = [&](QStringList keys, const QStringList& gone) {
        for (const QString& k : gone)
            keys.removeAll(k);
        return keys;
    };
    const struct {
        const char* name;
        std::function<void(Preview&)> set;
        QStringList shown;
    } cases[] = {
        {"defaults", [](Preview&) {}, all},
        {"no zoom buttons", [](Preview& p) { p.setShowZoomButton(false); },
         without(all, {"gap3", "Zoom", "UnZoom", "ComboZoom", "gap8"})},
        {"no find button", [](Preview& p) { p.setShowFindButton(false); }, without(all, {"Find", "gap11"})},
        {"no print button", [](Preview& p) { p.setShowPrintButton(false); }, without(all, {"Print"})},
        {"no print, no find", [](Preview& p) { p.setShowPrintButton(false); p.setShowFindButton(false); },
         without(all, {"gap8", "Print", "Find", "gap11"})},
        {"no arrows", [](Preview& p) { p.setShowArrows(false); }, without(all, arrows)},
        // Pages laid out from RTF have no records to search.
        {"RTF document", [](Preview& p) { p.LoadRTFString(QStringLiteral("{\\rtf1 An RTF page}")); },
         without(all, {"Find", "gap11"})},
        {"custom button", [](Preview& p) { p.setShowCustomButton(true); },
         all + QStringList{QStringLiteral("CUSTOM2"), QStringLiteral("CUSTOM")}},
    };
    // The window is closed before the next case, because options set while a window shows are held
    // back until it closes, as a later test checks.
    for (const auto& c : cases) {
        Preview p;
        c.set(p);
        recordPages(p, 2);
        PreviewWindow* w = open(p);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(visibleKeys(w), c.shown) << c.name;
        // Print stays in the toolbar data but is enabled only when the option allows it, e.g.
        // disabled in the "no print button" case.
        EXPECT_EQ(button(w, "Print")->isEnabled(), p.ShowPrintButton()) << c.name;
        // `button` yields null for a key the toolbar lacks; CUSTOM exists only when the custom
        // button option is on.
        EXPECT_EQ(button(w, "CUSTOM") != nullptr, p.ShowCustomButton()) << c.name;
        closeWindow();
    }
}

// First object: toolbar and status bar both hidden. Second object: a status bar icon makes the
// "ICON" panel visible with a non-null pixmap.
TEST_F(PreviewWindowTest, ToolbarStatusBarAndIconPanelFollowTheirOptions)
{
    Preview p;
    p.setShowToolbar(false);
    p.setShowStatusBar(false);
    recordPages(p, 1);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->toolbar()->isVisible());
    EXPECT_FALSE(w->statusBar()->isVisible());
    closeWindow();

    Preview q;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::green);
    q.SetStatusBarIcon(icon);
    recordPages(q, 1);
    w = open(q);
    auto* panel = w->statusBar()->findChild<QLabel*>(QStringLiteral("ICON"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->pixmap().isNull());
}

// While the window shows, the guarded setters change nothing and the getters still report the
// values the window was opened with: prMaximized stays prNormal and the fore colour stays 0.
TEST_F(PreviewWindowTest, OptionsOfTheShownWindowWaitUntilItIsClosed)
{
    Preview p;
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    p.setShowFindButton(false);
    p.setShowToolbar(false);
    p.setShowTrayIcon(false);
    p.setWindowState(prMaximized);
    p.setForeColor(255);
    EXPECT_TRUE(p.ShowFindButton());
    EXPECT_TRUE(p.ShowToolbar());
    EXPECT_TRUE(p.ShowTrayIcon());
    EXPECT_EQ(p.WindowState(), prNormal);
    EXPECT_EQ(p.ForeColor(), 0);
    // Stored at any time.
    p.setCaption(QStringLiteral("Invoices"));
    p.setQuitAfterPrint(true);
    EXPECT_EQ(p.Caption(), QStringLiteral("Invoices"));
    EXPECT_TRUE(p.QuitAfterPrint());
    // Neither the added text nor a second EndDocument changes the record count, and the same
    // window stays current.
    const int32_t count = p.Count();
    p.AddTextAt(QStringLiteral("more"));
    p.EndDocument(prOTScreen);  // ignored while the window shows the document
    EXPECT_EQ(p.Count(), count);
    EXPECT_EQ(component().previewWindow(), w);
    closeWindow();
    // After closing, the same setter takes effect again.
    p.setShowFindButton(false);
    EXPECT_FALSE(p.ShowFindButton());
}

// Options changed on one object do not carry over: each new Preview starts from the defaults
// checked below.
TEST_F(PreviewWindowTest, OptionsStartAsANewObjectSetsThem)
{
    Preview p;
    p.setShowToolbar(false);
    p.setCaption(QStringLiteral("x"));
    p.setModal(false);
    Preview q;  // a new object sets the defaults again
    EXPECT_TRUE(q.ShowToolbar() && q.ShowStatusBar() && q.ShowPrintButton() && q.ShowFindButton());
    EXPECT_TRUE(q.ShowZoomButton() && q.ShowArrows() && q.ShowStatusBarIcon() && q.ShowTrayIcon());
    EXPECT_FALSE(q.ShowCustomButton());
    EXPECT_EQ(q.Caption(), QStringLiteral("Print Preview"));
    EXPECT_TRUE(q.Modal() && q.AllowMouseToZoom() && q.ToolbarIE4());
    EXPECT_FALSE(q.QuitAfterPrint());
    EXPECT_EQ(q.Zoom(), prZMDefault);
    EXPECT_EQ(q.WindowState(), prNormal);
    EXPECT_EQ(q.LeftPositionPreviewWindow(), -1);
    EXPECT_EQ(q.TopPositionPreviewWindow(), -1);
    EXPECT_EQ(q.Icon().size(), QSize(32, 32));
    // Zoom values are clamped on storing: above 200 becomes 200 (300 to 200), 0 and -4 are kept,
    // and anything below -4 becomes -1 (-5 and -1000 both to -1).
    const struct {
        int32_t set, stored;
    } zooms[] = {{300, 200}, {200, 200}, {0, 0}, {-4, -4}, {-5, -1}, {-1000, -1}};
    for (const auto& z : zooms) {
        q.setZoom(z.set);
        EXPECT_EQ(q.Zoom(), z.stored) << z.set;
    }
}

// With no records EndDocument opens no window and leaves the window status untouched, so the page
// maximum set beforehand is still 9.
TEST_F(PreviewWindowTest, EmptyDocumentOpensNoWindow)
{
    Preview p;
    component().window.maxPages = 9;
    p.EndDocument(prOTScreen);
    EXPECT_EQ(component().previewWindow(), nullptr);
    EXPECT_FALSE(component().window.visible);
    EXPECT_EQ(component().window.maxPages, 9);
}

TEST_F(PreviewWindowTest, PageButtonsAndIndicatorFollowThePage)
{
    Preview p;
    recordPages(p, 3);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    // Builds one digit per button in the order First, Previous, Next, Last, 1 for enabled; on page
    // 1 of 3 this gives "0011", in the middle "1111", on the last page "1100".
    const auto enabled = [&] {
        QString s;
        for (const char* key : {"First", "Previous", "Next", "Last"})
            s += button(w, key)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 1/3"));
    EXPECT_EQ(enabled(), QStringLiteral("0011"));
    button(w, "Next")->trigger();
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 2/3"));
    EXPECT_EQ(component().window.currentPage, 1);
    EXPECT_EQ(enabled(), QStringLiteral("1111"));
    button(w, "Last")->trigger();
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 3/3"));
    EXPECT_EQ(enabled(), QStringLiteral("1100"));
    button(w, "First")->trigger();
    EXPECT_EQ(w->pageView()->currentPage(), 0);
    closeWindow();

    // With a single page all four buttons are disabled, and PageDown at the bottom neither changes
    // the page nor moves the scroll bar.
    Preview one;
    recordPages(one, 1);
    w = open(one);
    EXPECT_EQ(enabled(), QStringLiteral("0000"));
    QScrollBar* v = w->pageView()->verticalScrollBar();
    v->setValue(v->maximum());
    QTest::keyClick(w->pageView(), Qt::Key_PageDown);  // at the bottom of the only page
    EXPECT_EQ(w->pageView()->currentPage(), 0);
    EXPECT_EQ(v->value(), v->maximum());
}

TEST_F(PreviewWindowTest, KeysScrollThePageAndMoveAcrossPages)
{
    Preview p;
    p.setPageSize(prPSA3);
    recordPages(p, 3);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    // An A3 page at 200 % is larger than the view in both directions, so both scroll bars have a
    // range to move through.
    w->applyZoomChoice(QStringLiteral("200%"));  // taller and wider than the area
    settle();
    PageView* view = w->pageView();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    // The vertical range must exceed 32767, checking that scroll values past a signed 16-bit range
    // still work.
    ASSERT_GT(v->maximum(), 32767);  // a tall page at 200 % passes 16 bits
    ASSERT_GT(h->maximum(), 200);
    const auto key = [&](Qt::Key k) { QTest::keyClick(view, k); };

    // The first PageDown only scrolls to the bottom of the current page; the second moves to the
    // next page and starts at its top.
    key(Qt::Key_PageDown);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(v->value(), v->maximum());
    key(Qt::Key_PageDown);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(v->value(), 0);
    // An arrow key scrolls by 100 pixels.
    key(Qt::Key_Down);
    EXPECT_EQ(v->value(), 100);
    key(Qt::Key_Up);
    EXPECT_EQ(v->value(), 0);
    // Up at the top of a page goes to the previous page and shows its bottom; PageUp on the first
    // page at its top has nowhere to go and changes nothing.
    key(Qt::Key_Up);  // at the top: the previous page, from its bottom
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(v->value(), v->maximum());
    key(Qt::Key_PageUp);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(v->value(), 0);
    key(Qt::Key_PageUp);  // nothing before the first page
    EXPECT_EQ(view->currentPage(), 0);
    v->setValue(v->maximum());
    key(Qt::Key_Down);  // at the bottom: the next page, from its top
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(v->value(), 0);

    // Horizontal keys: Right and Left step 100 pixels, End and Home jump to the ends, and steps
    // past either end are clamped.
    key(Qt::Key_Right);
    EXPECT_EQ(h->value(), 100);
    key(Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    key(Qt::Key_Right);
    EXPECT_EQ(h->value(), h->maximum());
    key(Qt::Key_Left);
    EXPECT_EQ(h->value(), h->maximum() - 100);
    key(Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);
    key(Qt::Key_Left);
    EXPECT_EQ(h->value(), 0);
}

// Two hundred paragraphs make at least three pages; the document has no records to search, so
// Ctrl+F opens no dialog although the Find option itself stays on.
TEST_F(PreviewWindowTest, RtfDocumentShowsItsPagesAndOffersNoFind)
{
    Preview p;
    QString rtf = QStringLiteral("{\\rtf1 ");
    for (int n = 0; n < 200; ++n)
        rtf += QStringLiteral("Paragraph %1\\par ").arg(n);
    ASSERT_TRUE(p.LoadRTFString(rtf + QLatin1Char('}')));
    ASSERT_GE(p.TotalPages(), 3);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_TRUE(p.ShowFindButton());  // the host's option stays as it was set
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(w->findDialog(), nullptr);
    // The window's page maximum is the zero-based index of the last page, one less than the page
    // count.
    EXPECT_EQ(component().window.maxPages, p.TotalPages() - 1);
}

// The host's text document stays linked to the preview: editing it relays the pages in the open
// window once the change notice is processed.
TEST_F(PreviewWindowTest, AHostsTextDocumentEditedWhileShownIsShownAsItIsNow)
{
    Preview p;
    QTextDocument text;
    text.setPlainText(QStringLiteral("First words"));
    p.PreviewTextControl(text);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pageView()->lastPage(), 0);
    const QImage before = w->pageView()->picture(0);
    ASSERT_FALSE(before.isNull());

    QStringList lines;
    for (int n = 1; n <= 300; ++n)
        lines << QStringLiteral("Line %1").arg(n);
    QTextCursor cursor(&text);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();  // the notice of the change comes through the event loop
    const int32_t last = w->pageView()->lastPage();
    EXPECT_GE(last, 2);
    EXPECT_EQ(last, engine().document().lastPage);
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 1/%1").arg(last + 1));
    EXPECT_NE(w->pageView()->picture(0), before);

    // Back to a few words while the last page is shown: the window goes to the page that is left.
    button(w, "Last")->trigger();
    text.setPlainText(QStringLiteral("Short again"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->pageView()->lastPage(), 0);
    EXPECT_EQ(w->pageView()->currentPage(), 0);
    EXPECT_EQ(component().window.currentPage, 0);
    EXPECT_EQ(w->pageIndicator()->text(), QStringLiteral("Page 1/1"));
}

// Ctrl+Shift+F opens nothing; plain Ctrl+F opens the find dialog exactly once. Once closed, the
// dialog is hidden but kept by the window.
TEST_F(PreviewWindowTest, WindowKeysOpenFindOncePrintAndClose)
{
    Preview p;
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    int opened = 0;
    // Counts how often the timer fires and closes whichever modal dialog is active, so the test
    // can tell that Ctrl+F showed the find dialog and got control back.
    const auto closeFindSoon = [&] {
        QTimer::singleShot(0, w, [&] {
            ++opened;
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
    };
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->findDialog(), nullptr);
    closeFindSoon();
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(w->findDialog());
    EXPECT_FALSE(w->findDialog()->isVisible());
    settle(w);

    // Ctrl+P opens the print setup dialog, which is cancelled, so PrintComplete is not emitted and
    // the window stays open.
    QSignalSpy printed(&p, &Preview::PrintComplete);
    QString shown;
    cancelPrintSetupSoon(w, shown);
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shown, QStringLiteral("PrintSetupDialog"));
    EXPECT_EQ(printed.count(), 0);  // cancelled: nothing printed
    EXPECT_TRUE(w->isVisible());
    settle(w);  // the window is active again once the dialog has gone

    // Escape closes the window, and closing discards the recorded document, so the count drops to
    // 0.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(component().window.visible);
    EXPECT_EQ(p.Count(), 0);  // closing the window discards the document
}

// A modal EndDocument runs the window until it closes; the timer fires during that wait, records
// what the host would see, and closes the window so EndDocument can return.
TEST_F(PreviewWindowTest, ModalEndDocumentReturnsWhenTheWindowCloses)
{
    Preview p;
    recordPages(p, 2);
    EXPECT_TRUE(p.Modal());
    bool visibleWhileShown = false;
    int32_t countWhileShown = 0;
    bool modal = false;
    QTimer::singleShot(50, [&] {
        visibleWhileShown = component().window.visible;
        countWhileShown = p.Count();
        if (PreviewWindow* w = component().previewWindow()) {
            modal = w->windowModality() == Qt::ApplicationModal;
            w->closePreview();
        }
    });
    p.EndDocument(prOTScreen);
    EXPECT_TRUE(visibleWhileShown);
    EXPECT_TRUE(modal);
    EXPECT_EQ(countWhileShown, 2);
    EXPECT_FALSE(component().window.visible);
    EXPECT_EQ(p.Count(), 0);
    // The closed window is deleted later, so posted deferred deletions are sent before checking
    // that the component no longer holds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(component().previewWindow(), nullptr);  // the closed window is gone

    // The same object with Modal off: EndDocument returns at once, and the window and its single
    // recorded page remain.
    recordPages(p, 1);
    p.setModal(false);
    p.EndDocument(prOTScreen);  // modeless: back at once, the window stays
    ASSERT_TRUE(component().previewWindow());
    EXPECT_TRUE(component().window.visible);
    EXPECT_EQ(p.Count(), 1);
}

// Asked positions are in twips and converted with the screen's twips per pixel; at 15 twips per
// pixel, 1440 and 720 give (96, 48).
TEST_F(PreviewWindowTest, ClosingWritesThePositionAndAskedPositionsAreUsedOnce)
{
    Preview p;
    recordPages(p, 1);
    p.setLeftPositionPreviewWindow(1440);
    p.setTopPositionPreviewWindow(720);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    const double tpp = w->pageView()->screenTwipsPerPixel();
    EXPECT_EQ(w->pos(), QPoint(int(std::lround(1440 / tpp)), int(std::lround(720 / tpp))));
    // Each asked position is used for one opening only and is reset to -1.
    EXPECT_EQ(p.LeftPositionPreviewWindow(), -1);
    EXPECT_EQ(p.TopPositionPreviewWindow(), -1);
    w->move(30, 40);
    closeWindow();
    QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
    // On closing, the position is stored in twips, as the text of a float of pixels times twips
    // per pixel.
    EXPECT_EQ(settings.value(QStringLiteral("PreviewPosition/Left")).toString(), QString::number(float(30 * tpp)));
    EXPECT_EQ(settings.value(QStringLiteral("PreviewPosition/Top")).toString(), QString::number(float(40 * tpp)));

    // Without an asked position the window is centred again, away from both the moved spot and the
    // earlier asked one.
    recordPages(p, 1);
    w = open(p);  // not asked for: centred again, the saved position is not read back
    EXPECT_NE(w->pos(), QPoint(30, 40));
    EXPECT_NE(w->pos(), QPoint(96, 48));
}

TEST_F(PreviewWindowTest, WindowStateTitleAndIcon)
{
    Preview p;
    recordPages(p, 1);
    p.setWindowState(prMaximized);
    p.setCaption(QStringLiteral("Invoices"));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    p.setIcon(icon);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isMaximized());
    // The title joins the caption and the current zoom as a percentage.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Invoices : 100%"));
    EXPECT_EQ(w->windowIcon().pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(p.Icon(), icon);
    EXPECT_TRUE(w->findChild<QTimer*>(QStringLiteral("TimerControl"))->isActive());
}

// Clicks and print events of the window are sent as signals of the Preview that opened it.
TEST_F(PreviewWindowTest, EventsGoThroughTheObjectThatFirstShowedTheWindow)
{
    Preview first;
    first.setShowCustomButton(true);
    recordPages(first, 1);
    QSignalSpy clicks(&first, &Preview::CustomButtonClick);
    PreviewWindow* w = open(first);
    ASSERT_TRUE(w);
    button(w, "CUSTOM")->trigger();
    EXPECT_EQ(clicks.count(), 1);

    QSignalSpy completed(&first, &Preview::PrintComplete);
    QString shown;
    cancelPrintSetupSoon(w, shown);
    button(w, "Print")->trigger();
    EXPECT_EQ(shown, QStringLiteral("PrintSetupDialog"));
    EXPECT_EQ(completed.count(), 0);  // cancelled: nothing was printed
    // GenerateEndPrint emits PrintComplete here only after the window status says a print took
    // place; the cancelled print above left that flag false.
    component().window.printed = true;
    first.GenerateEndPrint();
    EXPECT_EQ(completed.count(), 1);
}

// The window is built directly with hooks: pages draw as null images and printing reports the
// loop's flag instead of printing.
TEST_F(PreviewWindowTest, QuitAfterPrintClosesTheWindowOnceItPrinted)
{
    Preview p;
    recordPages(p, 2);
    for (const bool printed : {false, true}) {
        PreviewWindowStatus& status = component().window;
        status.quitAfterPrint = true;
        PreviewWindow::Hooks hooks;
        hooks.drawPage = [](int32_t, double, const QRect&) { return QImage(); };
        hooks.print = [printed] { return printed; };
        PreviewWindow window(status, engine(), hooks);
        QSignalSpy finished(&window, &PreviewWindow::printFinished);
        window.show();
        // makePrint emits printFinished once whether or not printing happened; with quit after
        // print set, the window hides only when the hook reports a print.
        window.makePrint();
        EXPECT_EQ(finished.count(), 1) << printed;
        EXPECT_EQ(status.printed, printed);
        EXPECT_EQ(window.isVisible(), !printed);
        window.close();
    }
}

TEST_F(PreviewWindowTest, GoToPageDialogAcceptsOnlyPagesThatExist)
{
    Preview p;
    recordPages(p, 12);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    w->goPage(4);  // page 5 shown
    const struct {
        const char* typed;
        int32_t page;
    } cases[] = {{"12", 11}, {"13", 4}, {"0", 4}, {"5", 4}, {"1", 0}, {"", 4}};
    // Each round starts on page index 4 scrolled to the bottom, so the check that the view is back
    // at the top also holds for "5", where the page does not change.
    for (const auto& c : cases) {
        w->goPage(4);
        QScrollBar* v = w->pageView()->verticalScrollBar();
        v->setValue(v->maximum());
        // The timer runs inside the dialog's modal loop, which opens on a double click on the page
        // indicator; the dialog starts with the shown page number and the page count.
        QTimer::singleShot(0, w, [&] {
            auto* dialog = qobject_cast<GoToPageDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->pageBox()->text(), QStringLiteral("5"));
            EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lbMax"))->text(), QStringLiteral("/ 12"));
            typeAndEnter(dialog->pageBox(), QString::fromLatin1(c.typed));
        });
        QTest::mouseDClick(w->pageIndicator(), Qt::LeftButton);
        EXPECT_EQ(w->pageView()->currentPage(), c.page) << c.typed;
        EXPECT_EQ(v->value(), 0) << c.typed;  // shown from the top also when the page stays
    }
    // Only digits, as many as the page count has (three at least).
    GoToPageDialog small(0, 11);
    QTest::keyClicks(small.pageBox(), QStringLiteral("1a2-34"));
    EXPECT_EQ(small.pageBox()->text(), QStringLiteral("123"));
    GoToPageDialog large(0, 1499);
    large.pageBox()->clear();
    QTest::keyClicks(large.pageBox(), QStringLiteral("14995"));
    EXPECT_EQ(large.pageBox()->text(), QStringLiteral("1499"));
    EXPECT_EQ(large.pageBox()->layoutDirection(), Qt::LeftToRight);
}

// In Hebrew the window and its controls run right to left, while the zoom box's line edit and the
// page itself keep left-to-right.
TEST_F(PreviewWindowTest, HebrewLaysTheWindowOutRightToLeftButNotThePage)
{
    Preview p;
    p.SetLanguage(prHebrew);
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w->zoomList()->lineEdit()->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(w->pageIndicator()->text().startsWith(QString::fromUtf8("עמוד")));
    // The direction arrows point the other way.
    const QImage turned = button(w, "Next")->icon().pixmap(24, 24).toImage();
    const QImage straight = DrawnIcon::icon(DrawnIcon::Picture::Next).pixmap(24, 24).toImage().mirrored(true, false);
    ASSERT_EQ(turned.size(), straight.size());
    int differing = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            differing += std::abs(qAlpha(turned.pixel(x, y)) - qAlpha(straight.pixel(x, y))) > 64;
    EXPECT_LE(differing, 4);  // the same picture, up to the smoothing of its edges
    EXPECT_NE(turned, DrawnIcon::icon(DrawnIcon::Picture::Next).pixmap(24, 24).toImage());
    // The page is not mirrored: the text at 1 inch from the left edge is drawn on the left.
    const QImage page = w->pageView()->picture(0);
    int inkLeft = 0, inkRight = 0;
    // Scans the band of rows between a twelfth and an eighth of the page height and counts dark
    // pixels on each half; the text recorded one inch from the left edge must lie only on the left
    // half.
    for (int y = page.height() / 12; y < page.height() / 8; ++y)
        for (int column = 0; column < page.width(); ++column)
            if (qGray(page.pixel(column, y)) < 128)
                ++(column < page.width() / 2 ? inkLeft : inkRight);
    EXPECT_GT(inkLeft, 0);
    EXPECT_EQ(inkRight, 0);
    closeWindow();

    // After switching back to English, a new window is laid out left to right again.
    p.SetLanguage(prEnglish);
    recordPages(p, 1);
    w = open(p);
    EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
}

// The headless desktop has no notification area, so the tray icon exists but is not shown and
// minimizing must not hide the window.
TEST_F(PreviewWindowTest, MinimizedWithoutTrayStaysReachable)
{
    Preview p;
    recordPages(p, 1);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    ASSERT_FALSE(TrayIcon::available());  // the headless desktop has no notification area
    ASSERT_TRUE(w->trayIcon());
    EXPECT_FALSE(w->trayIcon()->shown());
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());  // not hidden: nothing else would bring it back
    EXPECT_TRUE(component().window.minimized);
    EXPECT_TRUE(component().window.visible);
    // The window counts as shown while minimized, so guarded setters still change nothing.
    p.setForeColor(255);          // guarded while visible or minimized
    EXPECT_EQ(p.ForeColor(), 0);

    // The icon's clicks: a right click on the minimized window opens the menu; a double click
    // restores it; a right click on the shown window opens nothing.
    w->trayIcon()->activate(QSystemTrayIcon::Context);
    EXPECT_TRUE(w->trayIcon()->menu()->isVisible());
    w->trayIcon()->menu()->close();
    w->trayIcon()->activate(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_FALSE(component().window.minimized);
    w->trayIcon()->activate(QSystemTrayIcon::Context);
    EXPECT_FALSE(w->trayIcon()->menu()->isVisible());
    // The first and third menu entries are Restore and Exit; triggering Exit closes the preview.
    const QStringList entries{w->trayIcon()->menu()->actions()[0]->text(), w->trayIcon()->menu()->actions()[2]->text()};
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Restore"), QStringLiteral("&Exit")}));
    w->trayIcon()->menu()->actions()[2]->trigger();  // Exit
    EXPECT_FALSE(component().window.visible);
}
