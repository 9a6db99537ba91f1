#include "recording/MemoryPictures.h"

#include <quireline/AutomationError.h>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>

namespace quireline {

MemoryPictures::~MemoryPictures()
{
    documentDiscarded();
}

QString MemoryPictures::save(const QImage& picture, const QString& source)
{
    if (picture.isNull())
        throw AutomationError(481, source, QStringLiteral("Invalid picture"));
    const bool transparent = picture.hasAlphaChannel();
    const QString suffix = transparent ? QStringLiteral("png") : QStringLiteral("bmp");
    // QTemporaryFile creates the file exclusively, readable by the user only, with a random name.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/quireline-XXXXXXXX.") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        throw AutomationError(75, source, QStringLiteral("Cannot create a temporary picture file: %1").arg(file.errorString()));
    QImageWriter writer(&file, suffix.toLatin1());
    if (!writer.write(picture)) {
        const QString reason = writer.errorString();
        file.remove();
        throw AutomationError(75, source, QStringLiteral("Cannot save the picture: %1").arg(reason));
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
