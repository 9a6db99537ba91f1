#include "files/FileSetWriter.h"

#include "files/InterruptCleanup.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quireline {

namespace {
// What a target held before the set replaced it.
struct OldFile {
    bool existed = false;
    QString backup;  // a second name of the old file; empty when the file system allows none
    int cleanupEntry = -1;  // the backup, removed should a signal stop the program
};

void forgetBackup(OldFile& old)
{
    InterruptCleanup::drop(old.cleanupEntry);
    old.cleanupEntry = -1;
    old.backup.clear();
}

OldFile keepOld(const QString& target)
{
    OldFile old;
    struct stat st;
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
        return old;
    old.existed = true;
    for (int attempt = 0; attempt < 100 && S_ISREG(st.st_mode); ++attempt) {
        const QString backup = SafeFileWriter::siblingName(target, QStringLiteral(".old"));
        old.cleanupEntry = InterruptCleanup::add(QFile::encodeName(backup), InterruptCleanup::File);
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0) {
            old.backup = backup;
            break;
        }
        const int error = errno;
        forgetBackup(old);
        if (error != EEXIST)
            break;
    }
    return old;
}
} // namespace

FileSetWriter::~FileSetWriter()
{
    cancel();
}

SafeFileWriter* FileSetWriter::add(const QString& path)
{
    auto file = std::make_unique<SafeFileWriter>(path);
    if (!file->open()) {
        // The files already opened stay as they are until the set is given up: they may be
        // being written elsewhere still.
        problem_ = file->problem();
        openFailed_ = true;
        return nullptr;
    }
    files_.push_back(std::move(file));
    return files_.back().get();
}

void FileSetWriter::fail(const FileProblem& problem)
{
    problem_ = problem;
    cancel();
}

bool FileSetWriter::commit()
{
    if (openFailed_) {
        cancel();
        return false;
    }
    for (const auto& file : files_) {
        if (!file->finish()) {
            fail(file->problem());
            return false;
        }
    }
    std::vector<OldFile> olds;
    olds.reserve(files_.size());
    for (const auto& file : files_)
        olds.push_back(file->inPlace() ? OldFile() : keepOld(file->target()));
    const auto dropBackups = [&olds] {
        for (OldFile& old : olds) {
            if (!old.backup.isEmpty())
                ::unlink(QFile::encodeName(old.backup).constData());
            forgetBackup(old);
        }
    };
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i]->replace())
            continue;
        problem_ = files_[i]->problem();
        for (size_t j = 0; j < i; ++j) {  // the files already replaced go back to what they were
            if (files_[j]->inPlace())
                continue;
            const QByteArray target = QFile::encodeName(files_[j]->target());
            OldFile& old = olds[j];
            if (!old.backup.isEmpty())
                ::rename(QFile::encodeName(old.backup).constData(), target.constData());
            else if (!old.existed)
                ::unlink(target.constData());
            forgetBackup(old);
        }
        dropBackups();
        cancel();
        return false;
    }
    dropBackups();
    files_.clear();
    return true;
}

void FileSetWriter::cancel()
{
    for (const auto& file : files_)
        file->cancel();
    files_.clear();
}

} // namespace quireline
