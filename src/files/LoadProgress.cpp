#include "files/LoadProgress.h"

#include <QCoreApplication>

namespace quireline {

namespace {
thread_local qint64 eventInterval = 100;  // ms
} // namespace

void LoadProgress::setEventInterval(int milliseconds)
{
    eventInterval = milliseconds;
}

LoadProgress::LoadProgress()
{
    timer_.start();
}

void LoadProgress::maybeProcessEvents()
{
    if (timer_.elapsed() < eventInterval || !QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    timer_.restart();
}

} // namespace quireline
