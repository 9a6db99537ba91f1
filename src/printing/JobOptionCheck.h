#pragma once
#include "printing/JobOption.h"
#include "printing/PrinterQueue.h"

#include <QStringList>
#include <optional>

namespace quireline {

/// Checks a setting asked for a print job against what the queue offers (PrinterQueue::options):
/// the name must be one of the queue's options and the value one of that option's choices, both
/// compared without regard to case; the result is spelled as the queue spells them. "sides"
/// (one-sided, two-sided-long-edge, two-sided-short-edge) is understood by every queue: a queue
/// that offers no "sides" of its own but a PPD "Duplex" option gets its None, DuplexNoTumble or
/// DuplexTumble; a queue that can print on one side only needs nothing sent for one-sided.
class JobOptionCheck {
public:
    struct Result {
        std::optional<JobOption> option; ///< what the job sends; none when nothing needs sending
        QString error;                   ///< why the queue cannot take it; empty when it can
        bool ok() const { return error.isEmpty(); }
    };

    static Result check(const PrinterQueue& queue, const QString& name, const QString& value);
    /// The values of "sides".
    static const QStringList& sidesValues();
};

} // namespace quireline
