#pragma once
#include "ToolArguments.h"

#include <functional>

/// `quireline print IN [--printer Q] [--pages R] [--copies N] [--bin B] [--sides S]
/// [-o NAME=VALUE ...] [--timeout SECONDS] [--wait SECONDS]`: prints a document and waits until
/// the print server has printed it or given up on it, at most --wait seconds (a job still
/// waiting then ends the command with kExitPrintPending). --sides and -o are checked against
/// what the printer offers before anything is loaded or printed.
class PrintCommand {
public:
    /// Applies --timeout, which every command that asks the print server takes, before
    /// anything asks it.
    static void applyServerOptions(const ToolArguments& args);
    /// Chooses the printer, loads the input with `load` (an exit code) and prints; an exit code.
    static int run(const ToolArguments& args, const std::function<int()>& load);
};
