/*
 * Keeps recently loaded pictures for each thread, newest first, so repeated pages need no
 * rereading.
 */
#include "rendering/PictureCache.h"

#include <QFileInfo>
#include <QImageReader>

namespace quireline {

PictureCache& PictureCache::instance()
{
    // thread_local gives each thread its own cache, so no locking is needed.
    static thread_local PictureCache cache;
    return cache;
}

QImage PictureCache::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QImage();
    const QDateTime modified = info.lastModified();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // Path, modification time and size must all match, so a changed file is read again. A hit
        // moves to the front.
        if (it->path == path && it->modified == modified && it->size == info.size()) {
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().image;
        }
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);  // Qt's allocation limit refuses absurd sizes
    const QImage image = reader.read();
    entries_.push_front(Entry{path, modified, info.size(), image});
    if (entries_.size() > kEntries)
        entries_.pop_back();
    return image;
}

} // namespace quireline
