/*
 * Builds the modal print setup dialog over a PrintSetupTarget, which supplies printers, paper
 * lists and options and does the printing or file writing. The constructor builds the controls,
 * translates them and then calls initDialog to fill them from the options. loaded_, set at the end
 * of initDialog, separates that filling from user changes, so only later bin and orientation
 * changes are flagged. accept applies flagged changes to every record, then writes a file or sends
 * a PrintRequest built from the controls. printed_ holds the outcome, and reject clears it.
 */
#include "dialogs/PrintSetupDialog.h"

#include "common/BusyCursor.h"
#include "dialogs/OutputFileDialog.h"
#include "dialogs/PrintFileKinds.h"
#include "dialogs/PrinterSettingsDialog.h"
#include "dialogs/SheetPicture.h"
#include "dialogs/TranslateForm.h"
#include "printing/PrinterQueue.h"
#include "texts/Translation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quireline {

namespace {
// Side given to SheetPicture::draw, and also the picture column's minimum width.
constexpr int kPictureSide = 44;

// Names a widget and returns it, so it can be built, named and stored in one expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Digits only in the copies box; digits, "," and "-" in the page list (Backspace always works).
void restrictTo(QLineEdit* box, const char* characters)
{
    // The validator is parented to the box and deleted with it. Both patterns match empty text, so
    // clearing a box is always allowed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(characters)), box));
    box->setLayoutDirection(Qt::LeftToRight);  // numbers, also in a right-to-left dialog
}
} // namespace

PrintSetupDialog::PrintSetupDialog(PrintSetupTarget& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      target_(target),
      options_(target.options())
{
    setObjectName(QStringLiteral("PrintSetupDialog"));
    setWindowTitle(QStringLiteral("Print Setup@12"));
    setModal(true);
    buildControls();
    TranslateForm(this);
    // Needs every control that buildControls made.
    initDialog();
}

void PrintSetupDialog::buildControls()
{
    // Printer, and printing to a file instead.
    auto* printerFrame = named(new QGroupBox(QStringLiteral("Printer@25"), this), "Frame2");
    printers_ = named(new QComboBox(printerFrame), "cbPrinter");
    printers_->setMinimumContentsLength(24);
    printers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* printerLabel = named(new QLabel(QStringLiteral("&Name@27"), printerFrame), "Label1");
    printerLabel->setBuddy(printers_);
    toFile_ = named(new QCheckBox(QStringLiteral("Print to fi&le@26"), printerFrame), "chkFile");
    fileKinds_ = named(new QComboBox(printerFrame), "cbFile");
    file_ = named(new QLineEdit(printerFrame), "tbFile");
    file_->setLayoutDirection(Qt::LeftToRight);
    browse_ = named(new QToolButton(printerFrame), "pictFile");
    browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse_->setToolTip(QStringLiteral("..."));
    auto* printerGrid = new QGridLayout(printerFrame);
    printerGrid->addWidget(printerLabel, 0, 0);
    printerGrid->addWidget(printers_, 0, 1, 1, 3);
    printerGrid->addWidget(toFile_, 1, 0);
    printerGrid->addWidget(fileKinds_, 1, 1);
    printerGrid->addWidget(file_, 1, 2);
    printerGrid->addWidget(browse_, 1, 3);
    printerGrid->setColumnStretch(2, 1);

    // Paper.
    paperFrame_ = named(new QGroupBox(QStringLiteral("Paper@18"), this), "framePaper");
    sizes_ = named(new QComboBox(paperFrame_), "cbSize");
    sources_ = named(new QComboBox(paperFrame_), "cbSource");
    for (QComboBox* list : {sizes_, sources_}) {
        list->setMinimumContentsLength(14);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    auto* sizeLabel = named(new QLabel(QStringLiteral("Si&ze@20"), paperFrame_), "Label2");
    sizeLabel->setBuddy(sizes_);
    auto* sourceLabel = named(new QLabel(QStringLiteral("&Source@19"), paperFrame_), "Label3");
    sourceLabel->setBuddy(sources_);
    auto* paperGrid = new QGridLayout(paperFrame_);
    paperGrid->addWidget(sizeLabel, 0, 0);
    paperGrid->addWidget(sizes_, 0, 1);
    paperGrid->addWidget(sourceLabel, 1, 0);
    paperGrid->addWidget(sources_, 1, 1);
    paperGrid->setColumnStretch(1, 1);

    // Orientation, with the picture of the sheet chosen.
    orientationFrame_ = named(new QGroupBox(QStringLiteral("Orientation@15"), this), "frameOrientation");
    portrait_ = named(new QRadioButton(QStringLiteral("P&ortrait@17"), orientationFrame_), "optPortrait");
    landscape_ = named(new QRadioButton(QStringLiteral("L&andscape@16"), orientationFrame_), "optLandscape");
    // Both pictures share one cell, and orientationChosen shows only the one for the checked
    // option.
    portrait_->setChecked(true);
    portraitPicture_ = named(new QLabel(orientationFrame_), "pictPortrait");
    landscapePicture_ = named(new QLabel(orientationFrame_), "pictLandscape");
    // The pixmaps are drawn at the screen's pixel ratio so they stay sharp on dense screens.
    const qreal ratio = devicePixelRatioF();
    portraitPicture_->setPixmap(SheetPicture::draw(false, kPictureSide, ratio));
    landscapePicture_->setPixmap(SheetPicture::draw(true, kPictureSide, ratio));
    landscapePicture_->hide();
    auto* orientationGrid = new QGridLayout(orientationFrame_);
    orientationGrid->addWidget(portraitPicture_, 0, 0, 2, 1);
    orientationGrid->addWidget(landscapePicture_, 0, 0, 2, 1);
    orientationGrid->addWidget(portrait_, 0, 1);
    orientationGrid->addWidget(landscape_, 1, 1);
    orientationGrid->setColumnMinimumWidth(0, kPictureSide);
    orientationGrid->setColumnStretch(2, 1);  // the options stay beside the picture
    auto* orientationGroup = new QButtonGroup(orientationFrame_);
    orientationGroup->addButton(portrait_);
    orientationGroup->addButton(landscape_);

    // Copies.
    copiesFrame_ = named(new QGroupBox(QStringLiteral("Copies@13"), this), "frameCopies");
    copies_ = named(new QLineEdit(copiesFrame_), "tbCopies");
    restrictTo(copies_, "[0-9]*");
    // Nine digits at most keep the value within int32 range, for example 999999999, when accept
    // calls toInt.
    copies_->setMaxLength(9);
    copies_->setMaximumWidth(copies_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto* copiesLabel = named(new QLabel(QStringLiteral("Number of &copies@14"), copiesFrame_), "Label4");
    copiesLabel->setBuddy(copies_);
    auto* copiesRow = new QHBoxLayout(copiesFrame_);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(copies_);
    copiesRow->addStretch();

    // Pages.
    auto* rangeFrame = named(new QGroupBox(QStringLiteral("Page range@21"), this), "framPageRange");
    allPages_ = named(new QRadioButton(QStringLiteral("&All@22"), rangeFrame), "optAllPage");
    currentPage_ = named(new QRadioButton(QStringLiteral("Curr&ent page@23"), rangeFrame), "optCurrentPage");
    pageList_ = named(new QRadioButton(QStringLiteral("Pa&ges@48"), rangeFrame), "optPage");
    allPages_->setChecked(true);
    pages_ = named(new QLineEdit(rangeFrame), "tbPages");
    // The validator checks only the characters, not the shape of the list; the text goes into
    // request.range as typed.
    restrictTo(pages_, "[0-9,\\-]*");
    auto* hint = named(new QLabel(QStringLiteral(
                           "Enter page numbers and/or page ranges separated by commas.  For example: 1,3,5-12@24"),
                           rangeFrame),
                       "Label5");
    hint->setWordWrap(true);
    auto* rangeGrid = new QGridLayout(rangeFrame);
    rangeGrid->addWidget(allPages_, 0, 0, 1, 2);
    rangeGrid->addWidget(currentPage_, 1, 0, 1, 2);
    rangeGrid->addWidget(pageList_, 2, 0);
    rangeGrid->addWidget(pages_, 2, 1);
    rangeGrid->addWidget(hint, 3, 0, 1, 2);
    rangeGrid->setColumnStretch(1, 1);
    auto* rangeGroup = new QButtonGroup(rangeFrame);
    for (QRadioButton* option : {allPages_, currentPage_, pageList_})
        rangeGroup->addButton(option);

    auto* ok = named(new QPushButton(QStringLiteral("Ok@45"), this), "cmdPrint");
    // OK is the only default button; with autoDefault off, a focused Cancel or Setup does not take
    // Return.
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel@46"), this), "cmdCancel");
    auto* setup = named(new QPushButton(QStringLiteral("&Setup@74"), this), "cmdSetup");
    for (QPushButton* button : {ok, cancel, setup})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(12);
    buttons->addWidget(setup);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(printerFrame, 0, 0, 1, 2);
    grid->addLayout(buttons, 0, 2, 3, 1);
    grid->addWidget(paperFrame_, 1, 0);
    grid->addWidget(orientationFrame_, 1, 1);
    grid->addWidget(copiesFrame_, 2, 0, Qt::AlignTop);
    grid->addWidget(rangeFrame, 2, 1);
    // The dialog's size is fixed to its layout's size hint.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &PrintSetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PrintSetupDialog::reject);
    connect(setup, &QPushButton::clicked, this, &PrintSetupDialog::showPrinterSettings);
    connect(browse_, &QToolButton::clicked, this, &PrintSetupDialog::browseForFile);
    connect(toFile_, &QCheckBox::toggled, this, &PrintSetupDialog::showFileControls);
    connect(printers_, &QComboBox::currentIndexChanged, this, &PrintSetupDialog::choosePrinter);
    // Changes made while initDialog fills the lists are ignored. After loading, any change sets
    // the flag, including a printer change, because refilling the sources emits this signal.
    connect(sources_, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_)
            binChanged_ = true;
    });
    // portrait_ toggles both ways whichever option is clicked, so one connection covers both
    // options.
    connect(portrait_, &QRadioButton::toggled, this, &PrintSetupDialog::orientationChosen);
    for (QLineEdit* box : {copies_, pages_, file_})
        box->installEventFilter(this);
    // The file controls keep their place while hidden, so the dialog keeps its size.
    for (QWidget* control : {static_cast<QWidget*>(fileKinds_), static_cast<QWidget*>(file_), static_cast<QWidget*>(browse_)}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    // Hidden until the print-to-file box is checked.
    showFileControls(false);
}

void PrintSetupDialog::initDialog()
{
    // The printers, the default one chosen (which fills the paper lists).
    const QString defaultName = target_.defaultPrinterName();
    const QStringList names = target_.printerNames();
    {
        // Signals are blocked while the names go in, so the automatic choice of the first item
        // calls no choosePrinter. Index -1 then makes the choice below a real change that does
        // emit.
        const QSignalBlocker blocker(printers_);
        printers_->addItems(names);
        printers_->setCurrentIndex(-1);
    }
    const int chosen = names.indexOf(defaultName);
    if (chosen >= 0)
        printers_->setCurrentIndex(chosen);
    else
        fillPaperLists();

    toFile_->setChecked(false);
    for (const PrintFileKind& kind : PrintFileKinds::offered(options_.textControlMode))
        fileKinds_->addItem(TranslateText(kind.caption), static_cast<int>(kind.kind));
    fileKinds_->setCurrentIndex(0);
    file_->clear();

    (options_.orientation == 2 ? landscape_ : portrait_)->setChecked(true);
    orientationChosen();
    allPages_->setChecked(true);
    pages_->clear();
    copies_->setText(QString::number(options_.printCopies));

    // Cleared so that nothing set while filling counts as a user change.
    orientationChanged_ = false;
    binChanged_ = false;
    // In RTF document mode only the printer and page range stay usable.
    if (options_.rtfDocumentMode) {
        for (QWidget* control : {static_cast<QWidget*>(toFile_), static_cast<QWidget*>(fileKinds_),
                                 static_cast<QWidget*>(file_), static_cast<QWidget*>(browse_),
                                 static_cast<QWidget*>(paperFrame_), static_cast<QWidget*>(orientationFrame_),
                                 static_cast<QWidget*>(copiesFrame_)})
            control->setEnabled(false);
    } else {
        for (QWidget* control : {static_cast<QWidget*>(toFile_), static_cast<QWidget*>(fileKinds_),
                                 static_cast<QWidget*>(file_), static_cast<QWidget*>(browse_)})
            control->setEnabled(options_.showPrintToFile);
    }
    printers_->setEnabled(options_.allowPrinterDialog);
    // printed_ stays false unless accept succeeds.
    printed_ = false;
    loaded_ = true;
}

void PrintSetupDialog::choosePrinter(int index)
{
    // -1 comes from clearing or the blocked reset and chooses nothing.
    if (index < 0)
        return;
    BusyCursor busy;
    setUpdatesEnabled(false);
    // The target changes printer first, so fillPaperLists reads that printer's job options and
    // queue.
    target_.choosePrinter(printers_->itemText(index));
    fillPaperLists();
    setUpdatesEnabled(true);
}

void PrintSetupDialog::fillPaperLists()
{
    sizes_->clear();
    sources_->clear();
    // Resets jobOptions_ to the target's, which drops settings chosen for the previous printer.
    jobOptions_ = target_.jobOptions();
    const PrinterQueue* queue = target_.currentQueue();
    if (!queue)
        return;
    for (const PaperSize& size : queue->paper.sizes)
        sizes_->addItem(size.name, size.code);
    // findData gives -1 when the queue lacks the stored size, which leaves no size chosen and no
    // jobPaperSize in the request.
    sizes_->setCurrentIndex(sizes_->findData(options_.pageSize));
    for (const PaperSource& source : queue->paper.sources)
        sources_->addItem(source.name, source.code);
    const std::optional<int32_t> bin = target_.currentPaperBin();
    // With no current bin, no source is shown.
    sources_->setCurrentIndex(bin ? sources_->findData(*bin) : -1);
}

void PrintSetupDialog::showFileControls(bool shown)
{
    fileKinds_->setVisible(shown);
    file_->setVisible(shown);
    browse_->setVisible(shown);
}

void PrintSetupDialog::orientationChosen()
{
    portraitPicture_->setVisible(portrait_->isChecked());
    landscapePicture_->setVisible(!portrait_->isChecked());
    if (loaded_)
        orientationChanged_ = true;
}

void PrintSetupDialog::browseForFile()
{
    // The browse dialog opens on the extension of the kind chosen here.
    OutputFileDialog dialog(PrintFileKinds::byCode(fileKinds_->currentData().toInt()).kind, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().isEmpty())
        file_->setText(dialog.chosenPath());
}

void PrintSetupDialog::showPrinterSettings()
{
    const PrinterQueue* queue = target_.currentQueue();
    if (!queue)
        return;
    // The settings dialog edits a copy; jobOptions_ is replaced only when it is accepted.
    PrinterSettingsDialog dialog(*queue, jobOptions_, this);
    if (dialog.exec() == QDialog::Accepted)
        jobOptions_ = dialog.chosenOptions();
}

bool PrintSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The handler keeps returning the base result, so the box still gets the event.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);  // after the click that gave the focus
    // Any key with text, even one the validator then refuses, checks the page list option; arrows
    // and other keys without text do not.
    if (box == pages_ && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        pageList_->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void PrintSetupDialog::accept()
{
    BusyCursor busy;
    // Disabling the dialog blocks further input while the target works.
    setEnabled(false);
    // The bin is applied only when the user changed it and a source is chosen.
    if (binChanged_ && sources_->currentIndex() >= 0)
        target_.setEveryRecordPaperBin(sources_->currentData().toInt());
    if (orientationChanged_)
        target_.setEveryRecordOrientation(portrait_->isChecked() ? 1 : 2);
    // Bin and orientation are already applied above, so the file branch only writes. The dialog is
    // accepted even when nothing was written.
    if (toFile_->isChecked()) {
        printToFile();
        QDialog::accept();
        return;
    }

    PrintRequest request;
    // Fields left unset tell the target that no size, bin or copy count was chosen.
    if (sizes_->currentIndex() >= 0)
        request.jobPaperSize = sizes_->currentData().toInt();
    if (sources_->currentIndex() >= 0) {
        const int32_t bin = sources_->currentData().toInt();
        if (bin == 7)
            target_.setPrinterPaperBin(7);  // the printer chooses; the job names no bin
        else
            request.jobPaperBin = bin;
    }
    bool number = false;
    const int32_t copies = copies_->text().toInt(&number);
    // Empty or non-numeric copies leave jobCopies unset.
    if (number)
        request.jobCopies = copies;
    request.jobOptions = jobOptions_;
    // With all pages chosen, the request's page fields stay as constructed.
    if (currentPage_->isChecked()) {
        request.pages = PageChoice::Current;
        request.currentPage = options_.currentPage;
    } else if (pageList_->isChecked()) {
        request.pages = PageChoice::Range;
        request.range = pages_->text();
    }
    // The dialog closes as accepted whatever print returns; printed_ carries the result.
    printed_ = target_.print(request);
    QDialog::accept();
}

void PrintSetupDialog::printToFile()
{
    const QString path = file_->text().trimmed();
    // An empty path writes nothing, and printed_ keeps the false set by initDialog.
    if (path.isEmpty())
        return;
    const PrintFileKind kind = PrintFileKinds::byCode(fileKinds_->currentData().toInt());
    printed_ = target_.writeFile(static_cast<int32_t>(kind.kind), path);
}

void PrintSetupDialog::reject()
{
    // Cancelling, including by Escape or closing the window, reports nothing printed.
    printed_ = false;
    QDialog::reject();
}

} // namespace quireline
