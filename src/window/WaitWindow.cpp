/*
 * Shows a non-blocking please-wait dialog for long operations by listening to ProgressReporter
 * events. A Began event creates or reuses the thread's window and shows the event's text and page.
 * Advanced updates it, and the Ended event of the outermost operation hides it and deletes it
 * later. The window can only be dismissed by cancelling: Escape and closing both ask the running
 * operation to stop. Everything stays per thread, and nothing happens without a QApplication.
 */
#include "window/WaitWindow.h"

#include "texts/Translation.h"
#include "dialogs/TranslateForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace quireline {

namespace {
// Guarded pointer, so a window deleted by WA_DeleteOnClose or deleteLater reads as null and the
// next Began creates a new one.
thread_local QPointer<WaitWindow> shownWaitWindow;
// Keeps followLongOperations from adding the same listener twice on this thread.
thread_local bool following = false;

void onProgress(const ProgressEvent& event)
{
    // A QGuiApplication or a core application has no widgets, so progress goes unseen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    switch (event.kind) {
    case ProgressEvent::Kind::Began:
        // A nested operation's Began reuses the window already shown; a new one is owned by
        // whatever window is active now.
        if (!shownWaitWindow) {
            shownWaitWindow = new WaitWindow(QApplication::activeWindow());
            shownWaitWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        shownWaitWindow->showProgress(event);
        shownWaitWindow->show();
        shownWaitWindow->raise();
        // Painted at once because the operation keeps the thread busy and the event loop would not
        // paint it in time.
        shownWaitWindow->repaint();
        break;
    case ProgressEvent::Kind::Advanced:
        if (shownWaitWindow) {
            shownWaitWindow->showProgress(event);
            shownWaitWindow->repaint();  // drawn now: the operation does not return to the event loop
        }
        break;
    case ProgressEvent::Kind::Ended:
        // Only the Ended event at depth 1 or less closes the window; nested operations ending
        // leave it up for their caller.
        if (shownWaitWindow && event.depth <= 1) {
            WaitWindow* window = shownWaitWindow;
            // Cleared first, so a Began arriving later builds a fresh window rather than reusing
            // the one being deleted.
            shownWaitWindow = nullptr;
            window->hide();
            // Deleted once control is back in the event loop.
            window->deleteLater();
        }
        break;
    }
}
} // namespace

WaitWindow::WaitWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      message_(new QLabel(this)),
      page_(new QLabel(this))
{
    setObjectName(QStringLiteral("WaitWindow"));
    // A tagged title; TranslateForm at the end of the constructor replaces it with the current
    // language's text.
    setWindowTitle(QStringLiteral("Please Wait@34"));
    setModal(false);
    QFont large = font();
    large.setPointSizeF(12);
    // Both labels share the same look and minimum width, so the dialog keeps one width however
    // short the texts are.
    for (QLabel* label : {message_, page_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFont(large);
        label->setMinimumWidth(240);
    }
    message_->setObjectName(QStringLiteral("lbMessage"));
    page_->setObjectName(QStringLiteral("lbPage"));
    QPalette red = page_->palette();
    red.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    page_->setPalette(red);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(page_);
    // The dialog follows its labels' size, so adjustSize() after each new text shrinks or grows
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TranslateForm(this);
}

void WaitWindow::followLongOperations()
{
    if (following)
        return;
    following = true;
    ProgressReporter::addListener(onProgress);
}

WaitWindow* WaitWindow::current()
{
    return shownWaitWindow;
}

void WaitWindow::showProgress(const ProgressEvent& event)
{
    message_->setText(TranslateText(event.title));
    // No page line when event.page is 0 or less; for page 3 it reads as the translated page word,
    // a space, then 3.
    page_->setText(event.page > 0 ? TranslateText(QStringLiteral("Page@5")) + QLatin1Char(' ') + QString::number(event.page)
                                  : QString());
    adjustSize();
}

QString WaitWindow::message() const
{
    return message_->text();
}

QString WaitWindow::pageText() const
{
    return page_->text();
}

void WaitWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted here so QDialog's own Escape handling does not reject and close the window.
        ProgressReporter::requestCancel();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WaitWindow::closeEvent(QCloseEvent* event)
{
    // The window goes with its operation, not before it; closing it asks the operation to stop.
    if (ProgressReporter::running()) {
        ProgressReporter::requestCancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace quireline
