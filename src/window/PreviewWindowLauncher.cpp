/*
 * Opens preview windows only when a QApplication runs, and remembers the last one opened on this
 * thread through a guarded pointer. That pointer turns null once the closed window has been
 * deleted, so current() never returns a dead window.
 */
#include "window/PreviewWindowLauncher.h"

#include "window/PreviewWindow.h"
#include "window/WaitWindow.h"

#include <QApplication>
#include <QPointer>

namespace quireline {

namespace {
thread_local QPointer<PreviewWindow> shownPreviewWindow;
} // namespace

bool PreviewWindowLauncher::canOpen()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool PreviewWindowLauncher::open(PreviewWindowStatus& status, DocumentEngine& engine, PreviewWindowHooks hooks,
                                 const std::function<void(PreviewWindow&)>& connect)
{
    if (!canOpen())
        return false;
    // The window has no parent; the closed-to-deleteLater connection below is what frees it.
    auto* window = new PreviewWindow(status, engine, hooks);
    // Runs before open() so the caller's connections already catch whatever the window emits while
    // it is shown.
    if (connect)
        connect(*window);
    QObject::connect(window, &PreviewWindow::closed, window, &QObject::deleteLater);
    // Set before open(), so current() reaches the window while a modal one runs.
    shownPreviewWindow = window;
    window->open();
    return true;
}

PreviewWindow* PreviewWindowLauncher::current()
{
    return shownPreviewWindow.data();
}

void PreviewWindowLauncher::followLongOperations()
{
    if (canOpen())
        WaitWindow::followLongOperations();
}

} // namespace quireline
