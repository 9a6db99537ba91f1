#pragma once
#include <QHash>
#include <QImage>
#include <QString>

namespace quireline {

/// The temporary files that pictures given from memory are saved to, so that picture records
/// can name them like any picture file.
///
/// A file stays while a document names it. Once no document can name it any more it is
/// removed: when the document is discarded, unless a structured file was written that names it
/// (such a file needs the picture later, so it is left in the temporary folder).
class MemoryPictures {
public:
    MemoryPictures() = default;
    ~MemoryPictures();
    MemoryPictures(const MemoryPictures&) = delete;
    MemoryPictures& operator=(const MemoryPictures&) = delete;

    /// Saves a picture to a new, unique temporary file (BMP, or PNG when it has transparency)
    /// and returns its path. Failures raise AutomationError with the source given.
    QString save(const QImage& picture, const QString& source);
    /// A structured file names this path: keep the file.
    void keep(const QString& path);
    /// The document was discarded: remove the files nothing else names.
    void documentDiscarded();
    bool owns(const QString& path) const { return files_.contains(path); }

private:
    QHash<QString, bool> files_;  // path -> kept
};

} // namespace quireline
