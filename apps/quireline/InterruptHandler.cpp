#include "InterruptHandler.h"

#include "files/InterruptCleanup.h"

#include <csignal>

namespace {
void onSignal(int signalNumber)
{
    quireline::InterruptCleanup::removeAll();
    // The handler was reset to the default action on entry: once this returns, the signal
    // (pending while the handler runs) ends the program with its own status.
    ::raise(signalNumber);
}
} // namespace

void InterruptHandler::install()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // The other two wait while one is handled, so the cleanup runs once.
        for (const int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signalNumber, &action, nullptr);
    }
}
