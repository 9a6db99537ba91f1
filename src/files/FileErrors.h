#pragma once
#include "files/FileProblem.h"

#include <QFileDevice>
#include <QString>

namespace quireline {

/// Turns a failed file operation into the AutomationError a host sees.
class FileErrors {
public:
    /// Raises the error that fits what went wrong with the file (path not found, permission
    /// denied, disk full, ...), with the file's own message as description.
    [[noreturn]] static void raise(const QFileDevice& file, const QString& source);
    /// The same for a problem that carries the system's error number.
    [[noreturn]] static void raise(const FileProblem& problem, const QString& source);
    /// The error number that fits a problem.
    static int32_t number(const FileProblem& problem);
};

} // namespace quireline
