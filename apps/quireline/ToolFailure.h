#pragma once
#include <QString>

/// Writes "quireline: message" to standard error and returns the exit code, so that a
/// command ends with `return fail(kExitOutputError, ...)`.
int fail(int code, const QString& message);

/// Names a usage error of a command on standard error, points at the command's help and
/// returns kExitUsageError.
int usageError(const QString& command, const QString& message);
