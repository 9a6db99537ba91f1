#include "recording/MemoryPictures.h"

#include <quireline/AutomationError.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>

namespace quireline {

MemoryPictures::~MemoryPictures()
{
    documentDiscarded();
}

namespace {
// Written straight through, so that a full temporary folder is noticed at the write that
// fails, with the system's reason (a failed buffer flush says only "Unknown error").
class PictureFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};
} // namespace

QString MemoryPictures::save(const QImage& picture, const QString& source)
{
    if (picture.isNull())
        throw AutomationError(481, source, QStringLiteral("Invalid picture"));
    const bool transparent = picture.hasAlphaChannel();
    const QString suffix = transparent ? QStringLiteral("png") : QStringLiteral("bmp");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, suffix.toLatin1());
    if (!writer.write(picture))
        throw AutomationError(75, source, QStringLiteral("Cannot save the picture: %1").arg(writer.errorString()));
    // QTemporaryFile creates the file exclusively, readable by the user only, with a random name.
    const QString pattern = QDir::tempPath() + QStringLiteral("/quireline-XXXXXXXX.") + suffix;
    PictureFile file(pattern);
    file.setAutoRemove(false);
    if (!file.openUnbuffered())
        throw AutomationError(75, source,
                              QStringLiteral("Cannot create a temporary picture file %1: %2").arg(pattern, file.errorString()));
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {  // a write cut short says nothing; the next one gives the reason
            const QString reason = file.errorString();
            const QString name = file.fileName();
            file.remove();
            throw AutomationError(75, source, QStringLiteral("Cannot save the picture to %1: %2").arg(name, reason));
        }
        done += qsizetype(n);
    }
    file.close();
    files_.insert(file.fileName(), false);
    return file.fileName();
}

void MemoryPictures::keep(const QString& path)
{
    auto it = files_.find(path);
    if (it != files_.end())
        *it = true;
}

void MemoryPictures::documentDiscarded()
{
    for (auto it = files_.begin(); it != files_.end();) {
        if (!it.value()) {
            QFile::remove(it.key());
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace quireline
