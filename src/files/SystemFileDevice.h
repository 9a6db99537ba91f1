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
    /// For a regular file that will be synced: has the system start putting each few megabytes
    /// on the disk as soon as they are written, so that the disk works while the rest is being
    /// made and the final sync finds little left to wait for. Off until asked.
    void startWritebackEarly() { writebackEarly_ = true; }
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

    void hintWriteback();

    int fd_ = -1;
    QByteArray buffer_;
    bool writebackEarly_ = false;
    qint64 written_ = 0;          // bytes written to the descriptor
    qint64 writebackStarted_ = 0; // bytes whose writing to the disk was started
    int errorNumber_ = 0;
};

} // namespace quireline
