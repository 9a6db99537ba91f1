/*
 * Builds a modal dialog for choosing an output path. It has a name box, the files of the current
 * folder that match a pattern, the output file kinds, the subfolders and the places (root, home,
 * mounted volumes). folder_ and pattern_ are the shared state. setFolder refills the folder list
 * and then calls fillFiles and selectPlaceOfFolder, while setPattern refills only the files, so
 * every change of folder, kind or typed filter goes through these two. accept turns the typed name
 * into chosen_ through resolve, and done stores the folder shown in QSettings, which startFolder
 * reads on the next opening.
 */
#include "dialogs/OutputFileDialog.h"

#include "dialogs/TranslateForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quireline {

namespace {

// The list holds the file kinds of the table of output kinds, then every file.
const QString kAllFilesEntry = QStringLiteral("All files (*.*)");

// done writes this key and startFolder reads it, both under the same organisation and application
// names.
const QString kFolderKey = QStringLiteral("LastFolder/Folder");

// The patterns of a filter text: "*.*" is every file here, whether its name has a dot or not.
QStringList nameFilters(const QString& pattern)
{
    QStringList filters;
    // Splits on semicolons and blanks, so "*.txt; *.rtf" gives two patterns.
    for (const QString& part : pattern.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        filters << (part == QLatin1String("*.*") ? QStringLiteral("*") : part);
    // A blank pattern gives "*", so the list then shows every file.
    return filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters;
}

// A name with a wildcard is a filter for the file list and never a file to write.
bool isFilter(const QString& name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// File systems of the kernel and of the system's own run time: nothing to save a document in.
bool holdsFiles(const QStorageInfo& volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QString root = volume.rootPath();
    // The root is kept whatever its device or type, before the final test below could drop it.
    if (root == QLatin1String("/"))
        return true;
    // A volume at or below one of these roots is dropped, so "/run/user/1000" goes while removable
    // drives under "/run/media/" stay. "/procfoo" is not matched, because the prefix must be the
    // whole root or be followed by "/".
    for (const char* system : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"}) {
        const QString prefix = QString::fromLatin1(system);
        if ((root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            && !root.startsWith(QLatin1String("/run/media/")))
            return false;
    }
    const QByteArray type = volume.fileSystemType();
    static const QSet<QByteArray> network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "virtiofs"};
    // Kept are volumes backed by a device path such as "/dev/sda1", network file systems of the
    // listed types and FUSE mounts; any other volume is dropped.
    return volume.device().startsWith('/') || network.contains(type) || type.startsWith("fuse.");
}

} // namespace

OutputFileDialog::OutputFileDialog(OutputKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      nameBox_(new QLineEdit(this)),
      fileList_(new QListWidget(this)),
      kindList_(new QComboBox(this)),
      folderLabel_(new QLabel(this)),
      folderList_(new QListWidget(this)),
      placeList_(new QComboBox(this))
{
    setObjectName(QStringLiteral("OutputFileDialog"));
    setWindowTitle(QStringLiteral("Select File@47"));
    setModal(true);

    // Makes a caption whose mnemonic moves the focus to its buddy widget.
    auto label = [this](const char* name, const char* caption, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    nameBox_->setObjectName(QStringLiteral("tbFileName"));
    nameBox_->setText(QStringLiteral("*.txt"));
    // The dialog's eventFilter handles focus and Return for the name box.
    nameBox_->installEventFilter(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    kindList_->setObjectName(QStringLiteral("cbFileType"));
    folderLabel_->setObjectName(QStringLiteral("lbDirectory"));
    folderLabel_->setText(QStringLiteral("Folder"));
    folderLabel_->setTextFormat(Qt::PlainText);
    folderLabel_->setWordWrap(true);
    folderLabel_->setLayoutDirection(Qt::LeftToRight);  // a path, also in a right-to-left dialog
    folderList_->setObjectName(QStringLiteral("Dir1"));
    placeList_->setObjectName(QStringLiteral("Drive1"));
    // File names and paths keep their left-to-right order inside a right-to-left layout.
    for (QWidget* pathList : {static_cast<QWidget*>(fileList_), static_cast<QWidget*>(folderList_),
                              static_cast<QWidget*>(placeList_), static_cast<QWidget*>(nameBox_)})
        pathList->setLayoutDirection(Qt::LeftToRight);

    auto* ok = new QPushButton(QStringLiteral("&Ok@45"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    // OK is the only default button. With autoDefault off on both buttons, focusing Cancel does
    // not make it take Return.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel@46"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", "File &Name :@11", nameBox_), 0, 0);
    grid->addWidget(nameBox_, 1, 0);
    grid->addWidget(fileList_, 2, 0, 3, 1);
    grid->addWidget(label("Label2", "List Files of &Type :@10", kindList_), 5, 0);
    grid->addWidget(kindList_, 6, 0);
    grid->addWidget(label("Label3", "&Directories :@9", folderList_), 0, 1);
    grid->addWidget(folderLabel_, 1, 1);
    grid->addWidget(folderList_, 2, 1, 3, 1);
    grid->addWidget(label("Label4", "Dri&ves :@8", placeList_), 5, 1);
    grid->addWidget(placeList_, 6, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    fileList_->setMinimumSize(190, 150);
    folderList_->setMinimumSize(190, 150);

    // OK goes to the overridden accept, which may still reject.
    connect(ok, &QPushButton::clicked, this, &OutputFileDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // One click copies the file name into the name box. A double click also accepts, which
    // resolves the name against folder_.
    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { nameBox_->setText(item->text()); });
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        nameBox_->setText(item->text());
        accept();
    });
    // Activation means a double click or Enter, depending on the platform, and opens ".." or the
    // named subfolder.
    connect(folderList_, &QListWidget::itemActivated, this, &OutputFileDialog::openFolderItem);

    TranslateForm(this);
    // The path reads left to right but sits on the dialog's own side.
    folderLabel_->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);

    for (const QString& entry : kindEntries())
        kindList_->addItem(entry);
    const QIcon placeIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& place : places())
        placeList_->addItem(placeIcon, place, place);
    // Connected only after the list is filled. The first addItem already made index 0 current, so
    // setCurrentIndex(0) below would emit nothing, and the explicit chooseKind call sets the
    // pattern in every case.
    connect(kindList_, &QComboBox::currentIndexChanged, this, &OutputFileDialog::chooseKind);
    connect(placeList_, &QComboBox::activated, this, &OutputFileDialog::choosePlace);
    kindList_->setCurrentIndex(kindIndexFor(kind));
    chooseKind(kindList_->currentIndex());
    // A stored folder that still exists but cannot be read falls back to the root.
    if (!setFolder(startFolder()))
        setFolder(QDir::rootPath());
}

// Gives one entry per file kind, for example a kind with extension "txt" becomes "Caption
// (*.txt)". The all-files entry comes last, so its index equals fileKinds().size().
QStringList OutputFileDialog::kindEntries()
{
    QStringList entries;
    for (const OutputKindRow* row : OutputKinds::fileKinds())
        entries << QStringLiteral("%1 (*.%2)").arg(QLatin1String(row->fileCaption), QLatin1String(row->extension));
    entries << kAllFilesEntry;
    return entries;
}

QString OutputFileDialog::patternOf(int index)
{
    const QList<const OutputKindRow*> kinds = OutputKinds::fileKinds();
    // An index past the file kinds (the all-files entry) or -1 gives "*.*".
    return index >= 0 && index < kinds.size() ? QStringLiteral("*.") + QLatin1String(kinds[index]->extension)
                                               : QStringLiteral("*.*");
}

int OutputFileDialog::kindIndexFor(OutputKind kind)
{
    const OutputKindRow* row = OutputKinds::find(static_cast<int32_t>(kind));
    const QList<const OutputKindRow*> kinds = OutputKinds::fileKinds();
    // The match is on the extension, not the kind, so kinds that share an extension open on its
    // first entry. An unknown kind, or no match, gives 0.
    for (qsizetype i = 0; row && i < kinds.size(); ++i)
        if (QLatin1String(kinds[i]->extension) == QLatin1String(row->extension))
            return int(i);
    return 0;
}

QStringList OutputFileDialog::places()
{
    // Root and home lead in that order. Mounted roots follow, sorted, skipping any already
    // present, so a home folder mounted as its own volume is listed once.
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    QStringList mounted;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (holdsFiles(volume))
            mounted << volume.rootPath();
    mounted.sort();
    for (const QString& root : mounted)
        if (!roots.contains(root))
            roots << root;
    return roots;
}

QString OutputFileDialog::startFolder()
{
    const QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
    const QString kept = settings.value(kFolderKey).toString();
    // An empty value, or a path that is no longer a directory, falls back to home.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

QString OutputFileDialog::resolve(const QString& typedName, const QString& folder, const QString& kindEntry)
{
    // Blanks are trimmed first, so a name of only spaces counts as empty and yields an empty path.
    const QString name = typedName.trimmed();
    if (name.isEmpty() || isFilter(name))
        return QString();
    QString path;
    // An absolute name is kept. "~/x" becomes home plus "/x" because mid(1) keeps the slash. A
    // bare "~" is not expanded and is treated as a name in the folder.
    if (name.startsWith(QLatin1Char('/')))
        path = name;
    else if (name.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + name.mid(1);
    else
        path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
    // The extension of the kind, between "(*" and ")", for a file name that has none; "All
    // files" has none to give.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) {
        const qsizetype from = kindEntry.indexOf(QLatin1String("(*"));
        const qsizetype to = kindEntry.indexOf(QLatin1Char(')'), from);
        // For "Text (*.txt)" this takes ".txt", so "/home/u/notes" becomes "/home/u/notes.txt".
        // For "All files (*.*)" it takes ".*", which the next line refuses.
        const QString extension = from >= 0 && to > from ? kindEntry.mid(from + 2, to - from - 2) : QString();
        if (extension.startsWith(QLatin1Char('.')) && extension != QLatin1String(".*"))
            path += extension;
    }
    return path;
}

bool OutputFileDialog::setFolder(const QString& path)
{
    const QDir dir(path);
    // Every check runs before folder_ or any widget changes. The empty-path test matters because
    // an empty QDir means the current directory.
    if (path.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // Stored cleaned and absolute, so "/home/u/../v" becomes "/home/v". The ".." handling and
    // selectPlaceOfFolder compare against this form.
    folder_ = QDir::cleanPath(dir.absolutePath());
    folderList_->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    // There is no ".." entry at the root, so openFolderItem never climbs above it.
    if (!dir.isRoot())
        folderList_->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), QStringLiteral("..")));
    for (const QFileInfo& sub : subfolders)
        folderList_->addItem(new QListWidgetItem(folderIcon, sub.fileName()));
    folderLabel_->setText(folder_);
    // fillFiles reads folder_, so it must run after the assignment above.
    fillFiles();
    selectPlaceOfFolder();
    return true;
}

void OutputFileDialog::openFolderItem(QListWidgetItem* item)
{
    if (!item)
        return;
    // ".." goes to the parent through QFileInfo::path, so "/home/u" becomes "/home". Any other
    // name is joined to folder_, and a failing setFolder leaves the dialog as it was.
    const QString target = item->text() == QLatin1String("..") ? QFileInfo(folder_).path()
                                                                 : QDir(folder_).filePath(item->text());
    setFolder(target);
}

void OutputFileDialog::chooseKind(int index)
{
    setPattern(patternOf(index));
    // The name box takes the new pattern only while it holds a pattern, so a typed file name
    // survives a change of kind.
    if (nameBox_->text().startsWith(QLatin1Char('*')))
        nameBox_->setText(pattern_);
}

void OutputFileDialog::choosePlace(int index)
{
    // The item data is the root path stored when places were added.
    if (!setFolder(placeList_->itemData(index).toString()))
        selectPlaceOfFolder();  // a place that cannot be opened: the list shows the folder's again
}

void OutputFileDialog::selectPlaceOfFolder()
{
    // The place that holds the folder: the longest root it starts with.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < placeList_->count(); ++i) {
        const QString root = placeList_->itemData(i).toString();
        // "/" holds every folder. Adding "/" to the root keeps "/home" from claiming "/homework".
        // With places "/", "/home/u" and "/media/disk", the folder "/home/u/docs" picks "/home/u"
        // because it is the longest.
        const bool holds = folder_ == root || root == QLatin1String("/")
                           || folder_.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    // With no match, best stays -1 and the combo shows no place.
    placeList_->setCurrentIndex(best);
}

void OutputFileDialog::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    fillFiles();
}

void OutputFileDialog::fillFiles()
{
    fileList_->clear();
    // Before any folder is set, the list stays empty.
    if (folder_.isEmpty())
        return;
    QDir dir(folder_);
    dir.setNameFilters(nameFilters(pattern_));
    // Only readable files are listed; folders appear in the folder list instead.
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& name : dir.entryList())
        fileList_->addItem(new QListWidgetItem(fileIcon, name));
}

bool OutputFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nameBox_) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, nameBox_, &QLineEdit::selectAll);  // after the click that gave the focus
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return in the name box is consumed here and never reaches the default OK button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const QString typed = nameBox_->text().trimmed();
                // Return on text equal to the pattern accepts. Other text becomes the pattern
                // first, so "report" lists only a file named exactly that, and a second Return
                // accepts it.
                if (typed == pattern_) {
                    accept();
                } else {
                    // A filter, or a name to look for: the file list shows what matches it.
                    setPattern(typed);
                    nameBox_->selectAll();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OutputFileDialog::accept()
{
    const QString typed = nameBox_->text();
    if (isFilter(typed)) {
        reject();  // a filter names no file
        return;
    }
    // The current kind entry gives the extension for a name without one.
    chosen_ = resolve(typed, folder_, kindList_->currentText());
    if (chosen_.isEmpty()) {
        reject();
        return;
    }
    QDialog::accept();
}

// QDialog routes both accept and reject through done, so even a cancelled dialog remembers its
// folder.
void OutputFileDialog::done(int result)
{
    // Nothing is stored while no folder has been shown.
    if (!folder_.isEmpty()) {
        QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
        settings.setValue(kFolderKey, folder_);
    }
    QDialog::done(result);
}

} // namespace quireline
