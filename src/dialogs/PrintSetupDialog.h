#pragma once
#include "dialogs/PrintSetupTarget.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace quireline {

/// The print setup dialog: the printer, its paper size and source, the orientation, the copies
/// and the pages to print, or instead a file of one of several kinds. It reads and changes the
/// component only through its PrintSetupTarget. Setup opens the printer's own settings
/// (PrinterSettingsDialog), whose choices go with the print. Ok prints (or writes the file) and
/// closes; Cancel closes without output. The printer chosen in it stays the current printer
/// either way.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSetupDialog(PrintSetupTarget& target, QWidget* parent = nullptr);

    /// Whether the dialog produced output: a print the server took, or a file written.
    bool printed() const { return printed_; }

    /// Controls, for the component's tests; the object names say which is which.
    QComboBox* printerList() const { return printers_; }
    QComboBox* sizeList() const { return sizes_; }
    QComboBox* sourceList() const { return sources_; }
    QComboBox* fileKindList() const { return fileKinds_; }
    QCheckBox* toFileBox() const { return toFile_; }
    QLineEdit* fileBox() const { return file_; }
    QToolButton* browseButton() const { return browse_; }
    QLineEdit* copiesBox() const { return copies_; }
    QLineEdit* pagesBox() const { return pages_; }
    QRadioButton* portraitOption() const { return portrait_; }
    QRadioButton* landscapeOption() const { return landscape_; }
    QRadioButton* allPagesOption() const { return allPages_; }
    QRadioButton* currentPageOption() const { return currentPage_; }
    QRadioButton* pageListOption() const { return pageList_; }
    QLabel* portraitPicture() const { return portraitPicture_; }
    QLabel* landscapePicture() const { return landscapePicture_; }

public slots:
    /// The Ok button: prints or writes the file as chosen, then closes.
    void accept() override;
    /// The Cancel button: closes without output.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void initDialog();
    void choosePrinter(int index);
    void fillPaperLists();
    void showFileControls(bool shown);
    void orientationChosen();
    void browseForFile();
    void showPrinterSettings();
    void printToFile();

    PrintSetupTarget& target_;
    PrintSetupOptions options_;
    bool loaded_ = false;
    bool orientationChanged_ = false;
    bool binChanged_ = false;
    bool printed_ = false;
    JobOptions jobOptions_;  // the printer settings chosen with Setup, for the current printer

    QComboBox* printers_ = nullptr;
    QCheckBox* toFile_ = nullptr;
    QComboBox* fileKinds_ = nullptr;
    QLineEdit* file_ = nullptr;
    QToolButton* browse_ = nullptr;
    QGroupBox* paperFrame_ = nullptr;
    QComboBox* sizes_ = nullptr;
    QComboBox* sources_ = nullptr;
    QGroupBox* orientationFrame_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QLabel* portraitPicture_ = nullptr;
    QLabel* landscapePicture_ = nullptr;
    QGroupBox* copiesFrame_ = nullptr;
    QLineEdit* copies_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* currentPage_ = nullptr;
    QRadioButton* pageList_ = nullptr;
    QLineEdit* pages_ = nullptr;
};

} // namespace quireline
