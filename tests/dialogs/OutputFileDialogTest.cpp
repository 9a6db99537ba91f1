// The output file dialog: the kind list and its patterns, the folders, the places, the name
// box's rules, and the last folder kept in the user's settings.
#include "dialogs/OutputFileDialog.h"
#include "files/OutputKinds.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace quireline;

namespace {

// Collects the item texts in display order, so a whole list can be checked with one EXPECT_EQ; an
// empty list gives an empty QStringList.
QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Each test gets a fresh temporary folder with six files and a two-level subfolder, and the stored
// last folder points at it, so every dialog made in a test opens there.
class OutputFileDialogTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The names cover the filters. "b.HTM" is expected under the *.htm entry, so matching
        // ignores case. "notes" has no suffix and only shows under *.*, and "d.doc" matches none
        // of the kinds.
        for (const char* name : {"a.htm", "b.HTM", "c.txt", "d.doc", "notes", "e.pdf"})
            touch(QString::fromLatin1(name));
        // mkpath makes both levels. Only "sub.d" is expected in the folder list, because the list
        // holds just the direct subfolders; "deeper" appears only once sub.d is opened.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub.d/deeper")));
        // This runs after the files exist, so a dialog opened later in the test lists them all.
        setLastFolder(folder.path());
    }
    // A fatal assertion in a void helper returns only from the helper, so a file that could not be
    // made shows as a failure while the test goes on.
    void touch(const QString& name)
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This is the same organization, application and key that the screenshot program writes for
    // the output file dialog's last folder.
    static void setLastFolder(const QString& path)
    {
        QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
        settings.setValue(QStringLiteral("LastFolder/Folder"), path);
    }
    // Reads back what the dialog stored when it closed. If the key is absent the result is an
    // empty string.
    static QString lastFolder()
    {
        QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
        return settings.value(QStringLiteral("LastFolder/Folder")).toString();
    }
    // The text is set before Return is sent, so the dialog handles Return with that text in the
    // box, as if it had been typed.
    static void pressEnter(OutputFileDialog& dialog, const QString& text)
    {
        dialog.nameBox()->setText(text);
        QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    }
    QTemporaryDir folder;
};

// Each kind handed in from the print setup should select its entry and list only the files that
// match that entry's pattern. The folder list, ".." then "sub.d", is the same for every kind.
TEST_F(OutputFileDialogTest, OpensOnTheKindOfThePrintSetupInTheLastFolder)
{
    struct Case {
        OutputKind printKind;
        const char* entry;
        QStringList files;
    };
    // The last case passes a value outside the enumeration and expects the structured entry, the
    // same as StructuredFileKeeping. The RTF, bitmap and structured kinds expect an empty file
    // list, because no sample file has those suffixes.
    const QList<Case> cases{
        {OutputKind::HtmlFileKeeping, "HTML file (*.htm)", {"a.htm", "b.HTM"}},
        {OutputKind::TextFileKeeping, "Text file (*.txt)", {"c.txt"}},
        {OutputKind::PdfFileKeeping, "PDF file (*.pdf)", {"e.pdf"}},
        {OutputKind::RtfFileKeeping, "RTF file (*.rtf)", {}},
        {OutputKind::BitmapFilesKeeping, "Bitmap file (*.bmp)", {}},
        {OutputKind::StructuredFileKeeping, "Structured file (*.str)", {}},
        {static_cast<OutputKind>(42), "Structured file (*.str)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        OutputFileDialog dialog(c.printKind);
        EXPECT_EQ(dialog.kindList()->currentText(), QString::fromLatin1(c.entry));
        EXPECT_EQ(dialog.folder(), folder.path());
        EXPECT_EQ(dialog.folderLabel()->text(), folder.path());
        EXPECT_EQ(listTexts(dialog.fileList()), c.files);
        EXPECT_EQ(listTexts(dialog.folderList()), (QStringList{QStringLiteral(".."), QStringLiteral("sub.d")}));
    }
}

TEST_F(OutputFileDialogTest, TheKindListHoldsTheKindsInOrderAndAllFilesShowsEveryFile)
{
    OutputFileDialog dialog(OutputKind::TextFileKeeping);
    QStringList entries;
    for (int i = 0; i < dialog.kindList()->count(); ++i)
        entries << dialog.kindList()->itemText(i);
    // Both the order and the count must equal the static list. "All files" comes last.
    EXPECT_EQ(entries, OutputFileDialog::kindEntries());
    EXPECT_EQ(entries.last(), QStringLiteral("All files (*.*)"));
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("*.txt"));  // a pattern follows the kind
    dialog.kindList()->setCurrentIndex(int(entries.size()) - 1);
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("*.*"));
    // The 6 are the six files touched in SetUp. sub.d is a folder, so it goes to the folder list
    // instead.
    EXPECT_EQ(listTexts(dialog.fileList()).size(), 6);  // "notes" too: *.* is every file here
    // Once the box holds a real name rather than a pattern, changing the kind leaves that name in
    // place.
    dialog.nameBox()->setText(QStringLiteral("report"));
    dialog.kindList()->setCurrentIndex(2);
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("report"));  // a name stays
}

// resolve is static and is tested without a dialog. It turns the typed text, the folder and the
// kind entry into a full path, or into an empty string when nothing should be written.
TEST_F(OutputFileDialogTest, WhatOkMakesOfTheName)
{
    struct Case {
        const char* typed;
        const char* folder;
        const char* kind;
        QString path;
    };
    // Surrounding spaces are trimmed. An absolute path ignores the folder. A name that has a
    // suffix keeps it, even when it differs from the kind: "X.rtf" under HTML, "report.old" under
    // Text. A name without one gets the kind's suffix, and the dot in "v1.2" belongs to the
    // folder, so it doesn't count. "All files" adds nothing, and "~/" becomes the home folder.
    // Wildcards or a blank name give an empty path.
    const QList<Case> cases{
        {"Report", "/docs", "Text file (*.txt)", "/docs/Report.txt"},
        {"  Report  ", "/docs", "HTML file (*.htm)", "/docs/Report.htm"},
        {"/out/X.rtf", "/docs", "HTML file (*.htm)", "/out/X.rtf"},
        {"/out/x", "/docs", "PDF file (*.pdf)", "/out/x.pdf"},
        {"report", "/", "Text file (*.txt)", "/report.txt"},
        {"report", "/data/v1.2", "Text file (*.txt)", "/data/v1.2/report.txt"},
        {"report.old", "/docs", "Text file (*.txt)", "/docs/report.old"},
        {"report", "/docs", "All files (*.*)", "/docs/report"},
        {"~/report", "/docs", "Text file (*.txt)", QDir::homePath() + QStringLiteral("/report.txt")},
        {"*.doc", "/docs", "Text file (*.txt)", ""},
        {"report?.txt", "/docs", "Text file (*.txt)", ""},
        {"   ", "/docs", "Text file (*.txt)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(OutputFileDialog::resolve(QString::fromUtf8(c.typed), QString::fromUtf8(c.folder),
                                            QString::fromUtf8(c.kind)),
                  c.path);
    }
}

TEST_F(OutputFileDialogTest, EnterMakesATypedFilterThePatternAndASecondEnterClosesWithoutAFile)
{
    OutputFileDialog dialog(OutputKind::TextFileKeeping);
    // The dialog is shown so that key events reach the name box and isVisible can change.
    dialog.show();
    pressEnter(dialog, QStringLiteral("*.doc"));
    EXPECT_EQ(dialog.pattern(), QStringLiteral("*.doc"));
    // Only d.doc matches the new pattern, which replaces the Text kind's *.txt.
    EXPECT_EQ(listTexts(dialog.fileList()), QStringList{QStringLiteral("d.doc")});
    EXPECT_TRUE(dialog.isVisible());
    // The second Return comes with the pattern still in the box, and it closes the dialog as
    // rejected with no chosen path.
    QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.chosenPath().isEmpty());
}

TEST_F(OutputFileDialogTest, ClickingAFileNamesItAndADoubleClickChoosesIt)
{
    OutputFileDialog dialog(OutputKind::HtmlFileKeeping);
    dialog.show();
    QListWidget* files = dialog.fileList();
    // This assertion guards item(1) below. Under the HTML kind only a.htm and b.HTM are listed.
    ASSERT_EQ(files->count(), 2);
    // The click goes to the viewport, and visualItemRect is in viewport coordinates, so the centre
    // of the rectangle hits the item.
    const QRect second = files->visualItemRect(files->item(1));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("b.HTM"));
    EXPECT_TRUE(dialog.isVisible());
    const QPoint first = files->visualItemRect(files->item(0)).center();
    // A single click only fills the name box, so the dialog stays open.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, first);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The chosen path keeps the file's own suffix, because the name already has one.
    EXPECT_EQ(dialog.chosenPath(), QDir(folder.path()).filePath(QStringLiteral("a.htm")));
}

// Two dialogs are made one after the other. The second dialog's start folder proves that the first
// one stored sub.d when it closed.
TEST_F(OutputFileDialogTest, FoldersOpenAndTheLastOneIsKeptWhenTheDialogCloses)
{
    {
        OutputFileDialog dialog(OutputKind::TextFileKeeping);
        // Emitting itemActivated directly stands in for a double click or Enter. Item 1 is sub.d,
        // because ".." is always item 0.
        dialog.folderList()->itemActivated(dialog.folderList()->item(1));  // sub.d
        const QString sub = QDir(folder.path()).filePath(QStringLiteral("sub.d"));
        EXPECT_EQ(dialog.folder(), sub);
        EXPECT_EQ(dialog.folderLabel()->text(), sub);
        EXPECT_EQ(listTexts(dialog.folderList()), (QStringList{QStringLiteral(".."), QStringLiteral("deeper")}));
        // sub.d holds only the folder "deeper", so no file is listed.
        EXPECT_TRUE(listTexts(dialog.fileList()).isEmpty());
        dialog.nameBox()->setText(QStringLiteral("out"));
        // accept() is called directly, so the name box text is resolved as it is when Ok is
        // pressed.
        dialog.accept();
        EXPECT_EQ(dialog.chosenPath(), sub + QStringLiteral("/out.txt"));  // no dot in the name: the kind's
        EXPECT_EQ(lastFolder(), sub);
    }
    {
        OutputFileDialog dialog(OutputKind::TextFileKeeping);
        EXPECT_EQ(dialog.folder(), QDir(folder.path()).filePath(QStringLiteral("sub.d")));
        // ".." moves up to the parent folder, which is the fixture's folder here.
        dialog.folderList()->itemActivated(dialog.folderList()->item(0));  // ..
        EXPECT_EQ(dialog.folder(), folder.path());
        dialog.reject();
        EXPECT_EQ(lastFolder(), folder.path());  // Cancel keeps the folder too
        EXPECT_TRUE(dialog.chosenPath().isEmpty());
    }
}

TEST_F(OutputFileDialogTest, AFolderThatCannotBeOpenedChangesNothing)
{
    OutputFileDialog dialog(OutputKind::TextFileKeeping);
    // setFolder returns false for a path that does not exist, and the folder, its label and the
    // lists stay as they were.
    EXPECT_FALSE(dialog.setFolder(QDir(folder.path()).filePath(QStringLiteral("missing"))));
    EXPECT_EQ(dialog.folder(), folder.path());
    EXPECT_EQ(listTexts(dialog.fileList()), QStringList{QStringLiteral("c.txt")});
    setLastFolder(QDir(folder.path()).filePath(QStringLiteral("gone")));
    // When the stored folder no longer exists, startFolder falls back to the home folder.
    EXPECT_EQ(OutputFileDialog::startFolder(), QDir::homePath());
}

// places is static. Root comes first and home second, then mounted file systems. Each place
// appears once, and none lies under /proc or /sys.
TEST_F(OutputFileDialogTest, PlacesAreTheRootTheHomeFolderAndMountedFileSystems)
{
    QStringList places = OutputFileDialog::places();
    ASSERT_GE(places.size(), 2);
    EXPECT_EQ(places[0], QDir::rootPath());
    EXPECT_EQ(places[1], QDir::homePath());
    // removeDuplicates returns how many entries it dropped, so 0 means each place is listed once.
    EXPECT_EQ(places.removeDuplicates(), 0);
    for (const QString& place : places) {
        EXPECT_FALSE(place.startsWith(QStringLiteral("/proc"))) << place.toStdString();
        EXPECT_FALSE(place.startsWith(QStringLiteral("/sys"))) << place.toStdString();
    }
    OutputFileDialog dialog(OutputKind::TextFileKeeping);
    EXPECT_EQ(dialog.placeList()->count(), places.size());
    EXPECT_GE(dialog.placeList()->currentIndex(), 0);  // the place holding the folder
    // Emitting activated directly stands in for a choice in the combo. Index 0 is the root, so the
    // folder moves there and the combo's selection follows.
    dialog.placeList()->activated(0);
    EXPECT_EQ(dialog.folder(), QDir::rootPath());
    EXPECT_EQ(dialog.placeList()->currentIndex(), 0);
}

} // namespace
