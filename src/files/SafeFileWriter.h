#pragma once
#include "files/FileProblem.h"
#include "files/SystemFileDevice.h"

#include <QString>
#include <functional>

namespace quireline {

/// Writes a file so that a failure never destroys the file it replaces.
///
/// A regular file (or a name that does not exist yet) is written to a temporary file in the same
/// folder, which takes the target's name only once all of it has reached the disk; a symbolic
/// link is followed, so the file it points to is replaced and the link stays. A pipe or a
/// character device (/dev/null, a terminal) cannot be replaced: it is written in place, and a
/// pipe that no program reads is refused rather than waited for. Anything else (a folder, a block
/// device, a socket) is refused. Every failure names the file and the system's reason.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const QString& path) : path_(path) {}
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    /// Writes the file at `path` through `write`, which gives the reason when it fails; false,
    /// with the problem in *problem, when opening, writing or completing the file failed.
    static bool writeFile(const QString& path, FileProblem* problem,
                          const std::function<bool(QIODevice& out, QString* reason)>& write);

    bool open();
    /// Where the data goes.
    QIODevice& device() { return device_; }
    bool write(QByteArrayView bytes);
    /// Completes the file: finish() and replace().
    bool commit();
    /// All data on the disk and the file closed; the target is not touched yet. (Once is
    /// enough: a finished file stays finished.)
    bool finish();
    /// The finished file takes the target's place (nothing to do for a file written in place).
    bool replace();
    /// Gives up: the target stays as it was.
    void cancel();

    /// The file that is actually written: the path with its symbolic links followed.
    const QString& target() const { return target_; }
    /// Whether the target is written in place (a pipe or a character device).
    bool inPlace() const { return inPlace_; }
    /// Where the data goes until replace(); empty for a file written in place.
    const QString& temporaryPath() const { return temporary_; }
    /// What went wrong; the file is the path as given.
    const FileProblem& problem() const { return problem_; }
    /// Gives up after writing failed: the problem is the system's when the device failed, else
    /// the reason given. Returns false.
    bool fail(const QString& reason);

    /// A hidden name beside `target` with this process's id and a random part, for a file
    /// that stands in for it for a while (not checked for existence: create it exclusively):
    /// `.NAME.<pid>.<random><ending>`.
    static QString siblingName(const QString& target, const QString& ending);
    /// Removes the partial files and backups of writers that were killed before they could
    /// (`.NAME.<pid>.<random>.part` or `.old`): only regular files of this user whose process
    /// no longer runs. Returns how many it removed.
    static int removeStaleSiblings(const QString& folder);

private:
    enum class Mode { Closed, Replace, InPlace, Finished, Done };
    bool failSystem(int errorNumber);
    bool failDevice();
    bool resolveTarget();
    bool openTemporary(int mode);
    bool openInPlace(bool pipe);

    QString path_;
    QString target_;
    QString temporary_;
    SystemFileDevice device_;
    Mode mode_ = Mode::Closed;
    bool inPlace_ = false;
    int cleanupEntry_ = -1;  // the temporary file, removed should a signal stop the program
    FileProblem problem_;
};

} // namespace quireline
