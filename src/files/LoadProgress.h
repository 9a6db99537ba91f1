#pragma once
#include "common/BusyCursor.h"
#include "common/ProgressReporter.h"

#include <QElapsedTimer>
#include <cstdint>

namespace quireline {

class Document;

/// Keeps the user interface alive while a long load runs: the busy pointer while it lives, the
/// pending window events processed now and then (a few times a second at most), and the page
/// the load has reached told on the progress channel (the wait window shows it). A load asks
/// step() whether to go on: the user may stop it, and what was loaded until then stays.
class LoadProgress {
public:
    /// A load into `document`, its pages counted from its last page.
    explicit LoadProgress(const Document& document, const QString& title = QStringLiteral("Please wait : Reading file@35"));
    /// The least time between two rounds of event processing, in milliseconds (100 unless a
    /// test asks for events at every round).
    static void setEventInterval(int milliseconds);
    /// One unit of work done; cheap enough to call for every line. False when the user asked
    /// the load to stop.
    bool step()
    {
        if ((++steps_ & 1023u) == 0)
            return checkIn();
        return true;
    }

    /// `units` units of work done at once (a large piece of a load, a page laid out).
    bool steps(uint32_t units)
    {
        const uint32_t before = steps_;
        steps_ += units;
        return (before >> 10) == (steps_ >> 10) || checkIn();
    }

private:
    bool checkIn();

    BusyCursor busy_;
    const Document& document_;
    ProgressReporter::Task task_;
    QElapsedTimer timer_;
    uint32_t steps_ = 0;
};

} // namespace quireline
