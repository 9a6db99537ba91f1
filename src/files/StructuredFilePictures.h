#pragma once
#include "model/Document.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace quireline {

class MemoryPictures;

/// How a structured file names the pictures its records show, so that the file and its
/// pictures can move together.
///
/// Pictures given from memory live in temporary files that go with the document; the file gets
/// copies of them beside itself, named after it ("report.str" gets "report-picture1.bmp", ...),
/// and names them by these names alone. A picture in the file's folder or below it is named
/// relative to the folder too; any other keeps its name. Readers resolve a relative name
/// against the folder of the file when the picture is there (older files named pictures
/// relative to the working folder, and still can).
class StructuredFilePictures {
public:
    /// For a structured file written at `target` (its symbolic links followed).
    StructuredFilePictures(const QString& target, const MemoryPictures* memory);

    /// Looks at every picture record of the store.
    void plan(const Document::RecordStore* store);
    /// The names that records' texts get in the file: record text -> name written.
    const QHash<QString, QString>& names() const { return names_; }
    /// The pictures from memory to copy: temporary file -> file beside the structured file.
    const QList<std::pair<QString, QString>>& copies() const { return copies_; }

    /// A picture name as read from the structured file at `file`.
    static QString resolve(const QString& name, const QString& file);
    /// The name of the n-th picture from memory (from 1) of the file at `target`, short enough
    /// for the text field.
    static QString besideName(const QString& target, int n, const QString& suffix);

private:
    QString folder_;  // absolute, clean
    QString target_;
    const MemoryPictures* memory_;
    QHash<QString, QString> names_;
    QList<std::pair<QString, QString>> copies_;
};

} // namespace quireline
