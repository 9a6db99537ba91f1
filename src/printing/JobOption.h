#pragma once
#include <QList>
#include <QString>

namespace quireline {

/// A setting sent with a print job as the queue names it: "Duplex" = "DuplexNoTumble",
/// "Resolution" = "1200dpi", "sides" = "two-sided-long-edge".
struct JobOption {
    QString name;
    QString value;
    friend bool operator==(const JobOption&, const JobOption&) = default;
};

using JobOptions = QList<JobOption>;

} // namespace quireline
