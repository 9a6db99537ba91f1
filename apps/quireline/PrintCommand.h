#pragma once
#include <QCommandLineParser>
#include <functional>

/// `quireline print IN [--printer Q] [--pages R] [--copies N] [--bin B] [--sides S]
/// [-o NAME=VALUE ...]`: prints a document and waits until the print server has printed it or
/// given up on it. --sides and -o are checked against what the printer offers before anything
/// is loaded or printed.
class PrintCommand {
public:
    /// The options of the command.
    static void addOptions(QCommandLineParser& parser);
    /// Chooses the printer, loads the input with `load` (an exit code) and prints; an exit code.
    static int run(const QCommandLineParser& parser, const std::function<int()>& load);
};
