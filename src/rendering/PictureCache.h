#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>
#include <list>

namespace quireline {

/// Pictures that picture records name, decoded once: a page is drawn again on every zoom and
/// page change, and a logo often stands on every page. A file that changes on disk is read
/// again; one that cannot be read gives a null image.
class PictureCache {
public:
    static PictureCache& instance();  ///< this thread's
    QImage load(const QString& path);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        QImage image;
    };
    static constexpr size_t kEntries = 16;
    std::list<Entry> entries_;  // most recently used first
};

} // namespace quireline
