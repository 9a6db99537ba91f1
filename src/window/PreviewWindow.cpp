/*
 * Runs the preview window: it shows the engine's pages in a PageView and drives the toolbar,
 * status bar, shortcuts, find and go-to-page dialogs and tray icon. It also mirrors its state into
 * the shared PreviewWindowStatus. Most setup is redone on each activation: activate reapplies the
 * options, the translation and the status's zoom, then starts a 10 ms timer that refreshes the
 * page indicator and the cursor. Zoom requests from the buttons, the list and the view all end in
 * applyZoomChoice, showZoom or showTwoPages, which keep zoom_, the title and the list in step.
 * Closing saves the position, discards the document through the engine and emits closed, which
 * also ends the modal loop in open.
 */
#include "window/PreviewWindow.h"

#include "common/BusyCursor.h"
#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"
#include "rendering/PageRenderer.h"
#include "texts/Translation.h"
#include "window/DrawnIcon.h"
#include "window/FindDialog.h"
#include "window/GoToPageDialog.h"
#include "window/PreviewToolbar.h"
#include "window/PreviewWindowStatus.h"
#include "dialogs/TranslateForm.h"
#include "window/TrayIcon.h"
#include "window/ZoomList.h"
#include "window/ZoomRules.h"

#include <quireline/Enums.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace quireline {

namespace {
// The client area of a new window, in twips.
constexpr double kWidth = 11925;
// At 15 twips per pixel these give a window of 795 by 598 pixels.
constexpr double kHeight = 8970;
} // namespace

/// While the window is open, messages for the user appear in message boxes, unless the host
/// (or a test) has its own presenter or there is no display to show them on.
struct PreviewWindow::MessagePresenter {
    // True only when this presenter set the handler, so the destructor never clears a handler it
    // did not set.
    bool installed = false;

    explicit MessagePresenter(QWidget* window)
    {
        // Without a real display a message box could not be seen, so no handler is installed.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return;
        // Setting null returns the handler in place. A non-empty one is put back at once, leaving
        // the host's presenter in charge.
        if (UserMessages::Handler previous = UserMessages::setHandler(nullptr)) {
            UserMessages::setHandler(std::move(previous));
            return;
        }
        // A guarded pointer, because messages may arrive after the window is gone; the box then
        // takes the active window as parent, or none.
        QPointer<QWidget> owner(window);
        UserMessages::setHandler([owner](const UserMessage& m) {
            QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : owner.data();
            QMessageBox box(m.kind == UserMessage::Kind::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                            m.title, m.text, QMessageBox::Ok, parent);
            // Blocks in its own event loop until the user presses OK.
            box.exec();
        });
        installed = true;
    }
    ~MessagePresenter()
    {
        if (installed)
            UserMessages::setHandler(nullptr);
    }
};

// Wires the view, toolbar and zoom list to the window's slots, and seeds the status with page 0
// and the view's last page before the first activation.
PreviewWindow::PreviewWindow(PreviewWindowStatus& status, DocumentEngine& engine, Hooks hooks, QWidget* parent)
    : QMainWindow(parent),
      status_(status),
      engine_(engine),
      hooks_(std::move(hooks)),
      view_(new PageView(this)),
      toolbar_(new PreviewToolbar(this)),
      timer_(new QTimer(this)),
      messages_(std::make_unique<MessagePresenter>(this))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    setCentralWidget(view_);
    buildStatusBar();
    buildShortcuts();
    timer_->setObjectName(QStringLiteral("TimerControl"));
    // The timer starts only in activate and stops on deactivation or close.
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, &PreviewWindow::onTimer);

    view_->setScreenTwipsPerPixel(PageRenderer::screenTwipsPerPixel());
    const PageGeometry& g = engine_.geometry();
    view_->setPages(hooks_.drawPage, QSizeF(g.pageWidth, g.pageHeight), engine_.document().lastPage);
    // Leaving a page forgets the search hit, so its mark is not drawn there again.
    connect(view_, &PageView::leavingPage, this, &PreviewWindow::forgetSearchHit);
    connect(view_, &PageView::pageChanged, this, &PreviewWindow::onPageChanged);
    connect(view_, &PageView::zoomInClicked, this, &PreviewWindow::zoomIn);
    connect(view_, &PageView::zoomOutClicked, this, &PreviewWindow::zoomOut);
    connect(toolbar_, &PreviewToolbar::buttonClicked, this, &PreviewWindow::onButton);
    connect(zoomList(), &ZoomList::choiceMade, this, &PreviewWindow::applyZoomChoice);

    status_.currentPage = 0;
    status_.maxPages = view_->lastPage();
    // zoom_ starts at 100, so the first title shows that zoom until another is chosen.
    zoomTitle_ = ZoomRules::percentText(zoom_);
    applyOptions();
    showIcon();
    updateTitle();
}

PreviewWindow::~PreviewWindow()
{
    // The zoom box loses the focus while QWidget takes the children down, and a typed zoom is
    // then chosen: it must not reach this window, which is no longer a PreviewWindow by then.
    disconnect(zoomList(), nullptr, this, nullptr);
    // Taken down without closing (its owner went): no longer on screen, the document stays.
    if (!closed_) {
        status_.visible = false;
        status_.minimized = false;
    }
}

ZoomList* PreviewWindow::zoomList() const
{
    return toolbar_->zoomList();
}

void PreviewWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    iconPanel_ = new QLabel(bar);
    iconPanel_->setObjectName(QStringLiteral("ICON"));
    pageIndicator_ = new QLabel(bar);
    pageIndicator_->setObjectName(QStringLiteral("Page"));
    pageIndicator_->setMinimumWidth(120);
    // The window filters the indicator's events so that a double click opens the go-to-page
    // dialog.
    pageIndicator_->installEventFilter(this);
    bar->addWidget(iconPanel_);
    bar->addWidget(pageIndicator_, 1);
}

void PreviewWindow::buildShortcuts()
{
    // The action can be any callable; it is connected with this window as context.
    const auto add = [this](const QKeySequence& keys, const char* name, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QLatin1String(name));
        shortcut->setAutoRepeat(false);  // once per key press
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Find and print by key only where their buttons are offered.
    add(QKeySequence(Qt::CTRL | Qt::Key_F), "keyFind", [this] {
        if (findOffered())
            openFindDialog();
    });
    add(QKeySequence(Qt::Key_F3), "keyFindAgain", [this] {
        if (findOffered())
            findAgain();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_P), "keyPrint", [this] {
        if (status_.showPrintButton)
            makePrint();
    });
    // Escape always closes, whatever buttons are shown.
    add(QKeySequence(Qt::Key_Escape), "keyExit", [this] { closePreview(); });
}

// ---- Showing and closing ------------------------------------------------------------------

void PreviewWindow::open()
{
    placeWindow();
    status_.visible = true;
    // Application-modal blocks input to other windows while the local loop below runs.
    if (status_.modal)
        setWindowModality(Qt::ApplicationModal);
    switch (status_.windowState) {
    case prMinimized:
        showMinimized();
        break;
    case prMaximized:
        showMaximized();
        break;
    default:
        show();
        break;
    }
    // A minimized window is not raised or activated, so it stays minimized.
    if (status_.windowState != prMinimized) {
        raise();
        activateWindow();
    }
    view_->setFocus();
    activate();  // also where the platform reports no activation
    updateStatus();
    // A non-modal window returns at once. A window already closed has emitted closed before the
    // connection below, so its loop would never quit.
    if (!status_.modal || closed_)
        return;
    QEventLoop loop;
    connect(this, &PreviewWindow::closed, &loop, &QEventLoop::quit);
    // DialogExec runs the nested loop like a modal dialog until closed quits it.
    loop.exec(QEventLoop::DialogExec);
    // The window may be deleted by now: nothing of it is touched after the loop.
}

void PreviewWindow::placeWindow()
{
    // Centred on the primary screen's free area first; a requested coordinate then overrides x or
    // y on its own.
    const double tpp = view_->screenTwipsPerPixel();
    resize(int(std::lround(kWidth / tpp)), int(std::lround(kHeight / tpp)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // A position asked for is used once.
    QPoint& asked = status_.requestedPosition;
    // -1 means no request for that coordinate. For example, x 1500 at 15 twips per pixel puts the
    // left edge at 100 px while y keeps its centred value.
    if (asked.x() != -1) {
        move(int(std::lround(asked.x() / tpp)), pos().y());
        asked.setX(-1);
    }
    if (asked.y() != -1) {
        move(pos().x(), int(std::lround(asked.y() / tpp)));
        asked.setY(-1);
    }
}

void PreviewWindow::savePosition() const
{
    const double tpp = view_->screenTwipsPerPixel();
    // Stored in twips as text with 7 significant digits.
    QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
    settings.beginGroup(QStringLiteral("PreviewPosition"));
    settings.setValue(QStringLiteral("Left"), QString::number(static_cast<float>(pos().x() * tpp), 'g', 7));
    settings.setValue(QStringLiteral("Top"), QString::number(static_cast<float>(pos().y() * tpp), 'g', 7));
}

void PreviewWindow::closePreview()
{
    close();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // closed_ makes the teardown run once; a later close event only passes through to QMainWindow.
    if (!closed_) {
        closed_ = true;
        timer_->stop();
        savePosition();
        {
            // The busy cursor shows only while the engine discards the document; the inner scope
            // ends it before the dialogs close.
            BusyCursor busy;
            engine_.Destructor();  // the document lives as long as the window
        }
        if (find_)
            find_->close();
        if (tray_)
            tray_->update(false);
        status_.visible = false;
        status_.minimized = false;
        status_.currentPage = 0;  // no page is shown any more
        // Also ends the nested loop in open for a modal window.
        emit closed();
    }
    QMainWindow::closeEvent(event);
}

void PreviewWindow::updateStatus()
{
    // After closing, both read false whatever Qt still reports.
    status_.visible = !closed_ && isVisible();
    status_.minimized = !closed_ && isMinimized();
}

void PreviewWindow::restore()
{
    showNormal();
    raise();
    activateWindow();
    updateStatus();
}

// ---- Activation ---------------------------------------------------------------------------

bool PreviewWindow::event(QEvent* event)
{
    // Each activation reapplies everything through activate; losing activation stops the timer
    // until the next one.
    if (event->type() == QEvent::WindowActivate)
        activate();
    else if (event->type() == QEvent::WindowDeactivate)
        timer_->stop();
    return QMainWindow::event(event);
}

void PreviewWindow::activate()
{
    // Nothing is rebuilt once closed, as the document has been discarded.
    if (closed_)
        return;
    applyOptions();
    showIcon();
    prepareWindow();
    if (status_.showTrayIcon) {
        // The tray icon is made once and kept; later activations only refresh its picture, tip and
        // visibility.
        if (!tray_) {
            tray_ = new TrayIcon(this);
            connect(tray_, &TrayIcon::restoreRequested, this, &PreviewWindow::restore);
            connect(tray_, &TrayIcon::exitRequested, this, &PreviewWindow::closePreview);
        }
        tray_->setIcon(windowIcon());
        tray_->setToolTip(QStringLiteral("Print Preview"));
        tray_->update(true);
    }
    // Cleared so that applyZoomOption applies the status's zoom even when the same text was
    // applied before.
    appliedZoomText_.clear();
    applyZoomOption();
    timer_->start();
}

bool PreviewWindow::findOffered() const
{
    // Pages laid out from a text have no records to search: find is not offered with them.
    return status_.showFindButton && !engine_.document().flowedPages();
}

PreviewWindowStatus PreviewWindow::shownOptions() const
{
    // A copy, so the status itself keeps the host's showFindButton.
    PreviewWindowStatus shown = status_;
    shown.showFindButton = findOffered();
    return shown;
}

void PreviewWindow::applyOptions()
{
    toolbar_->setVisible(status_.showToolbar);
    statusBar()->setVisible(status_.showStatusBar);
    toolbar_->applyOptions(shownOptions());
    if (!status_.statusBarIcon.isNull()) {
        // Scaled in device pixels and tagged with the ratio so the icon stays sharp; for example,
        // side 16 at ratio 2 scales to 32 by 32 pixels.
        const qreal dpr = devicePixelRatioF();
        // At least 16, and larger when the indicator's font is taller.
        const int side = std::max(16, pageIndicator_->fontMetrics().height());
        QPixmap picture = QPixmap::fromImage(
            status_.statusBarIcon.scaled(QSize(side, side) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture.setDevicePixelRatio(dpr);
        iconPanel_->setPixmap(picture);
    }
    iconPanel_->setVisible(status_.showStatusBarIcon);
    view_->setMouseZoom(status_.allowMouseToZoom);
}

void PreviewWindow::showIcon()
{
    // A drawn default icon is used when the status has none.
    setWindowIcon(status_.icon.isNull() ? DrawnIcon::icon(DrawnIcon::Picture::Component)
                                        : QIcon(QPixmap::fromImage(status_.icon)));
}

void PreviewWindow::prepareWindow()
{
    // Runs on each activation. build does nothing after the first time, but the options, texts,
    // zoom entries, title, indicator and arrows are refreshed each time.
    TranslateForm(this);
    pageIndicator_->setToolTip(TranslateText(QStringLiteral("Double click to choose the page@53")));
    toolbar_->build(status_.showCustomButton);
    toolbar_->applyOptions(shownOptions());
    // The arrow icons follow the window's layout direction.
    toolbar_->translate(layoutDirection() == Qt::RightToLeft);
    zoomList()->fill();
    updateTitle();
    writePageIndicator();
    toolbar_->enablePageButtons(view_->currentPage(), view_->lastPage());
}

void PreviewWindow::applyZoomOption()
{
    QString text;
    // prZMDefault and negative values leave the current zoom alone. Any other value of zero or
    // more becomes its number text, for example 150 as "150".
    switch (status_.zoom) {
    case prZMDefault: return;
    case prZMPageWidth: text = ZoomList::pageWidthText(); break;
    case prZMWholePage: text = ZoomList::wholePageText(); break;
    case prZMTwoPages: text = ZoomList::twoPagesText(); break;
    default:
        if (status_.zoom < 0)
            return;
        text = QString::number(status_.zoom);
        break;
    }
    zoomList()->setEditText(text);
    // Takes the same path as a typed choice, so the list and the view agree.
    applyZoomChoice(text);
}

void PreviewWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || closed_)
        return;
    // The fitted views depend on the window's size, so the next choice is computed again even with
    // the same text.
    appliedZoomText_.clear();
    // Minimized with an icon in the notification area, the icon is all that remains of the
    // window; without one the minimized window stays where the desktop keeps such windows.
    if (isMinimized() && tray_ && tray_->shown())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
            updateStatus();
        });
    updateStatus();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    appliedZoomText_.clear();  // Page Width and Whole Page are computed again when chosen
}

void PreviewWindow::onTimer()
{
    // pageTextPending_ starts true, so the first tick writes the indicator once.
    if (pageTextPending_) {
        writePageIndicator();
        pageTextPending_ = false;
    }
    // Clears any cursor left on the page area once the mouse is outside it.
    if (!view_->viewport()->underMouse())
        view_->viewport()->unsetCursor();
}

// ---- Pages --------------------------------------------------------------------------------

void PreviewWindow::writePageIndicator()
{
    // Shown one-based: index 0 of last 4 reads "Page 1/5". The 64-bit sum avoids overflow at the
    // largest index.
    const QString text = TranslateText(QStringLiteral("Page@5")) + QLatin1Char(' ')
                         + QString::number(int64_t(view_->currentPage()) + 1) + QLatin1Char('/')
                         + QString::number(int64_t(view_->lastPage()) + 1);
    // Text that has not changed is not set again.
    if (pageIndicator_->text() != text)
        pageIndicator_->setText(text);
}

void PreviewWindow::onPageChanged(int32_t page)
{
    // Kept zero-based, like the view.
    status_.currentPage = page;
    writePageIndicator();
    toolbar_->enablePageButtons(page, view_->lastPage());
}

void PreviewWindow::pagesChanged()
{
    // Remembered because setPages may move the view, as when the page count shrinks below the page
    // shown.
    const int32_t shown = view_->currentPage();
    const PageGeometry& g = engine_.geometry();
    view_->setPages(hooks_.drawPage, QSizeF(g.pageWidth, g.pageHeight), engine_.document().lastPage);
    status_.maxPages = view_->lastPage();
    if (view_->currentPage() != shown) {
        // A moved page goes through onPageChanged, so the status follows too.
        onPageChanged(view_->currentPage());
    } else {
        writePageIndicator();
        toolbar_->enablePageButtons(shown, view_->lastPage());
    }
}

void PreviewWindow::goPage(int32_t page)
{
    view_->goPage(page);
}

void PreviewWindow::forgetSearchHit()
{
    Document& document = engine_.document();
    // -1 means no hit. Only a valid page has its pictures dropped, so that it is redrawn without
    // the mark.
    if (document.foundRecord != -1) {
        const int32_t hitPage = document.foundPage;
        document.foundRecord = -1;
        document.foundPage = -1;
        if (hitPage >= 0)
            view_->dropPicturesOf(hitPage);
    }
    // The next search starts from the first row again.
    status_.findRow = 1;
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageIndicator_ && event->type() == QEvent::MouseButtonDblClick) {
        openGoToPageDialog();
        // Consumed, so the label does nothing else with the double click.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void PreviewWindow::openGoToPageDialog()
{
    GoToPageDialog dialog(view_->currentPage(), view_->lastPage(), this);
    // exec blocks; the chosen page is read only when the dialog was accepted.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    activateWindow();  // the keys go to the window again
    if (accepted)
        goPage(dialog.page());
}

// ---- Toolbar ------------------------------------------------------------------------------

void PreviewWindow::onButton(const QString& key)
{
    // Shows the fitted view's text in the list, then applies whatever the list holds.
    const auto choose = [this](const QString& entry) {
        zoomList()->showZoomText(entry);
        applyZoomChoice(zoomList()->currentText());
    };
    if (key == QLatin1String("Exit"))
        closePreview();
    else if (key == QLatin1String("Zoom"))
        zoomIn();
    else if (key == QLatin1String("UnZoom"))
        zoomOut();
    else if (key == QLatin1String("Print"))
        makePrint();
    else if (key == QLatin1String("Find"))
        openFindDialog();
    else if (key == QLatin1String("First"))
        view_->showFirstPage();
    else if (key == QLatin1String("Previous"))
        view_->showPreviousPage();
    else if (key == QLatin1String("Next"))
        view_->showNextPage();
    else if (key == QLatin1String("Last"))
        view_->showLastPage();
    else if (key == QLatin1String("100Pc"))
        choose(QStringLiteral("100%"));
    else if (key == QLatin1String("PageWidth"))
        choose(ZoomList::pageWidthText());
    else if (key == QLatin1String("WholePage"))
        choose(ZoomList::wholePageText());
    else if (key == QLatin1String("2Pages"))
        choose(ZoomList::twoPagesText());
    else if (key == QLatin1String("CUSTOM"))
        emit customButtonClicked();
}

void PreviewWindow::makePrint()
{
    // With no print hook nothing is printed, and the status records false.
    const bool printed = hooks_.print ? hooks_.print() : false;
    status_.printed = printed;
    emit printFinished();
    // Closes only after a print that produced output, and only with QuitAfterPrint set.
    if (printed && status_.quitAfterPrint)
        closePreview();
}

// ---- Zoom ---------------------------------------------------------------------------------

void PreviewWindow::updateTitle()
{
    setWindowTitle(status_.caption + QStringLiteral(" : ") + zoomTitle_);
}

void PreviewWindow::showZoom(double zoom)
{
    zoom_ = zoom;
    // The list text is updated only while the toolbar is shown; the title always is.
    if (status_.showToolbar)
        zoomList()->showZoomText(ZoomRules::percentText(zoom));
    zoomTitle_ = ZoomRules::percentText(zoom);
    updateTitle();
    view_->setZoom(zoom);
}

void PreviewWindow::showTwoPages()
{
    // -1 marks the two-page view, which is what zoom() reports there.
    zoom_ = -1;
    zoomList()->showZoomText(ZoomList::twoPagesText());
    zoomTitle_ = TranslateText(QStringLiteral("Two pages@56"));
    updateTitle();
    view_->setTwoPages();
}

void PreviewWindow::applyZoomChoice(const QString& choice)
{
    // The same text twice in a row does nothing. Resizing, a state change, the zoom buttons and
    // activation clear appliedZoomText_, because each can change what a text means.
    if (choice == appliedZoomText_)
        return;
    appliedZoomText_ = choice;
    QString text = choice;
    // A fitted view becomes the number the view computes for its current size.
    if (text == ZoomList::pageWidthText())
        text = ZoomRules::numberText(view_->pageWidthZoom());
    else if (text == ZoomList::wholePageText())
        text = ZoomRules::numberText(view_->wholePageZoom());
    // Two pages are offered only when the document has more than one page (last index above 0).
    const bool twoPages = text == ZoomList::twoPagesText() && view_->lastPage() > 0;
    const std::optional<double> number = ZoomRules::parse(text);
    // When there is no number, the two-page view is shown if allowed; otherwise the box keeps the
    // chosen text.
    if (!number) {
        if (twoPages)
            showTwoPages();
        else
            zoomList()->setEditText(choice);
        return;
    }
    // Compared with the rounded number, so with zoom_ at 150 a choice of 150.4 only rewrites the
    // list text.
    if (!view_->twoPages() && zoom_ == std::nearbyint(*number)) {
        zoomList()->showZoomText(ZoomRules::percentText(zoom_));
        return;
    }
    // ZoomRules::limited bounds the zoom before it reaches the view.
    showZoom(ZoomRules::limited(*number));
}

void PreviewWindow::zoomIn()
{
    if (!status_.showZoomButton)
        return;
    const double before = zoom_;
    // From the two-page view either button returns to 100; otherwise ZoomRules gives the next
    // step.
    zoom_ = view_->twoPages() ? 100 : ZoomRules::zoomIn(before);
    appliedZoomText_.clear();  // choosing the former zoom from the list works again
    // Nothing is redrawn when the zoom is already at the end of its steps.
    if (zoom_ != before || view_->twoPages())
        showZoom(zoom_);
}

void PreviewWindow::zoomOut()
{
    if (!status_.showZoomButton)
        return;
    const double before = zoom_;
    zoom_ = view_->twoPages() ? 100 : ZoomRules::zoomOut(before);
    appliedZoomText_.clear();
    if (zoom_ != before || view_->twoPages())
        showZoom(zoom_);
}

// ---- Find ---------------------------------------------------------------------------------

void PreviewWindow::openFindDialog()
{
    // Made once and kept, so its text and options remain for findAgain.
    if (!find_) {
        find_ = new FindDialog(this);
        connect(find_, &FindDialog::searchRequested, this, &PreviewWindow::findText);
    }
    find_->exec();
    activateWindow();  // the keys go to the window again
}

void PreviewWindow::findAgain()
{
    // Before any search, F3 opens the dialog instead.
    if (!find_ || !find_->hasSearched()) {
        openFindDialog();  // nothing to search again yet
        return;
    }
    // The repeated search starts from the current page.
    find_->selectCurrentPage();
    find_->findNext();
}

void PreviewWindow::findText(const QString& text)
{
    Document& document = engine_.document();
    // There is nothing to search with no records, no dialog, or pages laid out from a text.
    if (document.Count() == 0 || !find_ || !findOffered())
        return;
    BusyCursor busy;
    // Rows count from 1; a reset or unset row starts at the first.
    if (status_.findRow <= 0)
        status_.findRow = 1;
    int32_t firstPage = view_->currentPage();
    // Searching all pages restarts at row 1 of page 0.
    if (find_->allPages()) {
        status_.findRow = 1;
        firstPage = 0;
    }
    DocumentSearch::Request request = find_->request();
    request.text = text;
    const std::optional<DocumentSearch::Hit> hit = DocumentSearch::find(document, request, status_.findRow, firstPage);
    if (!hit) {
        UserMessages::report(UserMessage{UserMessage::Kind::Warning, QStringLiteral("Attention"),
                                         QLatin1Char('<') + text + QStringLiteral(">\n")
                                             + TranslateText(QStringLiteral("Not found@67")),
                                         0});
        return;
    }
    // Only the pictures of the hit's page show the mark: the old hit's and the new one's.
    if (document.foundPage >= 0)
        view_->dropPicturesOf(document.foundPage);
    // Recorded on the document, where forgetSearchHit clears it again.
    document.foundRecord = hit->count;
    document.foundPage = hit->page;
    view_->dropPicturesOf(hit->page);
    // The next search starts one row past this hit: a hit at position 7 continues from row 8.
    status_.findRow = hit->position + 1;
    goPage(hit->page);
}

} // namespace quireline
