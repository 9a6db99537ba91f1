#include "files/SystemFileDevice.h"

#include "files/FileProblem.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace quireline {

namespace {
constexpr qsizetype kPiece = 64 * 1024;
// How much is written before the disk is asked to start on it: large enough for few calls,
// small enough that the disk starts early.
constexpr qint64 kWritebackStep = qint64(8) << 20;

// Holds SIGPIPE back for the scope, so that writing to a pipe nobody reads fails with EPIPE;
// a SIGPIPE that the write raised is taken back, one that was pending before stays.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld()
    {
        if (raised && !pendingBefore_) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    bool raised = false;

private:
    sigset_t pipe_;
    sigset_t old_;
    bool pendingBefore_ = false;
};
} // namespace

SystemFileDevice::~SystemFileDevice()
{
    close();
}

bool SystemFileDevice::openDescriptor(int fd)
{
    close();
    fd_ = fd;
    errorNumber_ = 0;
    buffer_.clear();
    writebackEarly_ = false;
    written_ = 0;
    writebackStarted_ = 0;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SystemFileDevice::fail(int errorNumber)
{
    if (errorNumber_ == 0) {
        errorNumber_ = errorNumber;
        setErrorString(FileProblem::fromSystem(QString(), errorNumber).reason);
    }
    return false;
}

bool SystemFileDevice::writeAll(const char* data, qint64 size)
{
    PipeSignalHeld held;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            held.raised = errno == EPIPE;
            return fail(errno);
        }
        if (n == 0)
            return fail(EIO);
        data += n;
        size -= n;
        written_ += n;
    }
    if (writebackEarly_ && written_ - writebackStarted_ >= kWritebackStep)
        hintWriteback();
    return true;
}

void SystemFileDevice::hintWriteback()
{
    // Only a hint: the data is safe once sync() succeeds, whatever this call says.
    (void)::sync_file_range(fd_, writebackStarted_, written_ - writebackStarted_, SYNC_FILE_RANGE_WRITE);
    writebackStarted_ = written_;
}

qint64 SystemFileDevice::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || errorNumber_ != 0)
        return -1;
    if (buffer_.size() + size > kPiece && !flushBuffer())
        return -1;
    if (size >= kPiece)
        return writeAll(data, size) ? size : -1;
    buffer_.append(data, qsizetype(size));
    return size;
}

bool SystemFileDevice::flushBuffer()
{
    if (errorNumber_ != 0)
        return false;
    if (buffer_.isEmpty())
        return true;
    const bool written = writeAll(buffer_.constData(), buffer_.size());
    buffer_.clear();
    return written;
}

bool SystemFileDevice::sync()
{
    if (!flushBuffer())
        return false;
    while (::fsync(fd_) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }
    return true;
}

bool SystemFileDevice::closeChecked()
{
    const bool flushed = flushBuffer();
    bool closed = true;
    if (fd_ >= 0) {
        // Linux closes the descriptor even when close reports an error: never retried.
        closed = ::close(fd_) == 0 || errno == EINTR || fail(errno);
        fd_ = -1;
    }
    QIODevice::close();
    return flushed && closed;
}

void SystemFileDevice::close()
{
    buffer_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (isOpen())
        QIODevice::close();
}

} // namespace quireline
