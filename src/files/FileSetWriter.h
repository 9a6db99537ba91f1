#pragma once
#include "files/FileProblem.h"
#include "files/SafeFileWriter.h"

#include <QString>
#include <memory>
#include <vector>

namespace quireline {

/// Writes several files that belong together (the pages of a document) so that either all of
/// them replace the files of their names or none does: each is written safely to a temporary
/// file, and only when every one is complete do they take their places. Should one of them
/// fail to, the files already replaced get their old contents back. (A file written in place,
/// a pipe or a device, cannot be taken back.)
class FileSetWriter {
public:
    FileSetWriter() = default;
    ~FileSetWriter();
    FileSetWriter(const FileSetWriter&) = delete;
    FileSetWriter& operator=(const FileSetWriter&) = delete;

    /// Opens the next file of the set; null, with the problem kept, when it cannot be opened.
    /// The set then commits nothing; the files opened before stay valid until it is given up.
    SafeFileWriter* add(const QString& path);
    /// Finishes every file and lets all of them replace their targets; false with the problem
    /// when any could not, and then no target has changed.
    bool commit();
    /// Gives up: every target stays as it was.
    void cancel();
    /// Records a problem of the caller's own with one of the files and gives up.
    void fail(const FileProblem& problem);
    const FileProblem& problem() const { return problem_; }

private:
    std::vector<std::unique_ptr<SafeFileWriter>> files_;
    FileProblem problem_;
    bool openFailed_ = false;
};

} // namespace quireline
