#include "files/FileErrors.h"

#include <quireline/AutomationError.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace quireline {

void FileErrors::raise(const QFileDevice& file, const QString& source)
{
    int32_t number = 75;  // Path/File access error
    const QFileInfo info(file.fileName());
    if (file.fileName().isEmpty())
        number = 52;  // Bad file name or number
    else if (!info.absoluteDir().exists())
        number = 76;  // Path not found
    else if (file.error() == QFileDevice::PermissionsError || errno == EACCES)
        number = 70;  // Permission denied
    else if ((file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError) && errno == ENOSPC)
        number = 61;  // Disk full (Qt calls a full disk a resource error)
    else if (file.error() == QFileDevice::WriteError)
        number = 57;  // Device I/O error
    const QString detail = file.errorString().isEmpty() ? AutomationError::standardDescription(number)
                                                        : file.errorString();
    throw AutomationError(number, source, QStringLiteral("%1: %2").arg(file.fileName(), detail));
}

int32_t FileErrors::readErrorNumber(const QString& path)
{
    if (path.trimmed().isEmpty())
        return 52;  // Bad file name or number
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return 76;  // Path not found
    if (!info.exists())
        return 53;  // File not found
    if (info.isDir())
        return 75;  // Path/File access error
    if (!info.isReadable())
        return 70;  // Permission denied
    return 57;      // Device I/O error
}

int32_t FileErrors::number(const FileProblem& problem)
{
    if (problem.file.trimmed().isEmpty())
        return 52;  // Bad file name or number
    switch (problem.errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return 76;  // Path not found
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;  // Permission denied
    case ENOSPC:
    case EDQUOT:
        return 61;  // Disk full
    case EIO:
    case EFBIG:
    case EPIPE:
        return 57;  // Device I/O error
    default:
        return 75;  // Path/File access error
    }
}

void FileErrors::raise(const FileProblem& problem, const QString& source)
{
    const int32_t n = number(problem);
    const QString reason = problem.reason.isEmpty() ? AutomationError::standardDescription(n) : problem.reason;
    throw AutomationError(n, source, FileProblem{problem.file, reason, problem.errorNumber}.text());
}

} // namespace quireline
