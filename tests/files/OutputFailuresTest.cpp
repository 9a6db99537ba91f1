/*
 * Tests how each file output of EndDocument reports write failures through the user-message
 * listeners, and what each leaves on disk. The fixture registers a listener in SetUp that collects
 * every message into heard and removes it in TearDown. fileOf maps an output to the file actually
 * written, which for bitmaps is the file of page 0. Each test loops over the five outputs with one
 * Preview, clears heard before each write and expects exactly one error message carrying the
 * system's reason and error number.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "files/PageImages.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace quireline;

namespace {

// Every file output of EndDocument, by the internal code that keeps the document.
struct Output {
    int32_t code;
    const char* name;
};
// One Preview is reused for all five outputs in each loop, which only works because these codes
// keep the document.
const Output kOutputs[] = {
    {12, "out.str"}, {13, "out.txt"}, {14, "out.html"}, {18, "out.rtf"}, {17, "out.bmp"},
};

class OutputFailures : public ComponentTest {
protected:
    QTemporaryDir dir;
    std::vector<UserMessage> heard;
    int listener = 0;

    void SetUp() override
    {
        ComponentTest::SetUp();
        listener = UserMessages::addListener([this](const UserMessage& m) { heard.push_back(m); });
    }
    void TearDown() override
    {
        UserMessages::removeListener(listener);
        ComponentTest::TearDown();
    }
    // The file the output writes: for bitmaps the file of the one page.
    QString fileOf(const Output& output) const
    {
        const QString path = dir.filePath(QString::fromLatin1(output.name));
        return output.code == 17 ? PageImages::bitmapFileName(path, 0) : path;
    }
    void writeTo(Preview& p, const Output& output)
    {
        p.setOutputFile(dir.filePath(QString::fromLatin1(output.name)));
        p.EndDocument(output.code);
    }
    static void lines(Preview& p)
    {
        // Sixty lines give enough output to pass the 1500-byte limit used below.
        for (int i = 0; i < 60; ++i)
            p.setText(QStringLiteral("line %1 of a document too long for a small disk").arg(i));
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

} // namespace

TEST_F(OutputFailures, AFullDeviceIsNamedWithTheSystemsReasonAndStaysADevice)
{
    Preview p;
    lines(p);
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.name);
        const QString link = fileOf(output);
        // The output file is a symbolic link to /dev/full, which can be opened but fails every
        // write with ENOSPC.
        ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(link).constData()), 0);
        heard.clear();
        writeTo(p, output);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].kind, UserMessage::Kind::Error);
        EXPECT_EQ(heard[0].title, QStringLiteral("Print Preview"));
        EXPECT_EQ(heard[0].text, QStringLiteral("Cannot write %1: No space left on device").arg(link));
        EXPECT_EQ(heard[0].errorNumber, ENOSPC);
        struct stat st;
        // lstat looks at the link itself: the writer must not replace it with a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
    }
    struct stat full;
    ASSERT_EQ(::lstat("/dev/full", &full), 0);
    // The device the link points to is still a character device after all five writes.
    EXPECT_TRUE(S_ISCHR(full.st_mode));
}

TEST_F(OutputFailures, AFileThatCannotGrowKeepsItsOldContents)
{
    Preview p;
    lines(p);
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.name);
        const QString file = fileOf(output);
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        heard.clear();
        {
            // Within this scope files cannot grow past 1500 bytes, so the write fails with EFBIG.
            FileSizeLimit limit(1500);
            ASSERT_TRUE(limit.active());
            writeTo(p, output);
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(heard[0].text.startsWith(QStringLiteral("Cannot write %1: ").arg(file))) << heard[0].text.toStdString();
        EXPECT_TRUE(heard[0].text.endsWith(QStringLiteral(": File too large"))) << heard[0].text.toStdString();
        // The RTF writer's own temporary body reaches the limit first; its failure comes back
        // as the writer's error, without the system's number.
        EXPECT_EQ(heard[0].errorNumber, output.code == 18 ? 0 : EFBIG);
        // The old file must not be truncated or partly overwritten by the failed write.
        EXPECT_EQ(read(file), QByteArray("old contents"));
    }
    // Only the five old files remain in the folder: no temporary file is left behind, hidden ones
    // included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(kOutputs));  // no leftovers
}

TEST_F(OutputFailures, AMissingFolderAndAFolderInTheWayAreReported)
{
    Preview p;
    p.setText(QStringLiteral("text"));
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.name);
        heard.clear();
        // A folder with the output file's name sits where the file would go.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(fileOf(output)).fileName()));  // a folder of the file's name
        writeTo(p, output);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].text, QStringLiteral("Cannot write %1: Is a directory").arg(fileOf(output)));
        EXPECT_EQ(heard[0].errorNumber, EISDIR);

        heard.clear();
        // A file inside a folder that does not exist; for bitmaps the message names the page file,
        // not the given path.
        const QString missing = dir.filePath(QStringLiteral("missing/") + QString::fromLatin1(output.name));
        p.setOutputFile(missing);
        p.EndDocument(output.code);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].text, QStringLiteral("Cannot write %1: No such file or directory")
                                     .arg(output.code == 17 ? PageImages::bitmapFileName(missing, 0) : missing));
        EXPECT_EQ(heard[0].errorNumber, ENOENT);
    }
}
