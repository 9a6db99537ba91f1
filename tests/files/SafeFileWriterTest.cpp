/*
 * Tests SafeFileWriter, which fills a hidden partial file beside the target and then puts it in
 * the target's place, so a failed write leaves the old contents. The fixture works in a temporary
 * folder and writes through writeFile, whose callback reports whether every byte went out. It
 * inspects results with lstat so links are seen as links. Further tests cover pipes and devices,
 * which are written in place, and FileSetWriter committing several files together. Others cover
 * removal of partial files left by ended processes, and InterruptCleanup, a registry of paths to
 * delete that the writer adds to and drops from.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "files/FileSetWriter.h"
#include "files/InterruptCleanup.h"
#include "files/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quireline;

namespace {

class SafeFileWriterTest : public ::testing::Test {
protected:
    // Removed with its contents when the fixture ends, so a test that changes its permissions must
    // restore them first.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Success hinges on the callback, which returns false unless every byte was written.
    static bool write(const QString& file, const QByteArray& bytes, FileProblem* problem)
    {
        return SafeFileWriter::writeFile(file, problem, [&bytes](QIODevice& out, QString*) {
            return out.write(bytes) == bytes.size();
        });
    }
    // What a path is, without following a link: "file", "link", "pipe", "device", "folder".
    static QString kind(const QString& file)
    {
        // lstat rather than stat, so a symbolic link is reported as a link and not as its target.
        struct stat st;
        if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
            return QStringLiteral("missing");
        return S_ISLNK(st.st_mode)    ? QStringLiteral("link")
               : S_ISFIFO(st.st_mode) ? QStringLiteral("pipe")
               : S_ISCHR(st.st_mode)  ? QStringLiteral("device")
               : S_ISDIR(st.st_mode)  ? QStringLiteral("folder")
                                      : QStringLiteral("file");
    }
    // Hidden entries are listed too, because partial files start with a dot.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
};

// Reads a pipe to its end on a thread of its own. The pipe is open for reading before the
// constructor returns, so a writer finds a reader.
class PipeReader {
public:
    // O_NONBLOCK lets the read end open before any writer exists, where a blocking open of a FIFO
    // would wait for one. Having it open before the writer runs also spares that writer the ENXIO
    // failure tested below.
    explicit PipeReader(const QString& pipe)
        : fd_(::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK)), thread_([this] {
              pollfd wait{fd_, POLLIN, 0};
              // Waits at most 10 seconds for a writer. If none comes, or the open failed, the
              // thread ends and bytes() returns nothing.
              if (fd_ < 0 || ::poll(&wait, 1, 10000) != 1)
                  return;
              ::fcntl(fd_, F_SETFL, O_RDONLY);  // a writer has come: read until it is gone
              char buffer[4096];
              // read returns 0 once every writer has closed its end, which ends the loop.
              for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
                  bytes_.append(buffer, n);
          })
    {
    }
    // Joins before closing, so the thread never reads from a closed descriptor.
    ~PipeReader()
    {
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Blocks until the writer has closed the pipe. Call it at most once, since joining a thread
    // twice throws.
    QByteArray bytes()
    {
        thread_.join();
        return bytes_;
    }

private:
    // Declared before thread_ so that fd_ and bytes_ are set before the thread that uses them
    // starts; members are built in declaration order.
    int fd_;
    QByteArray bytes_;
    std::thread thread_;
};

} // namespace

TEST_F(SafeFileWriterTest, ARegularFileIsReplacedWholeAndItsLinksStay)
{
    put(path("old.txt"), "old");
    ::chmod(QFile::encodeName(path("old.txt")).constData(), 0640);
    // The link names old.txt relatively, so the writer must resolve it within the folder.
    ASSERT_EQ(::symlink("old.txt", QFile::encodeName(path("link.txt")).constData()), 0);
    FileProblem problem;
    // Writing through the link replaces the file it points at, keeps the link a link, and keeps
    // the old file's permission bits.
    ASSERT_TRUE(write(path("link.txt"), "new", &problem)) << problem.text().toStdString();
    EXPECT_EQ(kind(path("link.txt")), "link");
    EXPECT_EQ(read(path("old.txt")), "new");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("old.txt")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions
    ASSERT_TRUE(write(path("fresh.txt"), "fresh", &problem));
    EXPECT_EQ(read(path("fresh.txt")), "fresh");
    EXPECT_EQ(entries(), (QStringList{"fresh.txt", "link.txt", "old.txt"}));  // no temporary files left
}

TEST_F(SafeFileWriterTest, PipesAndDevicesAreWrittenInPlaceNeverReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("pipe")).constData(), QFile::encodeName(path("to-pipe")).constData()), 0);
    ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(path("to-null")).constData()), 0);
    ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(path("to-full")).constData()), 0);
    const QByteArray bytes(200000, 'x');  // more than a pipe holds at once
    FileProblem problem;
    {
        // Written through a link to the pipe; the reader must already be open, or the write fails
        // with ENXIO as below.
        PipeReader reader(path("to-pipe"));
        ASSERT_TRUE(write(path("to-pipe"), bytes, &problem)) << problem.text().toStdString();
        EXPECT_EQ(reader.bytes(), bytes);
    }
    {
        PipeReader reader(path("pipe"));
        ASSERT_TRUE(write(path("pipe"), "direct", &problem)) << problem.text().toStdString();
        EXPECT_EQ(reader.bytes(), "direct");
    }
    // /dev/null, reached through a link, takes every byte and counts as success.
    EXPECT_TRUE(write(path("to-null"), bytes, &problem));

    struct Case {
        const char* name;
        const char* reason;
        int errorNumber;
    };
    // By now no reader is open, so opening the pipe for writing fails with ENXIO. /dev/full fails
    // with ENOSPC.
    const Case failures[] = {
        {"to-full", "No space left on device", ENOSPC},
        {"pipe", "No program reads from the pipe", ENXIO},  // refused at once, not waited for
        {"to-pipe", "No program reads from the pipe", ENXIO},
    };
    for (const Case& c : failures) {
        problem = FileProblem();
        EXPECT_FALSE(write(path(c.name), bytes, &problem)) << c.name;
        EXPECT_EQ(problem.file, path(c.name));
        EXPECT_EQ(problem.reason, c.reason) << c.name;
        EXPECT_EQ(problem.errorNumber, c.errorNumber) << c.name;
    }
    // None of the failures replaced the pipe, the links or the devices, and no partial file is
    // left.
    EXPECT_EQ(kind(path("pipe")), "pipe");
    EXPECT_EQ(kind(path("to-pipe")), "link");
    EXPECT_EQ(kind(path("to-full")), "link");
    EXPECT_EQ(kind(QStringLiteral("/dev/full")), "device");
    EXPECT_EQ(kind(QStringLiteral("/dev/null")), "device");
    EXPECT_EQ(entries(), (QStringList{"pipe", "to-full", "to-null", "to-pipe"}));
}

TEST_F(SafeFileWriterTest, FailuresNameTheFileAndTheSystemsReason)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_EQ(::symlink("loop", QFile::encodeName(path("loop")).constData()), 0);
    put(path("kept.txt"), "kept");
    struct Case {
        QString file;
        const char* reason;
        int errorNumber;
    };
    // The reason is the system's text for the error number. A name of only spaces gets its own
    // reason and error number 0.
    const Case cases[] = {
        {path("folder"), "Is a directory", EISDIR},
        {path("missing/out.txt"), "No such file or directory", ENOENT},
        {path("kept.txt/out.txt"), "Not a directory", ENOTDIR},
        {path("loop"), "Too many levels of symbolic links", ELOOP},
        {QStringLiteral("  "), "No file name", 0},
    };
    for (const Case& c : cases) {
        FileProblem problem;
        EXPECT_FALSE(write(c.file, "x", &problem)) << c.file.toStdString();
        EXPECT_EQ(problem.text(), c.file + QStringLiteral(": ") + QLatin1String(c.reason));
        EXPECT_EQ(problem.errorNumber, c.errorNumber) << c.file.toStdString();
    }
    {
        // With a 1000-byte limit in force, a 5000-byte write fails with EFBIG, and kept.txt still
        // reads "kept" afterwards.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        FileProblem problem;
        EXPECT_FALSE(write(path("kept.txt"), QByteArray(5000, 'y'), &problem));
        EXPECT_EQ(problem.text(), path("kept.txt") + QStringLiteral(": File too large"));
        EXPECT_EQ(problem.errorNumber, EFBIG);
    }
    EXPECT_EQ(read(path("kept.txt")), "kept");
    EXPECT_EQ(kind(path("folder")), "folder");

    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    // A user such as root can still write to a 0500 folder, so the check is made before the
    // permissions are restored.
    const bool ignoresPermissions = ::access(QFile::encodeName(dir.path()).constData(), W_OK) == 0;
    FileProblem problem;
    const bool written = write(path("kept.txt"), "z", &problem);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    // Permissions are restored before skipping, so the temporary folder can still be removed.
    if (ignoresPermissions)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(written);
    EXPECT_EQ(problem.text(), path("kept.txt") + QStringLiteral(": Permission denied"));
    EXPECT_EQ(problem.errorNumber, EACCES);
}

TEST_F(SafeFileWriterTest, AFileSetReplacesAllOfItsFilesOrNone)
{
    put(path("page1"), "old 1");
    put(path("page2"), "old 2");
    {
        FileSetWriter set;
        for (const char* name : {"page1", "page2", "page3"}) {
            // Every file is written before commit, and until then page1 and page2 keep their old
            // text.
            SafeFileWriter* file = set.add(path(name));
            ASSERT_NE(file, nullptr);
            ASSERT_TRUE(file->write(QByteArray("new ") + name));
        }
        // The third page's name is taken by a folder before the files take their places.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("page3/inside")));
        // Commit fails at page3 and replaces none of the targets. Once the set goes out of scope,
        // no partial files remain.
        EXPECT_FALSE(set.commit());
        EXPECT_EQ(set.problem().file, path("page3"));
        EXPECT_EQ(set.problem().errorNumber, EISDIR);
    }
    EXPECT_EQ(read(path("page1")), "old 1");
    EXPECT_EQ(read(path("page2")), "old 2");
    EXPECT_EQ(entries(), (QStringList{"page1", "page2", "page3"}));

    ASSERT_TRUE(QDir(path("page3")).removeRecursively());
    // With the folder gone, the same writes commit and page3 is created.
    FileSetWriter set;
    for (const char* name : {"page1", "page2", "page3"})
        ASSERT_TRUE(set.add(path(name))->write(QByteArray("new ") + name));
    ASSERT_TRUE(set.commit());
    EXPECT_EQ(read(path("page1")), "new page1");
    EXPECT_EQ(read(path("page3")), "new page3");
    EXPECT_EQ(entries(), (QStringList{"page1", "page2", "page3"}));
}

namespace {
// The id of a process that has ended (a child that exits at once, waited for).
pid_t endedProcess()
{
    // The child exits at once and waitpid reaps it, so its id names a process that no longer runs.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
} // namespace

TEST_F(SafeFileWriterTest, PartialFilesAreNamedAfterTheirWriterAndTheStaleOnesAreRemovedByTheNextWrite)
{
    const QString self = QString::number(::getpid());
    const QString ended = QString::number(endedProcess());
    // pid 1 runs for as long as the machine does
    const struct Case {
        QString name;
        bool stale;
    } cases[] = {
        {QStringLiteral(".report.pdf.") + ended + QStringLiteral(".aB3dE6gH.part"), true},
        {QStringLiteral(".page-2.png.") + ended + QStringLiteral(".Zz09Zz09.old"), true},
        {QStringLiteral(".quireline.") + ended + QStringLiteral(".abcdefgh.part"), true},
        {QStringLiteral(".report.pdf.") + self + QStringLiteral(".aB3dE6gH.part"), false},  // this process writes it
        {QStringLiteral(".report.pdf.1.aB3dE6gH.part"), false},
        {QStringLiteral(".report.pdf.aB3dE6gH.part"), false},  // no writer in the name
        {QStringLiteral(".report.pdf.") + ended + QStringLiteral(".short.part"), false},
        {QStringLiteral("report.pdf.") + ended + QStringLiteral(".aB3dE6gH.part"), false},  // not hidden
        {QStringLiteral(".report.pdf.") + ended + QStringLiteral(".aB3dE6gH.partial"), false},
        {QStringLiteral("report.pdf"), false},
    };
    for (const Case& c : cases)
        put(dir.filePath(c.name), "x");
    // A folder of that name is not a file the writer made.
    const QString folderName = QStringLiteral(".notes.txt.") + ended + QStringLiteral(".aB3dE6gH.part");
    ASSERT_TRUE(QDir(dir.path()).mkdir(folderName));

    FileProblem problem;
    ASSERT_TRUE(write(path("report.pdf"), "new", &problem)) << qPrintable(problem.text());
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.stale) << qPrintable(c.name);
    EXPECT_TRUE(QFileInfo(dir.filePath(folderName)).isDir());
    EXPECT_EQ(read(path("report.pdf")), "new");

    // The writer's own partial file carries this process's id.
    SafeFileWriter writer(path("next.pdf"));
    ASSERT_TRUE(writer.open());
    // The partial name starts with a dot, the target's name and this process's id, the form the
    // stale check above reads.
    EXPECT_TRUE(QFileInfo(writer.temporaryPath()).fileName().startsWith(QStringLiteral(".next.pdf.") + self + QLatin1Char('.')))
        << qPrintable(writer.temporaryPath());
    writer.cancel();
}

TEST_F(SafeFileWriterTest, ASignalHandlerRemovesThePartialFilesAndFoldersStillOpen)
{
    put(path("old.pdf"), "old");
    SafeFileWriter open(path("old.pdf"));
    // The open writer's partial file stays registered with InterruptCleanup until the write ends.
    ASSERT_TRUE(open.open());
    ASSERT_TRUE(open.write("half"));
    // A finished writer drops its entry: its file must not go.
    ASSERT_TRUE(write(path("done.pdf"), "done", nullptr));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("scratch")));
    put(path("scratch/stdin.txt"), "text");
    put(path("scratch/.stdout.pdf.1.abcdefgh.part"), "part");
    // A Folder entry is removed with its contents. add returns an id, checked here to be
    // non-negative, that is used later to drop the entry.
    const int folder = InterruptCleanup::add(QFile::encodeName(path("scratch")), InterruptCleanup::Folder);
    ASSERT_GE(folder, 0);
    put(path("kept.txt"), "kept");
    const int dropped = InterruptCleanup::add(QFile::encodeName(path("kept.txt")), InterruptCleanup::File);
    // A dropped entry is skipped by removeAll, so kept.txt survives.
    InterruptCleanup::drop(dropped);

    EXPECT_EQ(InterruptCleanup::count(), 2);  // the open writer's part and the folder
    // Removes the open writer's partial file and the scratch folder. old.pdf keeps its text
    // because it was never replaced.
    InterruptCleanup::removeAll();
    EXPECT_EQ(entries(), (QStringList{"done.pdf", "kept.txt", "old.pdf"}));
    EXPECT_EQ(read(path("old.pdf")), "old");
    // Entries stay registered after removeAll. Dropping the folder and cancelling the writer bring
    // the count back to 0.
    InterruptCleanup::drop(folder);
    open.cancel();
    EXPECT_EQ(InterruptCleanup::count(), 0);
}
