#include "files/SafeFileWriter.h"

#include "files/InterruptCleanup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace quireline {

namespace {
constexpr int kMaxLinks = 40;  // as the system follows them
constexpr int kNameMax = 255;  // bytes of one name in a folder

constexpr int kRandomLetters = 8;
constexpr qint64 kStaleScanInterval = 10000;  // ms: a folder is searched for leftovers at most this often

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The process id in a sibling's name `.NAME.<pid>.<random>.part` (or `.old`); 0 when the name
// is not one of ours.
pid_t siblingWriter(const QByteArray& name)
{
    qsizetype end = -1;
    if (name.endsWith(".part"))
        end = name.size() - 5;
    else if (name.endsWith(".old"))
        end = name.size() - 4;
    if (!name.startsWith('.') || end < kRandomLetters + 4)
        return 0;
    const qsizetype randomStart = end - kRandomLetters;
    if (name[randomStart - 1] != '.')
        return 0;
    for (qsizetype i = randomStart; i < end; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return 0;
    const qsizetype dot = name.lastIndexOf('.', randomStart - 2);
    if (dot <= 0 || dot + 1 >= randomStart - 1)
        return 0;
    const QByteArray digits = name.mid(dot + 1, randomStart - 1 - dot - 1);
    bool ok = false;
    const long pid = digits.toLong(&ok);
    return ok && pid > 0 && digits[0] != '0' && digits[0] != '+' ? pid_t(pid) : 0;
}

bool processRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Whether the folder is due for a search for leftovers: once in a while per folder, not at
// every file of a set of hundreds of pages.
bool staleScanDue(const QString& folder)
{
    static std::mutex mutex;
    static QHash<QString, qint64> lastScan;
    static QElapsedTimer clock;
    std::lock_guard lock(mutex);
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed() + kStaleScanInterval;  // never 0, so the first scan is due
    const auto last = lastScan.constFind(folder);
    if (last != lastScan.cend() && now - *last < kStaleScanInterval)
        return false;
    lastScan.insert(folder, now);
    return true;
}
} // namespace

SafeFileWriter::~SafeFileWriter()
{
    if (mode_ != Mode::Done)
        cancel();
}

bool SafeFileWriter::writeFile(const QString& path, FileProblem* problem,
                               const std::function<bool(QIODevice& out, QString* reason)>& write)
{
    SafeFileWriter file(path);
    QString reason;
    bool ok = file.open();
    if (ok && !write(file.device(), &reason))
        ok = file.fail(reason.isEmpty() ? QStringLiteral("Cannot write the file") : reason);
    ok = ok && file.commit();
    if (!ok && problem)
        *problem = file.problem();
    return ok;
}

QString SafeFileWriter::siblingName(const QString& target, const QString& ending)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString random = QString::number(::getpid()) + u'.';
    for (int i = 0; i < kRandomLetters; ++i)
        random += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))]);
    const qsizetype slash = target.lastIndexOf(u'/');
    QString name = u'.' + target.mid(slash + 1) + u'.' + random + ending;
    if (encoded(name).size() > kNameMax)
        name = QStringLiteral(".quireline.") + random + ending;
    return target.left(slash + 1) + name;
}

int SafeFileWriter::removeStaleSiblings(const QString& folder)
{
    const QByteArray path = encoded(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return 0;
    int removed = 0;
    const pid_t self = ::getpid();
    while (const struct dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const pid_t writer = siblingWriter(name);
        if (writer == 0 || writer == self || processRuns(writer))
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::getuid())
            continue;
        removed += ::unlinkat(::dirfd(dir), name.constData(), 0) == 0;
    }
    ::closedir(dir);
    return removed;
}

bool SafeFileWriter::failSystem(int errorNumber)
{
    if (problem_.reason.isEmpty())
        problem_ = FileProblem::fromSystem(path_, errorNumber);
    cancel();
    return false;
}

bool SafeFileWriter::fail(const QString& reason)
{
    if (device_.errorNumber() != 0)
        return failSystem(device_.errorNumber());
    if (problem_.reason.isEmpty())
        problem_ = FileProblem{path_, reason, 0};
    cancel();
    return false;
}

bool SafeFileWriter::failDevice()
{
    return fail(device_.errorString());
}

bool SafeFileWriter::resolveTarget()
{
    QByteArray target = encoded(path_);
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(target.constData(), &st) != 0) {
            if (errno == ENOENT)
                break;  // a new file (or a link that points nowhere yet: its target is made)
            return failSystem(errno);
        }
        if (!S_ISLNK(st.st_mode))
            break;
        if (links == kMaxLinks)
            return failSystem(ELOOP);
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.constData(), link, sizeof link - 1);
        if (n < 0)
            return failSystem(errno);
        const QByteArray to(link, n);
        if (to.startsWith('/')) {
            target = to;
        } else {
            const qsizetype slash = target.lastIndexOf('/');
            target = (slash < 0 ? QByteArray() : target.left(slash + 1)) + to;
        }
    }
    target_ = QFile::decodeName(target);
    return true;
}

bool SafeFileWriter::open()
{
    problem_ = FileProblem();
    if (path_.trimmed().isEmpty())
        return fail(QStringLiteral("No file name"));
    if (!resolveTarget())
        return false;
    struct stat st;
    if (::stat(encoded(target_).constData(), &st) != 0) {
        if (errno != ENOENT)
            return failSystem(errno);
        return openTemporary(-1);
    }
    if (S_ISREG(st.st_mode)) {
        // As a file that may not be written to cannot be changed, it is not replaced either.
        if (::access(encoded(target_).constData(), W_OK) != 0)
            return failSystem(errno);
        return openTemporary(int(st.st_mode & 07777));
    }
    if (S_ISDIR(st.st_mode))
        return failSystem(EISDIR);
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return openInPlace(S_ISFIFO(st.st_mode));
    return fail(QStringLiteral("Not a regular file, a pipe or a character device"));
}

bool SafeFileWriter::openTemporary(int mode)
{
    // What a writer killed before it could clean up left here goes now.
    const QString folder = target_.left(target_.lastIndexOf(u'/') + 1);
    if (staleScanDue(folder))
        removeStaleSiblings(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = siblingName(target_, QStringLiteral(".part"));
        // Kept for removal before it exists, so that no signal can come between.
        cleanupEntry_ = InterruptCleanup::add(encoded(name), InterruptCleanup::File);
        // Created exclusively; a new file gets the permissions the user's umask gives files.
        const int fd = ::open(encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int error = errno;
            InterruptCleanup::drop(cleanupEntry_);
            cleanupEntry_ = -1;
            if (error == EEXIST)
                continue;
            return failSystem(error);
        }
        if (mode >= 0)
            (void)::fchmod(fd, mode_t(mode));  // the replaced file's permissions, as far as allowed
        temporary_ = name;
        device_.openDescriptor(fd);
        device_.startWritebackEarly();  // finish() syncs it
        mode_ = Mode::Replace;
        return true;
    }
    return failSystem(EEXIST);
}

bool SafeFileWriter::openInPlace(bool pipe)
{
    // A pipe is opened without waiting: with no program reading it, the open fails at once.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (pipe ? O_NONBLOCK : 0);
    const int fd = ::open(encoded(target_).constData(), flags);
    if (fd < 0) {
        if (pipe && errno == ENXIO) {
            problem_ = FileProblem{path_, QStringLiteral("No program reads from the pipe"), ENXIO};
            return false;
        }
        return failSystem(errno);
    }
    if (pipe)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    device_.openDescriptor(fd);
    inPlace_ = true;
    mode_ = Mode::InPlace;
    return true;
}

bool SafeFileWriter::write(QByteArrayView bytes)
{
    if (mode_ != Mode::Replace && mode_ != Mode::InPlace)
        return false;
    if (device_.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    return failDevice();
}

bool SafeFileWriter::finish()
{
    if (mode_ == Mode::Finished)
        return true;
    if (mode_ != Mode::Replace && mode_ != Mode::InPlace)
        return false;
    // Data still gathered is written out and checked here: a failure must not go unnoticed.
    const bool done = mode_ == Mode::Replace ? device_.sync() && device_.closeChecked() : device_.closeChecked();
    if (!done)
        return failDevice();
    mode_ = Mode::Finished;
    return true;
}

bool SafeFileWriter::replace()
{
    if (mode_ != Mode::Finished)
        return false;
    if (!inPlace_ && ::rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0)
        return failSystem(errno);
    InterruptCleanup::drop(cleanupEntry_);
    cleanupEntry_ = -1;
    temporary_.clear();
    mode_ = Mode::Done;
    return true;
}

bool SafeFileWriter::commit()
{
    return finish() && replace();
}

void SafeFileWriter::cancel()
{
    device_.close();
    if (!temporary_.isEmpty()) {
        ::unlink(encoded(temporary_).constData());
        temporary_.clear();
    }
    InterruptCleanup::drop(cleanupEntry_);
    cleanupEntry_ = -1;
    mode_ = Mode::Done;
}

} // namespace quireline
