#include "files/SafeFileWriter.h"

namespace quireline {

bool SafeFileWriter::writeFile(const QString& path, QString* error,
                               const std::function<bool(QIODevice& out, QString* error)>& write)
{
    SafeFileWriter file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write(file.file(), error)) {
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SafeFileWriter::open()
{
    if (file_.fileName().trimmed().isEmpty()) {
        error_ = QStringLiteral("No file name");
        return false;
    }
    return file_.open(QIODevice::WriteOnly);
}

bool SafeFileWriter::write(QByteArrayView bytes)
{
    if (file_.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    error_ = file_.errorString();
    return false;
}

bool SafeFileWriter::commit()
{
    if (!file_.flush() || file_.error() != QFileDevice::NoError) {
        if (error_.isEmpty())
            error_ = file_.errorString();
        file_.cancelWriting();
        file_.commit();  // discards the temporary file
        return false;
    }
    if (!file_.commit()) {
        if (error_.isEmpty())
            error_ = file_.errorString();
        return false;
    }
    return true;
}

} // namespace quireline
