/*
 * Checks the text listing StructureDump writes of the document's record store. The listing has a
 * header with the record count, then one block of labelled lines per record, each ended by CRLF,
 * with values on fixed tab stops and numbers given a place for their sign. The fixture's dumpLines
 * writes into memory so the listing can be compared line for line. The last test goes through
 * Preview::DumpStucture, which writes a file, keeps the previous file when writing fails and
 * raises an automation error from Preview.DumpStructure.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "files/StructureDump.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace quireline;

namespace {

class StructureDumpTest : public ComponentTest {
protected:
    // Splitting on CRLF leaves an empty entry after the final line end, which removeLast drops:
    // "a\r\nb\r\n" gives {"a", "b"}. The ending is checked first, since a listing without the
    // final CRLF would otherwise lose its real last line silently.
    QStringList dumpLines()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        StructureDump::write(engine().document().existingStore(), buffer);
        const QString text = QString::fromUtf8(buffer.data());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

} // namespace

TEST_F(StructureDumpTest, EmptyDocumentIsTheFirstLineOnly)
{
    Preview p;
    // The count is printed with its sign place, which is why two spaces follow the colon.
    EXPECT_EQ(dumpLines(), QStringList{QStringLiteral("Dump of structure :  0 records")});
}

TEST_F(StructureDumpTest, OneRecordListedColumnForColumn)
{
    Preview p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10.5f);
    p.setFontBold(true);
    p.setFontStrikethru(true);
    p.setForeColor(255);
    p.AddTextAt(QStringLiteral("A text that is longer than twenty-five characters"), 720, 1440);
    // Fields AddTextAt leaves alone are set by copying record 1 (the store counts from 1),
    // changing the copy and writing it back with replace.
    DrawingRecord changed = engine().document().store().at(1);
    changed.nX1 = -1;
    changed.nY2 = 2.25f;
    changed.sData = QStringLiteral("Lines");
    ASSERT_TRUE(engine().document().store().replace(1, changed));
    const QStringList expected = {
        "Dump of structure :  1 records",
        "Record: 1 key: 0000001440000720 keycol: 0/0",
        "   Page  0    Count 0",
        "   CurrentX 720      CurrentY 1440",
        "   FontName : Arial",
        "      Size     10.5",
        "      Bold     True    Underline      False",
        "      Italic   False   Strikethru     True",
        "",
        "   DrawWidth 1               DrawStyle 0",
        "   ForeColor 255             BackColor 16777215",
        "   FillStyle 1               FillColor 0",
        "",
        "   PaperBin 7   PageSize 9   Orientation 1",
        "",
        "   Text   :A text that is longer tha",
        "   System :",
        "",
        "   X1 -1           Y1    0",
        "   X2  0           Y2    2.25",
        "",
        "   OptionLine 0",
        "   Radius 0",
        "   Text Rotation 0",
        "   Data :Lines",
        "",
    };
    // The text is cut to its first 25 characters, and -1 has no leading space where the positive
    // numbers have one.
    EXPECT_EQ(dumpLines(), expected);
    // Line 4: label in columns 1-11, X with its sign place from column 12, CurrentY from 22.
    const QStringList lines = dumpLines();
    // at(3) is the fourth line, since the list counts from 0.
    const QString line = lines.at(3);
    EXPECT_EQ(line.left(11), QStringLiteral("   CurrentX"));
    EXPECT_EQ(line.mid(11, 4), QStringLiteral(" 720"));
    // The six spaces pad the four-character " 720" so that CurrentY starts at column 22.
    EXPECT_EQ(line.mid(15, 6), QStringLiteral("      "));
    EXPECT_EQ(line.mid(21, 8), QStringLiteral("CurrentY"));
    EXPECT_EQ(line.mid(29), QStringLiteral(" 1440"));
    // Other tab stops: Count at column 15, DrawStyle at 30, Underline at 24 and its flag at 38.
    EXPECT_EQ(lines.at(2).indexOf(QStringLiteral("Count")), 14);
    EXPECT_EQ(lines.at(9).indexOf(QStringLiteral("DrawStyle")), 29);
    EXPECT_EQ(lines.at(6).indexOf(QStringLiteral("Underline")), 23);
    // mid(37) starts at column 38, so the flag's leading space belongs to the expected text.
    EXPECT_EQ(lines.at(6).mid(37), QStringLiteral(" False"));
    EXPECT_EQ(lines.at(18).indexOf(QStringLiteral("Y1")), 19);
}

// Zero and positive values get a leading space, negative ones their minus; the float 0.1 widened
// to double still prints as 0.1, and 1e20 comes out in exponent form.
TEST_F(StructureDumpTest, NumbersCarryASignPlace)
{
    EXPECT_EQ(StructureDump::number(720), QStringLiteral(" 720"));
    EXPECT_EQ(StructureDump::number(-1), QStringLiteral("-1"));
    EXPECT_EQ(StructureDump::number(10.5), QStringLiteral(" 10.5"));
    EXPECT_EQ(StructureDump::number(double(0.1f)), QStringLiteral(" 0.1"));
    EXPECT_EQ(StructureDump::number(-2.25), QStringLiteral("-2.25"));
    EXPECT_EQ(StructureDump::number(1e20), QStringLiteral(" 1E+20"));
}

TEST_F(StructureDumpTest, TabStopsPastTheirColumnKeepOneSpace)
{
    Preview p;
    p.setPage(123457);
    p.setText(QStringLiteral("x"));
    // setPage(123457) gives the record page 123456; "   Page  123456" is already 15 characters,
    // past Count's column 15, so a single space separates them.
    EXPECT_EQ(dumpLines().at(2), QStringLiteral("   Page  123456 Count 0"));
}

TEST_F(StructureDumpTest, FileIsReplacedOnlyWhenComplete)
{
    Preview p;
    p.setText(QStringLiteral("one"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dump.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
    }
    p.DumpStucture(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Dump of structure :  1 records\r\nRecord: 1 key: "));

    {
        FileSizeLimit limit(200);  // the listing stops growing halfway
        ASSERT_TRUE(limit.active());
        // With the file size capped the listing cannot be written whole: error 57 is raised, and
        // the listing from the first dump must stay in place.
        EXPECT_TRUE(raisesAutomationError([&] { p.DumpStucture(path); }, 57, QStringLiteral("Preview.DumpStructure")));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("Dump of structure :  1 records\r\nRecord: 1 key: "));

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/dump.txt"));
    EXPECT_TRUE(raisesAutomationError([&] { p.DumpStucture(missing); }, 76, QStringLiteral("Preview.DumpStructure")));
    EXPECT_TRUE(raisesAutomationError([&] { p.DumpStucture(QString()); }, 52, QStringLiteral("Preview.DumpStructure")));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts can write into a folder without the owner's write permission; there this error
    // cannot be provoked.
    if (QFileInfo(dir.path()).isWritable()) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_TRUE(raisesAutomationError([&] { p.DumpStucture(path); }, 70, QStringLiteral("Preview.DumpStructure")));
    // Write permission is given back so the temporary folder can be removed and the earlier
    // listing read once more.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().startsWith("Dump of structure"));
}
