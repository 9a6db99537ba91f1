#pragma once
#include <QCommandLineParser>
#include <functional>

/// `quireline print IN [--printer Q] [--pages R] [--copies N] [--bin B] [--sides S]
/// [-o NAME=VALUE ...] [--timeout SECONDS] [--wait SECONDS]`: prints a document and waits until
/// the print server has printed it or given up on it, at most --wait seconds (a job still
/// waiting then ends the command with kExitPrintPending). --sides and -o are checked against
/// what the printer offers before anything is loaded or printed.
class PrintCommand {
public:
    /// The options of the command.
    static void addOptions(QCommandLineParser& parser);
    /// --timeout, which every command that asks the print server takes.
    static void addServerOptions(QCommandLineParser& parser);
    /// Applies --timeout; an empty text, or what is wrong with it.
    static QString applyServerOptions(const QCommandLineParser& parser);
    /// Checks --wait and applies --timeout, before anything asks the print server; an empty
    /// text, or what is wrong.
    static QString checkOptions(const QCommandLineParser& parser);
    /// Chooses the printer, loads the input with `load` (an exit code) and prints; an exit code.
    static int run(const QCommandLineParser& parser, const std::function<int()>& load);
};
