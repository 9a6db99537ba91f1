#pragma once
#include "files/OutputKinds.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace quireline {

/// The output file dialog behind the print setup dialog's browse button: a place (the mounted
/// file systems and the home folder), a folder, and a file name among the folder's files of one
/// kind. OK gives the path chosen; the folder shown when it closes is kept in the user's
/// settings ("Quireline", section "LastFolder", key "Folder") for the next time.
class OutputFileDialog : public QDialog {
    Q_OBJECT
public:
    /// `kind`: the file kind chosen in the print setup dialog; the list opens on its extension.
    explicit OutputFileDialog(OutputKind kind, QWidget* parent = nullptr);

    /// The path OK gave; empty when nothing was chosen.
    QString chosenPath() const { return chosen_; }
    /// The folder shown.
    QString folder() const { return folder_; }
    /// Shows a folder; one that cannot be opened leaves everything as it was.
    bool setFolder(const QString& path);
    /// The pattern the file list shows ("*.txt").
    QString pattern() const { return pattern_; }

    /// The entries of the kind list, in order, and their patterns.
    static QStringList kindEntries();
    static QString patternOf(int index);
    /// Index of the kind list entry of an output kind's extension (the first for none).
    static int kindIndexFor(OutputKind kind);
    /// The places the drive list offers: the root, the home folder and the mounted file systems
    /// that hold files (not the kernel's own), without repeats.
    static QStringList places();
    /// The folder shown first: the last one kept in the settings when it still exists, else the
    /// home folder.
    static QString startFolder();
    /// What OK makes of a typed name in a folder for a kind list entry: empty for a filter
    /// (a name with "*" or "?"); the name itself when it is a full path ("/..." or "~/...");
    /// otherwise the folder and the name. A file name without an extension gets the kind's.
    static QString resolve(const QString& typedName, const QString& folder, const QString& kindEntry);

    QLineEdit* nameBox() const { return nameBox_; }
    QComboBox* kindList() const { return kindList_; }
    QListWidget* fileList() const { return fileList_; }
    QListWidget* folderList() const { return folderList_; }
    QComboBox* placeList() const { return placeList_; }
    QLabel* folderLabel() const { return folderLabel_; }

public slots:
    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseKind(int index);
    void choosePlace(int index);
    void openFolderItem(QListWidgetItem* item);
    void setPattern(const QString& pattern);
    void fillFiles();
    void selectPlaceOfFolder();

    QLineEdit* nameBox_;
    QListWidget* fileList_;
    QComboBox* kindList_;
    QLabel* folderLabel_;
    QListWidget* folderList_;
    QComboBox* placeList_;
    QString folder_;
    QString pattern_;
    QString chosen_;
};

} // namespace quireline
