#pragma once
#include <QHash>
#include <QImage>
#include <QString>

namespace quireline {

/// The temporary files that pictures given from memory are saved to, so that picture records
/// can name them like any picture file.
///
/// A file stays while the document names it and is removed when the document is discarded: a
/// structured file written from the document keeps copies of its pictures beside itself. Only
/// a structured file written to a pipe or a device, which has no folder, keeps the temporary
/// files themselves.
class MemoryPictures {
public:
    MemoryPictures() = default;
    ~MemoryPictures();
    MemoryPictures(const MemoryPictures&) = delete;
    MemoryPictures& operator=(const MemoryPictures&) = delete;

    /// Saves a picture to a new, unique temporary file (BMP, or PNG when it has transparency)
    /// and returns its path. Failures raise AutomationError with the source given.
    QString save(const QImage& picture, const QString& source);
    /// A structured file written to a pipe or a device names this path: keep the file.
    void keep(const QString& path);
    /// The document was discarded: remove the files nothing else names.
    void documentDiscarded();
    bool owns(const QString& path) const { return files_.contains(path); }

private:
    QHash<QString, bool> files_;  // path -> kept
};

} // namespace quireline
