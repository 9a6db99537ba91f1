#pragma once
#include "common/BusyCursor.h"

#include <QElapsedTimer>
#include <cstdint>

namespace quireline {

/// Keeps the user interface alive while a long load runs: the busy pointer while it lives, and
/// the pending window events processed now and then (a few times a second at most).
class LoadProgress {
public:
    LoadProgress();
    /// The least time between two rounds of event processing, in milliseconds (100 unless a
    /// test asks for events at every round).
    static void setEventInterval(int milliseconds);
    /// One unit of work done; cheap enough to call for every line.
    void step()
    {
        if ((++steps_ & 1023u) == 0)
            maybeProcessEvents();
    }

private:
    void maybeProcessEvents();

    BusyCursor busy_;
    QElapsedTimer timer_;
    uint32_t steps_ = 0;
};

} // namespace quireline
