#include "common/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quireline {

BusyCursor::BusyCursor()
{
    if (qGuiApp && QGuiApplication::platformName() != QLatin1String("offscreen")) {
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
