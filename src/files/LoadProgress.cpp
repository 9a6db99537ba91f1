#include "files/LoadProgress.h"

#include <QCoreApplication>

namespace quireline {

namespace {
constexpr qint64 kEventInterval = 100;  // ms
} // namespace

LoadProgress::LoadProgress()
{
    timer_.start();
}

void LoadProgress::maybeProcessEvents()
{
    if (timer_.elapsed() < kEventInterval || !QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    timer_.restart();
}

} // namespace quireline
