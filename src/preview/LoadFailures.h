#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// How the Preview members that load files and text tell the host a load failed: the host
/// hears it through the message listeners, the user is not shown anything.
class LoadFailures {
public:
    /// The error number of a load that ran out of memory.
    static constexpr int32_t kOutOfMemory = 7;

    /// Notifies the listeners of the failure, titled "Print Preview".
    static void tellHost(const QString& text, int32_t number);
    /// Notifies the listeners of a load that succeeded only in part (a warning).
    static void warnHost(const QString& text);
};

} // namespace quireline
