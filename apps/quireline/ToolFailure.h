#pragma once
#include <QString>

/// Writes "quireline: message" to standard error and returns the exit code, so that a
/// command ends with `return fail(kExitOutputError, ...)`.
int fail(int code, const QString& message);

/// Writes "quireline: warning: message" to standard error: the command goes on.
void warn(const QString& message);

/// Names a usage error of a command on standard error, points at the command's help and
/// returns kExitUsageError.
int usageError(const QString& command, const QString& message);

/// Shows the library's messages for the user as the tool's own, on standard error:
/// "quireline: message" ("quireline: warning: message" for a warning), whatever the title the
/// library gives them. For the commands without a window.
void showLibraryMessagesAsTheTools();
