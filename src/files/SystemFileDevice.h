#pragma once
#include <QByteArray>
#include <QIODevice>

namespace quireline {

/// A device that writes to a file descriptor with the system's own calls, so that a failure
/// keeps the system's error number and reason (QFile's buffered writes may only say "Unknown
/// error"). Writes are gathered into pieces of 64 KiB. A pipe whose reader went away fails with
/// "Broken pipe" rather than ending the process with SIGPIPE. Write only, one way (no seeking).
class SystemFileDevice : public QIODevice {
public:
    SystemFileDevice() = default;
    ~SystemFileDevice() override;
    SystemFileDevice(const SystemFileDevice&) = delete;
    SystemFileDevice& operator=(const SystemFileDevice&) = delete;

    /// Takes over a descriptor open for writing; it is closed with the device.
    bool openDescriptor(int fd);
    /// Writes out what is gathered; false with the error kept when that fails.
    bool flushBuffer();
    /// Flushes and has the system put the data on the disk (fsync).
    bool sync();
    /// Flushes and closes the descriptor; false when either failed.
    bool closeChecked();
    /// Closes without writing out what is gathered (a write given up).
    void close() override;
    bool isSequential() const override { return true; }
    /// errno of the first failure, 0 while none.
    int errorNumber() const { return errorNumber_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int errorNumber);
    bool writeAll(const char* data, qint64 size);

    int fd_ = -1;
    QByteArray buffer_;
    int errorNumber_ = 0;
};

} // namespace quireline
