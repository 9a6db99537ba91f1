#include "common/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace quireline {

BusyCursor::BusyCursor()
{
    // The cursor belongs to the GUI thread: a host working on another thread shows none.
    if (qGuiApp && QThread::currentThread() == qGuiApp->thread()
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        active_ = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace quireline
