/*
 * Moves standard input and output through files in private temporary folders, and keeps
 * descriptors 0 to 2 taken when the caller closed them. occupy has to run before anything opens a
 * file; it records in closedStream which streams were closed. The StandardInput and StandardOutput
 * methods check that record first and report "it is closed". StandardOutput needs temporaryFile
 * before copyOut, which reads the path stored there.
 */
#include "StandardStreams.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// 65536 bytes per read and write.
constexpr qint64 kChunk = 1 << 16;
bool closedStream[3] = {false, false, false};

// Copies one open device to another in chunks; false with the reason when either fails.
bool copy(QFile& from, QFile& to, QString* error)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = from.read(buffer.data(), kChunk);
        if (got < 0) {
            *error = from.errorString();
            return false;
        }
        // A read of 0 bytes is the end of the input, and the only way the loop ends without an
        // error.
        if (got == 0)
            break;
        // A short write counts as a failure; the rest of the chunk is not retried.
        if (to.write(buffer.constData(), got) != got) {
            *error = to.errorString();
            return false;
        }
    }
    if (!to.flush()) {
        *error = to.errorString();
        return false;
    }
    return true;
}
} // namespace

QString StandardInput::saveAsText(QString* error)
{
    if (ClosedStreams::wasClosed(STDIN_FILENO)) {
        *error = QStringLiteral("it is closed");
        return QString();
    }
    if (!dir_.isValid()) {
        *error = dir_.errorString();
        return QString();
    }
    QFile in;
    QFile out(dir_.filePath(QStringLiteral("stdin.txt")));
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        *error = in.errorString();
        return QString();
    }
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return QString();
    }
    if (!copy(in, out, error))
        return QString();
    // Closing before the path is returned puts every byte in the file before a loader opens it.
    out.close();
    return out.fileName();
}

QString StandardOutput::temporaryFile(const QString& kind, QString* error)
{
    if (ClosedStreams::wasClosed(STDOUT_FILENO)) {  // nothing to write the document for
        *error = QStringLiteral("it is closed");
        return QString();
    }
    if (!dir_.isValid()) {
        *error = dir_.errorString();
        return QString();
    }
    // The path is kept for copyOut: the kind "pdf" gives stdout.pdf.
    path_ = dir_.filePath(QStringLiteral("stdout.") + kind);
    return path_;
}

void ClosedStreams::occupy()
{
    for (int fd = 0; fd < 3; ++fd) {
        // A descriptor is treated as closed only when F_GETFD fails with EBADF; any other failure
        // leaves it alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedStream[fd] = true;
        // The lowest free number: this one, as the ones below are open.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // If open returns another number, dup2 puts /dev/null on fd and the extra descriptor is
        // closed; when open fails, fd stays closed but is still marked.
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

bool ClosedStreams::wasClosed(int fd)
{
    return fd >= 0 && fd < 3 && closedStream[fd];
}

bool StandardOutput::copyOut(QString* error)
{
    if (ClosedStreams::wasClosed(STDOUT_FILENO)) {
        *error = QStringLiteral("it is closed");
        return false;
    }
    // Flushing first puts text already buffered by stdio ahead of the document.
    std::fflush(stdout);
    QFile in(path_);
    QFile out;
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    return copy(in, out, error);
}
