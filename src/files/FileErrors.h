#pragma once
#include "files/FileProblem.h"

#include <QFileDevice>
#include <QString>
#include <cstdint>

namespace quireline {

/// Turns a failed file operation into the AutomationError a host sees.
class FileErrors {
public:
    /// Raises the error that fits what went wrong with the file (path not found, permission
    /// denied, disk full, ...), with the file's own message as description.
    [[noreturn]] static void raise(const QFileDevice& file, const QString& source);

    /// The number of the error that reading `path` ran into: 52 no name, 76 path not found,
    /// 53 file not found, 75 a folder, 70 permission denied, else 57 (device I/O error).
    static int32_t readErrorNumber(const QString& path);
    /// The same for a problem that carries the system's error number.
    [[noreturn]] static void raise(const FileProblem& problem, const QString& source);
    /// The error number that fits a problem.
    static int32_t number(const FileProblem& problem);
};

} // namespace quireline
