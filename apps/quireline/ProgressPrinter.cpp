/*
 * Turns the preview's Progress signals into one rewritten line on standard error. Begun and ended
 * stages are counted, so nested operations share one line and one timer. Advances draw the line
 * only after the delay, and the line is erased when the outermost operation ends or when the
 * printer is destroyed.
 */
#include "ProgressPrinter.h"

#include <quireline/Preview.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace quireline;

ProgressPrinter::ProgressPrinter(Preview& preview, bool quiet)
{
    // Decided once here: when disabled, onProgress ignores every stage, so running_ and the timer
    // never move.
    enabled_ = !quiet && ::isatty(STDERR_FILENO) == 1;
    // Lets the tests see the line without waiting a second.
    if (const char* delay = std::getenv("QUIRELINE_PROGRESS_DELAY_MS"))
        delayMs_ = std::atoll(delay);
    connect(&preview, &Preview::Progress, this,
            [this](ProgressStageType stage, const QString& operation, qint64 done, qint64 total) {
                onProgress(stage, operation, done, total);
            });
}

ProgressPrinter::~ProgressPrinter()
{
    clear();
}

void ProgressPrinter::onProgress(int stage, const QString& operation, qint64 done, qint64 total)
{
    if (!enabled_)
        return;
    switch (stage) {
    case prPGBegan:
        // Only the outermost begin starts the timer, so an inner operation does not reset the
        // delay.
        if (running_++ == 0)
            timer_.start();
        break;
    case prPGAdvanced:
        if (timer_.elapsed() >= delayMs_ && done > 0) {
            const QString line = total > 0 ? QStringLiteral("%1: page %2 of %3").arg(operation).arg(done).arg(total)
                                           : QStringLiteral("%1: page %2").arg(operation).arg(done);
            // The carriage return goes back to the start of the line and ESC[K erases what an
            // earlier, longer line left behind.
            std::fprintf(stderr, "\r%s\033[K", qPrintable(line));
            std::fflush(stderr);
            shown_ = true;
        }
        break;
    case prPGEnded:
        // An end without a matching begin leaves the count at 0.
        if (running_ > 0 && --running_ == 0)
            clear();
        break;
    }
}

void ProgressPrinter::clear()
{
    if (!shown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
}
