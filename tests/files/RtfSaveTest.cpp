/*
 * Tests RtfWriter's temporary body file and SaveRTF. While a document is being written, its body
 * lives in a file under the system temporary folder. TempFolderScope points that folder at a test
 * folder, so openFilesIn can find the body through this process's descriptors and read it. Saving
 * must put exactly RTFCode() as Latin-1 over any old file. A failed save must name the path and
 * leave the old file and the folder as they were.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "RtfTestFonts.h"
#include "files/rtfwriter/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

// Returns a fixed marker rather than an empty array on failure, so the check that a fresh body
// reads back empty cannot pass on an unreadable descriptor.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The ASSERTs here only return from this helper, so the calling test carries on after a failed
// write.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

/// The descriptors of this process open on files of a folder (named or not), as paths that
/// open those files.
QStringList openFilesIn(const QString& folder)
{
    QStringList found;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Each /proc/self/fd entry is a link to what that descriptor has open; the descriptor path
        // itself is kept because it can be read even when the file has no name.
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        // The trailing slash stops a sibling folder whose name merely begins with the same path
        // from matching.
        if (target.startsWith(folder + u'/'))
            found << descriptors.filePath(fd);
    }
    return found;
}

/// Points the system's temporary folder somewhere else for the scope.
class TempFolderScope {
public:
    // Records whether TMPDIR was set, and its value, so the destructor puts back the earlier state
    // exactly, unset included.
    explicit TempFolderScope(const QString& path)
        : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TempFolderScope()
    {
        if (had_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool had_;
    QByteArray old_;
};

class RtfSaveTest : public RtfFontsTest {
protected:
    static void fill(RtfWriter& writer)
    {
        writer.BeginDocument();
        writer.AddText(QStringLiteral("Saved {text} \u00e9 \u03a9"));
        writer.EndDocument();
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(RtfSaveTest, BodyLivesInAPrivateTemporaryFileRemovedWithTheWriter)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const TempFolderScope scope(temp.path());
    // The links in /proc/self/fd name resolved paths, so the folder is compared in canonical form;
    // a temporary path reached through a symbolic link would otherwise match nothing.
    const QString folder = QFileInfo(temp.path()).canonicalFilePath();
    // The body may have no name at all (an unnamed file of the folder); a named one is private.
    const auto namedFilesArePrivate = [&] {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        for (const QString& name : QDir(temp.path()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(name.startsWith(QLatin1String("~tmp"))) << name.toStdString();
            EXPECT_FALSE(QFile::permissions(temp.filePath(name)) & others) << name.toStdString();
        }
    };
    {
        RtfWriter writer;
        EXPECT_TRUE(openFilesIn(folder).isEmpty());
        writer.BeginDocument();
        writer.AddText(QStringLiteral("in the body"));
        writer.EndDocument();
        const QStringList first = openFilesIn(folder);
        ASSERT_EQ(first.size(), 1);
        EXPECT_TRUE(readFile(first[0]).contains("in the body"));
        namedFilesArePrivate();

        writer.BeginDocument();  // a new, empty body replaces the old one
        const QStringList second = openFilesIn(folder);
        ASSERT_EQ(second.size(), 1);
        EXPECT_EQ(readFile(second[0]), QByteArray());
        namedFilesArePrivate();
    }
    // Destroying the writer closes the body and leaves no file, named or hidden, in the folder.
    EXPECT_TRUE(openFilesIn(folder).isEmpty());
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(RtfSaveTest, SavesTheDocumentOverAnOldFile)
{
    RtfWriter writer;
    fill(writer);
    const QString path = dir_.filePath(QStringLiteral("out.rtf"));
    // The old file is longer than the document, so the equality below also proves the old bytes
    // were cut off rather than partly overwritten.
    writeFile(path, QByteArray(5000, 'x'));
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(writer.SaveRTF(path, &error));
    EXPECT_TRUE(error.isEmpty());
    const QByteArray saved = readFile(path);
    EXPECT_EQ(saved, writer.RTFCode().toLatin1());
    EXPECT_TRUE(saved.contains(R"(Saved \{text\} \'e9 \u937?)"));
    // Only out.rtf remains, so no temporary or backup file is left beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.rtf")});
}

TEST_F(RtfSaveTest, ReportsFilesThatCannotBeWritten)
{
    RtfWriter writer;
    fill(writer);
    const QString missing = dir_.filePath(QStringLiteral("no/such/folder/out.rtf"));
    const QString folder = dir_.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A path under folders that do not exist, a path that is itself a folder, and an empty path
    // must each fail with the path named in the message.
    for (const QString& path : {missing, folder, QString()}) {
        QString error;
        EXPECT_FALSE(writer.SaveRTF(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("Cannot write the RTF file"))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(writer.SaveRTF(missing));  // the message is optional
}

TEST_F(RtfSaveTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    RtfWriter writer;
    fill(writer);
    const QString path = dir_.filePath(QStringLiteral("keep.rtf"));
    const QByteArray old("{\\rtf1 the earlier document}");
    writeFile(path, old);
    QString error;
    bool saved = true;
    {
        const FileSizeLimit limit(64);  // the document is longer
        // The limit is asserted active so that the failure below comes from it.
        ASSERT_TRUE(limit.active());
        saved = writer.SaveRTF(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.rtf")});
    // Without the limit the same call succeeds.
    EXPECT_TRUE(writer.SaveRTF(path));
    EXPECT_EQ(readFile(path), writer.RTFCode().toLatin1());
}
