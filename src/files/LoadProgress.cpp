/*
 * Reports a long load's progress. The constructor and each timed checkIn() tell the page after the
 * document's last one, and step() in the header calls checkIn() once every 1024 steps.
 */
#include "files/LoadProgress.h"

#include "model/Document.h"

#include <QCoreApplication>

namespace quireline {

namespace {
// Each thread has its own value, so a setting changes only the calling thread's loads.
thread_local qint64 eventInterval = 100;  // ms
} // namespace

void LoadProgress::setEventInterval(int milliseconds)
{
    eventInterval = milliseconds;
}

LoadProgress::LoadProgress(const Document& document, const QString& title) : document_(document), task_(title)
{
    task_.setPage(int64_t(document_.lastPage) + 1);
    timer_.start();
}

bool LoadProgress::checkIn()
{
    if (timer_.elapsed() >= eventInterval) {
        task_.setPage(int64_t(document_.lastPage) + 1);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        timer_.restart();
    }
    return !task_.cancelled();
}

} // namespace quireline
