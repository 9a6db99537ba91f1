// The quireline tool run as a user runs it: a separate process, its exit code and its output.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class ToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    static ToolRun run(const QStringList& arguments, const QString& workingFolder = QString())
    {
        QProcess process;
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(QUIRELINE_TOOL), arguments);
        process.waitForFinished(120000);
        return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    // The showcase document as a structured file (three pages).
    QString demo()
    {
        const QString file = path(QStringLiteral("demo.str"));
        if (!QFile::exists(file)) {
            EXPECT_EQ(run({QStringLiteral("demo"), file}).exitCode, 0);
        }
        return file;
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

} // namespace

TEST_F(ToolTest, FailedOutputsNameTheFileAndTheSystemsReason)
{
    const QString input = demo();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pages-2.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shots1.bmp")));
    struct Case {
        QString output;
        QString error;  // the tool's message on standard error
    };
    const QString full = path(QStringLiteral("full"));
    const QList<Case> cases = {
        {full + ".str", full + ".str: No space left on device"},
        {full + ".txt", full + ".txt: No space left on device"},
        {full + ".html", full + ".html: No space left on device"},
        {full + ".rtf", full + ".rtf: No space left on device"},
        {full + ".pdf", full + ".pdf: No space left on device"},
        {path("pages.png"), path("pages-2.png") + ": Is a directory"},  // the page's own file
        {path("shots.bmp"), path("shots1.bmp") + ": Is a directory"},
        {path("missing/out.txt"), path("missing/out.txt") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        if (c.output.startsWith(full)) {
            ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(c.output).constData()), 0);
        }
        const ToolRun r = run({QStringLiteral("convert"), input, c.output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("quireline: cannot write ") + c.error + u'\n')) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("wrote"))) << r.out.toStdString();
    }
    // No page of a failed set was written.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("pages*"), QStringLiteral("shots*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(ToolTest, AnInputThatCannotBeReadIsNamedWithTheReason)
{
    const ToolRun missing = run({QStringLiteral("dump"), path(QStringLiteral("missing.str"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("quireline: cannot read %1: No such file or directory\n").arg(path("missing.str")));
    const ToolRun text = run({QStringLiteral("convert"), path(QStringLiteral("missing.txt")), path(QStringLiteral("out.pdf"))});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, QStringLiteral("quireline: cannot read %1: No such file or directory\n").arg(path("missing.txt")));
}
