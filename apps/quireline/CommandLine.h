#pragma once
#include <QStringList>

/// The commands of the quireline tool.
class CommandLine {
public:
    /// Runs the command the arguments name; returns the process exit code.
    static int run(const QStringList& arguments);
};
