#pragma once

/// What the tool does when SIGINT, SIGTERM or SIGHUP stops it: it removes the partial files
/// and the temporary folders it has open (InterruptCleanup) and then ends by the signal, as
/// its default action would, so a shell sees 128 + the signal's number.
class InterruptHandler {
public:
    /// Installs the handler for the three signals (not for one the caller ignores, as nohup
    /// does for SIGHUP).
    static void install();
};
