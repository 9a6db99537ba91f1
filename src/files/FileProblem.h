#pragma once
#include <QString>

namespace quireline {

/// Why a file could not be written or read: the file concerned (a page's own file for outputs
/// of several files), the reason in words ("No space left on device", "Is a directory") and the
/// system's error number (errno) when the system gave the reason, else 0.
struct FileProblem {
    QString file;
    QString reason;
    int errorNumber = 0;

    /// A problem the system reported through errno.
    static FileProblem fromSystem(const QString& file, int errorNumber);
    /// "FILE: REASON", or the reason alone when no file is concerned.
    QString text() const { return file.isEmpty() ? reason : file + QStringLiteral(": ") + reason; }
};

} // namespace quireline
