#pragma once
#include "window/PageView.h"
#include "window/PreviewWindowHooks.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QTimer;

namespace quireline {

class DocumentEngine;
class FindDialog;
class PreviewToolbar;
class TrayIcon;
class ZoomList;
struct PreviewWindowStatus;

/// The preview window: the document's pages with a toolbar (exit, zoom, print, find, page
/// arrows, fitted views, custom button), a status bar with the page indicator, the page area
/// with its scroll bars, the keyboard, the find and go-to-page dialogs and the notification-area
/// icon.
///
/// The window reads the document it shows through the engine, draws pages through the function
/// it is given, reads its options from and writes its state to the status, and asks its owner
/// to print. Closing it discards the document.
class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    /// The window uses the hooks' drawPage and print; the events are its signals.
    using Hooks = PreviewWindowHooks;

    PreviewWindow(PreviewWindowStatus& status, DocumentEngine& engine, Hooks hooks, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    /// Shows the window on the first page, in the window state and at the position the status
    /// asks for; modal, it returns once the window has closed (the window may be gone then).
    void open();

    PageView* pageView() const { return view_; }
    PreviewToolbar* toolbar() const { return toolbar_; }
    ZoomList* zoomList() const;
    QLabel* pageIndicator() const { return pageIndicator_; }
    /// The find dialog, or nullptr before the first search.
    FindDialog* findDialog() const { return find_; }
    TrayIcon* trayIcon() const { return tray_; }
    /// The zoom of the single-page views in percent; -1 in the two-page view.
    double zoom() const { return zoom_; }

    // What the buttons, keys and menus do.
    /// Closes the window (Exit).
    void closePreview();
    /// Prints through the owner; closes the window afterwards with QuitAfterPrint when it printed.
    void makePrint();
    /// The find dialog, modal.
    void openFindDialog();
    /// Searches again from the current page with the find dialog's text (F3).
    void findAgain();
    /// Searches with the find dialog's options and shows the hit, or tells the user.
    void findText(const QString& text);
    /// The go-to-page dialog, modal.
    void openGoToPageDialog();
    /// Shows a page from its top-left corner.
    void goPage(int32_t page);
    /// Applies a zoom list text: a zoom in percent, or a fitted view.
    void applyZoomChoice(const QString& text);
    void zoomIn();
    void zoomOut();
    /// Shows the window again after it was minimized.
    void restore();
    /// The pages changed while the window shows them (a host edited its text document): the
    /// page count is read again and every page is drawn anew.
    void pagesChanged();

signals:
    /// The custom button was pressed.
    void customButtonClicked();
    /// A print from the window ended (the status says whether it produced output).
    void printFinished();
    /// The window closed and its document was discarded.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatusBar();
    void buildShortcuts();
    /// Each activation: options, translation, tray icon, the imposed zoom; the timer runs.
    void activate();
    void applyOptions();
    /// Whether find is offered: the host wants its button and the pages come from records.
    bool findOffered() const;
    /// The options as the window applies them (find left out where it is not offered).
    PreviewWindowStatus shownOptions() const;
    void prepareWindow();
    void applyZoomOption();
    /// Shows the single-page view at a zoom (percent).
    void showZoom(double zoom);
    void showTwoPages();
    void updateTitle();
    void writePageIndicator();
    void onButton(const QString& key);
    void onPageChanged(int32_t page);
    void onTimer();
    void forgetSearchHit();
    void placeWindow();
    void savePosition() const;
    void updateStatus();
    void showIcon();

    PreviewWindowStatus& status_;
    DocumentEngine& engine_;
    Hooks hooks_;
    PageView* view_;
    PreviewToolbar* toolbar_;
    QLabel* iconPanel_ = nullptr;
    QLabel* pageIndicator_ = nullptr;
    QTimer* timer_;
    FindDialog* find_ = nullptr;
    TrayIcon* tray_ = nullptr;
    double zoom_ = 100;
    QString appliedZoomText_;
    QString zoomTitle_;
    bool pageTextPending_ = true;
    bool closed_ = false;
    struct MessagePresenter;
    std::unique_ptr<MessagePresenter> messages_;
};

} // namespace quireline
