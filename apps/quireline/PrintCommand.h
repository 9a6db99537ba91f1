#pragma once
#include <QStringList>

/// `quireline print FILE [--printer Q] [--pages R] [--copies N] [--bin B]`: prints a structured
/// or text file and waits until the print server has printed it or given up on it.
class PrintCommand {
public:
    /// The arguments after "print"; a process exit code.
    static int run(QStringList args);
};
