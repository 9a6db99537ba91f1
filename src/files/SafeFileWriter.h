#pragma once
#include <QSaveFile>
#include <QString>
#include <functional>

namespace quireline {

/// Writes a file so that a failure never destroys the file it replaces: the data goes to a
/// temporary file in the same folder, which is renamed over the target only once all of it
/// has reached the disk. Buffered data is flushed and checked before the rename, since a
/// write that fails while still buffered would otherwise go unnoticed.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const QString& path) : file_(path) {}

    /// Writes the file at `path` through `write`, which fills in the error text when it fails;
    /// false, with the reason in `error`, when opening, writing or completing the file failed.
    static bool writeFile(const QString& path, QString* error,
                          const std::function<bool(QIODevice& out, QString* error)>& write);

    bool open();
    /// Where the data goes.
    QSaveFile& file() { return file_; }
    bool write(QByteArrayView bytes);
    /// Completes the file; false (and the old file untouched) when anything failed.
    bool commit();
    /// Gives up: the target stays as it was.
    void cancel() { file_.cancelWriting(); }
    QString errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

private:
    QSaveFile file_;
    QString error_;
};

} // namespace quireline
