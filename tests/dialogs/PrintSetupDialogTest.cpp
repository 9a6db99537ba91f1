// The print setup dialog on a target that records, in order, what the dialog asks of the
// component: its loading, the Ok handler's steps, Cancel, the keys and the controls that the
// options disable.
#include "dialogs/OutputFileDialog.h"
#include "dialogs/PrintSetupDialog.h"
#include "dialogs/PrinterSettingsDialog.h"
#include "preview/ComponentPrintTarget.h"
#include "window/PreviewWindow.h"

#include <quireline/Preview.h>
#include "printing/PrinterQueue.h"
#include "support/TestSupport.h"
#include "texts/InterfaceTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

using namespace quireline;

namespace {

// Builds a queue from (code, text) pairs. Each text is passed for both string fields of its
// PaperSize or PaperSource entry.
PrinterQueue queueNamed(const QString& name, QList<std::pair<int32_t, QString>> sizes,
                        QList<std::pair<int32_t, QString>> sources)
{
    PrinterQueue queue;
    queue.name = name;
    for (const auto& [code, text] : sizes)
        queue.paper.sizes << PaperSize{code, text, text};
    for (const auto& [code, text] : sources)
        queue.paper.sources << PaperSource{code, text, text};
    return queue;
}

// Two options of a laser printer: two-sided printing and its resolution.
QList<QueueOption> laserOptions()
{
    // Each option is a keyword, a label, its choices as (value, label) pairs, and last its
    // default. The settings dialog test relies on 600dpi being Resolution's default.
    return {
        {QStringLiteral("Duplex"), QStringLiteral("2-Sided Printing"),
         {{QStringLiteral("None"), QStringLiteral("Off")},
          {QStringLiteral("DuplexNoTumble"), QStringLiteral("Long Edge")},
          {QStringLiteral("DuplexTumble"), QStringLiteral("Short Edge")}},
         QStringLiteral("None")},
        {QStringLiteral("Resolution"), QStringLiteral("Resolution"),
         {{QStringLiteral("300dpi"), QStringLiteral("300 DPI")}, {QStringLiteral("600dpi"), QStringLiteral("600 DPI")}},
         QStringLiteral("600dpi")},
    };
}

// Joins name=value pairs with commas, in the options' own order. No options give an empty string,
// so an expected string compares a whole option list, order included.
QString optionsText(const JobOptions& options)
{
    QStringList words;
    for (const JobOption& o : options)
        words << o.name + u'=' + o.value;
    return words.join(u',');
}

// A fake target. Each call that would change something appends one line to calls, and each query
// is answered from maps keyed by the current printer's name, so the order of the lines shows the
// order of the dialog's requests.
class RecordingTarget : public PrintSetupTarget {
public:
    RecordingTarget()
    {
        // Office's sizes have codes 9 (A4) and 1 (Letter), and its sources 1, 2 and 7. The tests
        // expect source 7, "Auto", to go to setPrinterPaperBin and not to the job.
        queues["Office"] = queueNamed(QStringLiteral("Office"), {{9, QStringLiteral("A4")}, {1, QStringLiteral("Letter")}},
                                      {{1, QStringLiteral("Upper")}, {2, QStringLiteral("Lower")}, {7, QStringLiteral("Auto")}});
        queues["Plotter"] = queueNamed(QStringLiteral("Plotter"), {{8, QStringLiteral("A3")}, {256, QStringLiteral("Roll")}},
                                       {{256, QStringLiteral("Roll feed")}});
        queues["Office"].options = laserOptions();
        // This is each printer's own bin. Office's 1 is "Upper", so loading selects Upper.
        // Plotter's 256 is the only source it has.
        bins["Office"] = 1;
        bins["Plotter"] = 256;
    }

    PrintSetupOptions options() const override { return shown; }
    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return defaultName; }
    // Makes the name current, so every later query answers for that printer.
    void choosePrinter(const QString& name) override
    {
        calls << QStringLiteral("choose ") + name;
        current = name;
    }
    // Returns a pointer into the map; std::map insertions don't move existing nodes. The pointer
    // is nullptr when the current printer has no queue, including before any choice.
    const PrinterQueue* currentQueue() const override
    {
        const auto it = queues.find(current);
        return it == queues.end() ? nullptr : &it->second;
    }
    // Returns nullopt when no bin is known for the current printer.
    std::optional<int32_t> currentPaperBin() const override
    {
        const auto it = bins.find(current);
        return it == bins.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    // Returns the choices kept for the current printer, or empty options when none are kept.
    JobOptions jobOptions() const override
    {
        const auto it = kept.find(current);
        return it == kept.end() ? JobOptions() : it->second;
    }
    void setPrinterPaperBin(int32_t bin) override { calls << QStringLiteral("printer bin %1").arg(bin); }
    void setEveryRecordPaperBin(int32_t bin) override { calls << QStringLiteral("records bin %1").arg(bin); }
    void setEveryRecordOrientation(int32_t o) override { calls << QStringLiteral("records orientation %1").arg(o); }
    // Writes one line: the page choice, the printer, the job size or "none", the bin, and the
    // copies or "none". The options are added only when there are any. The result is
    // printSucceeds, so a test can make the print fail.
    bool print(const PrintRequest& r) override
    {
        QString pages = r.pages == PageChoice::All       ? QStringLiteral("all")
                        : r.pages == PageChoice::Current ? QStringLiteral("current %1").arg(r.currentPage)
                                                         : QStringLiteral("range '%1'").arg(r.range);
        // The first arg() fills %1 to %3 with three strings. Each later arg() then fills the
        // lowest marker still left, which is %4 for the bin and %5 for the copies.
        calls << QStringLiteral("print %1 on %2 size=%3 bin=%4 copies=%5")
                     .arg(pages, current,
                          r.jobPaperSize ? QString::number(*r.jobPaperSize) : QStringLiteral("none"))
                     .arg(r.jobPaperBin)
                     .arg(r.jobCopies ? QString::number(*r.jobCopies) : QStringLiteral("none"));
        if (!r.jobOptions.isEmpty())
            calls.last() += QStringLiteral(" options=") + optionsText(r.jobOptions);
        return printSucceeds;
    }
    // Always returns true and records the kind code and the path exactly as they were passed.
    bool writeFile(int32_t code, const QString& path) override
    {
        calls << QStringLiteral("file %1 %2").arg(code).arg(path);
        return true;
    }

    PrintSetupOptions shown;
    // Plotter comes before Office, so index 0 of the printer list is Plotter. The tests expect the
    // list in this order, not sorted.
    QStringList names{QStringLiteral("Plotter"), QStringLiteral("Office")};
    QString defaultName = QStringLiteral("Office");
    // Stays empty until choosePrinter is called. currentQueue and currentPaperBin then find
    // nothing.
    QString current;
    std::map<QString, PrinterQueue> queues;
    std::map<QString, int32_t> bins;
    std::map<QString, JobOptions> kept;  ///< the printer settings kept per printer
    QStringList calls;
    bool printSucceeds = true;
};

QStringList comboTexts(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Each test gets a fresh RecordingTarget.
class PrintSetupDialogTest : public ComponentTest {
protected:
    void TearDown() override
    {
        // English is restored here, so a test that switches the component's language doesn't leave
        // the following tests in French.
        component().interfaceTexts().language = prEnglish;
        ComponentTest::TearDown();
    }
    /// The calls of the Ok handler only (loading's choice of the printer left out).
    QStringList okCalls(PrintSetupDialog& dialog)
    {
        // The list is cleared first, so the "choose" line made when the dialog was built is left
        // out.
        target.calls.clear();
        dialog.accept();
        return target.calls;
    }
    // Simulates a user typing. Select-all and Backspace empty the box, then the characters are
    // sent one by one, so the box's validator drops the ones it refuses. setText would bypass the
    // validator.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    RecordingTarget target;
};

// The document asks for 4 copies, page size code 1 (Letter, not the first size) and orientation 2
// (landscape).
TEST_F(PrintSetupDialogTest, LoadingChoosesTheDefaultPrinterAndShowsTheDocumentsSettings)
{
    target.shown.printCopies = 4;
    target.shown.pageSize = 1;
    target.shown.orientation = 2;
    PrintSetupDialog dialog(target);
    // Building the dialog chooses the default printer exactly once.
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("choose Office")});
    EXPECT_EQ(comboTexts(dialog.printerList()), (QStringList{QStringLiteral("Plotter"), QStringLiteral("Office")}));
    EXPECT_EQ(dialog.printerList()->currentText(), QStringLiteral("Office"));
    EXPECT_EQ(comboTexts(dialog.sizeList()), (QStringList{QStringLiteral("A4"), QStringLiteral("Letter")}));
    EXPECT_EQ(dialog.sizeList()->currentText(), QStringLiteral("Letter"));  // the document's PageSize
    // The source comes from the printer's own bin (1, "Upper"), not from the document.
    EXPECT_EQ(dialog.sourceList()->currentText(), QStringLiteral("Upper"));  // the printer's own bin
    EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("4"));
    EXPECT_TRUE(dialog.allPagesOption()->isChecked());
    EXPECT_TRUE(dialog.pagesBox()->text().isEmpty());
    EXPECT_TRUE(dialog.landscapeOption()->isChecked());
    EXPECT_TRUE(dialog.landscapePicture()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.portraitPicture()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.toFileBox()->isChecked());
    // The file box, the kind list and the browse button stay hidden until printing to a file is
    // checked.
    EXPECT_FALSE(dialog.fileBox()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.fileKindList()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.browseButton()->isVisibleTo(&dialog));
    // The kind list has a fixed order with the structured file first, and index 0 is selected.
    EXPECT_EQ(comboTexts(dialog.fileKindList()),
              (QStringList{QStringLiteral("Structured file"), QStringLiteral("RTF file"), QStringLiteral("PDF file"),
                           QStringLiteral("HTML file"), QStringLiteral("Text file"), QStringLiteral("Bitmap file")}));
    EXPECT_EQ(dialog.fileKindList()->currentIndex(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Setup"));
    EXPECT_FALSE(dialog.printed());
}

TEST_F(PrintSetupDialogTest, WithoutTheDefaultAmongThePrintersNoneIsChosen)
{
    // "office" differs from "Office" only in case, so no printer is chosen and no size is listed.
    target.defaultName = QStringLiteral("office");  // the comparison is exact
    PrintSetupDialog dialog(target);
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(dialog.printerList()->currentIndex(), -1);
    EXPECT_EQ(dialog.sizeList()->count(), 0);
}

TEST_F(PrintSetupDialogTest, OkWithoutChangesPrintsEveryPageWithTheDocumentsValues)
{
    target.shown.printCopies = 2;
    PrintSetupDialog dialog(target);
    // With nothing changed there is no "records" call. The line uses the first size (A4, 9),
    // Office's bin 1 and the document's 2 copies.
    EXPECT_EQ(okCalls(dialog), QStringList{QStringLiteral("print all on Office size=9 bin=1 copies=2")});
    EXPECT_TRUE(dialog.printed());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PrintSetupDialogTest, OkWritesBinAndOrientationToEveryRecordBeforeItPrints)
{
    struct Case {
        const char* name;
        std::function<void(PrintSetupDialog&)> choose;
        QStringList calls;
    };
    // Each case builds a new dialog on the same target. Every "records" line must come before the
    // print line.
    const QList<Case> cases{
        {"landscape",
         [](PrintSetupDialog& d) { d.landscapeOption()->click(); },
         {"records orientation 2", "print all on Office size=9 bin=1 copies=1"}},
        {"landscape then portrait again",
         [](PrintSetupDialog& d) {
             // Landscape and then portrait still writes orientation 1, so a changed orientation is
             // written even when it is back where it started.
             d.landscapeOption()->click();
             d.portraitOption()->click();
         },
         {"records orientation 1", "print all on Office size=9 bin=1 copies=1"}},
        {"lower tray, letter, three copies, pages 2,4-5",
         [](PrintSetupDialog& d) {
             // Source index 1 is "Lower" (code 2), and size index 1 is "Letter" (code 1).
             d.sourceList()->setCurrentIndex(1);
             d.sizeList()->setCurrentIndex(1);
             // "2,4-5" is passed as the range text, unchanged, and typing it also selects the
             // Pages option.
             type(d.copiesBox(), QStringLiteral("3"));
             type(d.pagesBox(), QStringLiteral("2,4-5"));
         },
         {"records bin 2", "print range '2,4-5' on Office size=1 bin=2 copies=3"}},
        {"the automatic bin goes to the printer, not to the job",
         [](PrintSetupDialog& d) { d.sourceList()->setCurrentIndex(2); },
         {"records bin 7", "printer bin 7", "print all on Office size=9 bin=-1 copies=1"}},
        {"an emptied copies box leaves PrintCopies",
         [](PrintSetupDialog& d) { type(d.copiesBox(), QString()); },
         {"print all on Office size=9 bin=1 copies=none"}},
        {"no size and no source chosen",
         [](PrintSetupDialog& d) {
             // With no size and no source selected, the job gets size "none" and bin -1, and no
             // bin is written to the records.
             d.sizeList()->setCurrentIndex(-1);
             d.sourceList()->setCurrentIndex(-1);
         },
         {"print all on Office size=none bin=-1 copies=1"}},
        {"the current page",
         [](PrintSetupDialog& d) { d.currentPageOption()->click(); },
         {"print current 5 on Office size=9 bin=1 copies=1"}},
        {"another printer: its bin counts as chosen",
         [](PrintSetupDialog& d) { d.printerList()->setCurrentIndex(0); },
         {"records bin 256", "print all on Plotter size=none bin=256 copies=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must be set before the dialog is built, because the dialog reads the options in its
        // constructor; "current 5" comes from it.
        target.shown.currentPage = 5;
        PrintSetupDialog dialog(target);
        c.choose(dialog);
        EXPECT_EQ(okCalls(dialog), c.calls);
    }
}

// When the print request fails, printed() is false even though Ok was pressed.
TEST_F(PrintSetupDialogTest, APrintTheServerRefusedIsNoOutput)
{
    target.printSucceeds = false;
    PrintSetupDialog dialog(target);
    dialog.accept();
    EXPECT_FALSE(dialog.printed());
}

TEST_F(PrintSetupDialogTest, CancelAfterChoosingAnotherPrinterOutputsNothingAndChangesNoRecord)
{
    PrintSetupDialog dialog(target);
    dialog.landscapeOption()->click();
    dialog.printerList()->setCurrentIndex(0);
    dialog.sourceList()->setCurrentIndex(0);
    // Choosing Plotter already called choosePrinter while the dialog was open. Clearing the list
    // here means only calls made by Cancel would show.
    target.calls.clear();
    dialog.reject();
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(target.current, QStringLiteral("Plotter"));  // the printer chosen stays current
    EXPECT_FALSE(dialog.printed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The kind indexes follow the list's fixed order: structured 12, RTF 18, PDF 19, HTML 14, text 13,
// bitmap 17. The name is trimmed, and a blank name writes nothing and counts as not printed.
// Writing to a file never calls print.
TEST_F(PrintSetupDialogTest, PrintToFileWritesTheKindChosenAndKeepsTheDocument)
{
    struct Case {
        int kindIndex;
        const char* name;
        QStringList calls;
        bool printed;
    };
    const QList<Case> cases{
        {3, "  report.htm ", {"file 14 report.htm"}, true},
        {2, "/tmp/out/Report.pdf", {"file 19 /tmp/out/Report.pdf"}, true},
        {0, "doc.str", {"file 12 doc.str"}, true},
        {1, "doc.rtf", {"file 18 doc.rtf"}, true},
        {4, "doc.txt", {"file 13 doc.txt"}, true},
        {5, "doc.bmp", {"file 17 doc.bmp"}, true},
        {3, "   ", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSetupDialog dialog(target);
        dialog.toFileBox()->click();
        EXPECT_TRUE(dialog.fileBox()->isVisibleTo(&dialog));
        dialog.fileKindList()->setCurrentIndex(c.kindIndex);
        // setText bypasses the validator, so the spaces reach the Ok handler, which trims them.
        dialog.fileBox()->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(okCalls(dialog), c.calls);
        EXPECT_EQ(dialog.printed(), c.printed);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);  // the dialog closes either way
    }
}

// The copies box keeps only digits: "1a2-" becomes "12". The pages box keeps digits, '-' and ',':
// "1; 3-5,x7" becomes "13-5,7".
TEST_F(PrintSetupDialogTest, TheBoxesTakeOnlyTheirCharactersAndTypingAPageSelectsPages)
{
    PrintSetupDialog dialog(target);
    // The dialog is shown so that focus and key events reach the boxes.
    dialog.show();
    type(dialog.copiesBox(), QStringLiteral("1a2-"));
    EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialog.allPagesOption()->isChecked());
    // The key is refused, so the box stays empty, but the key press alone switches to the Pages
    // option.
    QTest::keyClick(dialog.pagesBox(), Qt::Key_X);  // refused, but it still selects Pages
    EXPECT_TRUE(dialog.pageListOption()->isChecked());
    EXPECT_TRUE(dialog.pagesBox()->text().isEmpty());
    type(dialog.pagesBox(), QStringLiteral("1; 3-5,x7"));
    EXPECT_EQ(dialog.pagesBox()->text(), QStringLiteral("13-5,7"));
    dialog.toFileBox()->click();
    type(dialog.fileBox(), QStringLiteral("/tmp/Report.HTM"));
    EXPECT_EQ(dialog.fileBox()->text(), QStringLiteral("/tmp/Report.HTM"));  // names keep their case
}

// RTF mode disables the file controls and the paper, orientation and copies frames. No print to
// file disables only the file controls, and no printer choice disables only the printer list. The
// page range frame is enabled in every case.
TEST_F(PrintSetupDialogTest, OptionsDisableTheControlsTheyForbid)
{
    struct Case {
        const char* name;
        PrintSetupOptions options;
        bool printers, file, frames;
    };
    PrintSetupOptions rtf;
    rtf.rtfDocumentMode = true;
    PrintSetupOptions noFile;
    noFile.showPrintToFile = false;
    PrintSetupOptions noPrinter;
    noPrinter.allowPrinterDialog = false;
    const QList<Case> cases{
        {"defaults", PrintSetupOptions{}, true, true, true},
        {"RTF document", rtf, true, false, false},
        {"no print to file", noFile, true, false, true},
        {"no printer choice", noPrinter, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.shown = c.options;
        PrintSetupDialog dialog(target);
        EXPECT_EQ(dialog.printerList()->isEnabled(), c.printers);
        // The casts give the initializer list a single element type, QWidget*.
        for (QWidget* w : {static_cast<QWidget*>(dialog.toFileBox()), static_cast<QWidget*>(dialog.fileKindList()),
                           static_cast<QWidget*>(dialog.fileBox()), static_cast<QWidget*>(dialog.browseButton())})
            EXPECT_EQ(w->isEnabled(), c.file) << w->objectName().toStdString();
        for (const char* frame : {"framePaper", "frameOrientation", "frameCopies"})
            EXPECT_EQ(dialog.findChild<QGroupBox*>(QString::fromLatin1(frame))->isEnabled(), c.frames) << frame;
        EXPECT_TRUE(dialog.findChild<QGroupBox*>(QStringLiteral("framPageRange"))->isEnabled());
    }
}

TEST_F(PrintSetupDialogTest, TheTextControlModeOffersNoStructuredFileAndNoBitmaps)
{
    // This mode drops the structured and bitmap kinds. The other four keep their order.
    target.shown.textControlMode = true;
    PrintSetupDialog dialog(target);
    EXPECT_EQ(comboTexts(dialog.fileKindList()), (QStringList{QStringLiteral("RTF file"), QStringLiteral("PDF file"),
                                                             QStringLiteral("HTML file"), QStringLiteral("Text file")}));
}

TEST_F(PrintSetupDialogTest, CaptionsAreInTheCurrentLanguage)
{
    // Set before the dialog is built, because the captions are read at construction. TearDown puts
    // English back.
    component().interfaceTexts().language = prFrench;
    PrintSetupDialog dialog(target);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuration de l'impression"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("framePaper"))->title(), QStringLiteral("Papier"));
    // The '&' marks the button's keyboard mnemonic.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(dialog.fileKindList()->itemText(2), QStringLiteral("Fichier PDF"));
    EXPECT_EQ(dialog.fileKindList()->itemText(3), QStringLiteral("Fichier HTML"));
}

TEST_F(PrintSetupDialogTest, TheBrowseButtonPutsThePathChosenIntoTheFileBox)
{
    // The settings object is scoped so it is written before the dialog opens. The browse dialog
    // then starts in this temporary folder, which makes the expected path predictable.
    QTemporaryDir folder;
    {
        QSettings settings(QStringLiteral("Quireline"), QStringLiteral("Quireline"));
        settings.setValue(QStringLiteral("LastFolder/Folder"), folder.path());
    }
    PrintSetupDialog dialog(target);
    dialog.toFileBox()->click();
    dialog.fileKindList()->setCurrentIndex(3);  // HTML
    QString kindShown;
    // click() blocks until the modal file dialog closes. A zero-delay timer runs inside that
    // dialog's event loop, so it can inspect the dialog and close it.
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<OutputFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        kindShown = files->kindList()->currentText();
        files->nameBox()->setText(QStringLiteral("Report"));
        files->accept();
    });
    dialog.browseButton()->click();
    // The file dialog opens on the kind chosen in the print setup, HTML at index 3.
    EXPECT_EQ(kindShown, QStringLiteral("HTML file (*.htm)"));
    // The typed "Report" has no suffix, so ".htm" is added in the last folder.
    EXPECT_EQ(dialog.fileBox()->text(), QDir(folder.path()).filePath(QStringLiteral("Report.htm")));
}

// EndDocument to the screen opens the preview window. Settings changed afterwards reach the
// dialog's options, except ShowPrintToFile, which keeps the value it had when the document was
// ended.
TEST_F(PrintSetupDialogTest, TheHostsSettingsAndTheWindowsPageReachTheDialog)
{
    Preview p;
    p.setOrientation(prORLandscape);
    p.AddTextAt(QStringLiteral("one"), 1440, 1440);
    p.NewPage();
    p.AddTextAt(QStringLiteral("two"), 1440, 1440);
    p.setShowPrintToFile(false);
    p.setAllowPrinterDialog(false);
    p.setModal(false);
    ASSERT_TRUE(p.EndDocument(prOTScreen));
    PreviewWindow* window = component().previewWindow();
    ASSERT_NE(window, nullptr);
    p.setPrintCopies(3);          // after the document was ended: the dialog still offers it
    p.setShowPrintToFile(true);   // ignored while the window shows the document
    p.setAllowPrinterDialog(true);
    // goPage(1) is expected to come back as currentPage 1.
    window->goPage(1);
    const PrintSetupOptions options = ComponentPrintTarget::currentOptions(component());
    EXPECT_EQ(options.printCopies, 3);
    EXPECT_EQ(options.orientation, 2);
    EXPECT_EQ(options.currentPage, 1);
    EXPECT_FALSE(options.showPrintToFile);
    EXPECT_TRUE(options.allowPrinterDialog);
    EXPECT_FALSE(options.rtfDocumentMode);
    window->close();
    // This runs the deleteLater deletions now rather than waiting for an event loop, so the window
    // is gone before the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Even after the window is deleted, the host still reports false, so the true set while the
    // window was open was not kept.
    EXPECT_TRUE(p.ShowPrintToFile() == false);
}

// The Setup button's dialog: the printer's options to choose, the queue's facts to read.
TEST_F(PrintSetupDialogTest, TheSettingsDialogOffersEachOptionWithTheJobsChoiceSelected)
{
    // A copy, so the added make, model and device don't change the target's queue.
    PrinterQueue queue = target.queues["Office"];
    queue.makeAndModel = QStringLiteral("Laser PS");
    queue.deviceUri = QStringLiteral("socket://laser");
    // A kept choice the queue does not offer (any more) selects nothing.
    PrinterSettingsDialog dialog(queue, {{QStringLiteral("Resolution"), QStringLiteral("300dpi")},
                                         {QStringLiteral("Duplex"), QStringLiteral("Triplex")}});
    // optionList returns the combo for an option keyword, or nullptr for a keyword the queue
    // doesn't offer, such as PageSize.
    QComboBox* duplex = dialog.optionList(QStringLiteral("Duplex"));
    QComboBox* resolution = dialog.optionList(QStringLiteral("Resolution"));
    ASSERT_NE(duplex, nullptr);
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(dialog.optionList(QStringLiteral("PageSize")), nullptr);
    EXPECT_EQ(comboTexts(duplex), (QStringList{QStringLiteral("Off"), QStringLiteral("Long Edge"), QStringLiteral("Short Edge")}));
    // "Triplex" is not one of Duplex's choices, so nothing is selected.
    EXPECT_EQ(duplex->currentIndex(), -1);
    EXPECT_EQ(resolution->currentText(), QStringLiteral("300 DPI"));
    // The queue's default is marked.
    EXPECT_TRUE(resolution->itemData(1, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(resolution->itemData(0, Qt::FontRole).value<QFont>().bold());
    // Only choices that differ from the queue's default are listed. Duplex has no selection and is
    // left out; 300dpi differs from 600dpi and is kept.
    EXPECT_EQ(optionsText(dialog.chosenOptions()), QStringLiteral("Resolution=300dpi"));
    // A choice back at the queue's default needs no sending.
    resolution->setCurrentIndex(1);
    duplex->setCurrentIndex(2);
    // Resolution back at its default drops out, and Duplex index 2 gives DuplexTumble.
    EXPECT_EQ(optionsText(dialog.chosenOptions()), QStringLiteral("Duplex=DuplexTumble"));
    // What it showed before it offered choices, it still shows.
    QStringList rows;
    for (int i = 0; i < dialog.settingsTree()->topLevelItemCount(); ++i)
        rows << dialog.settingsTree()->topLevelItem(i)->text(0) + u'=' + dialog.settingsTree()->topLevelItem(i)->text(1);
    // Paper sizes=2 and Paper sources=3 are the counts of Office's lists.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Printer=Office"), QStringLiteral("Driver=Laser PS"),
                                 QStringLiteral("Device=socket://laser"), QStringLiteral("State=unknown (not accepting jobs)"),
                                 QStringLiteral("Resolution=300 dpi"), QStringLiteral("Paper sizes=2"),
                                 QStringLiteral("Paper sources=3")}));
    // A printer without options has nothing to choose.
    PrinterSettingsDialog plotter(target.queues["Plotter"], {});
    // With no options, no options frame is created and nothing is chosen.
    EXPECT_EQ(plotter.findChild<QGroupBox*>(QStringLiteral("frameOptions")), nullptr);
    EXPECT_TRUE(plotter.chosenOptions().isEmpty());
}

// Setup's choices go with the print when its dialog is closed with Ok, not with Cancel; they
// start from the choices kept for the printer and belong to the printer they were made for.
TEST_F(PrintSetupDialogTest, SetupChoicesGoWithThePrintOnlyWhenAccepted)
{
    struct Case {
        const char* name;
        JobOptions kept;
        std::function<void(PrinterSettingsDialog&)> change;
        bool accept;
        std::function<void(PrintSetupDialog&)> afterwards;
        QString shown;  // Duplex and Resolution as the settings dialog opened
        QString printed;
    };
    // Index 1 of Duplex is Long Edge, value DuplexNoTumble.
    const auto longEdge = [](PrinterSettingsDialog& d) { d.optionList(QStringLiteral("Duplex"))->setCurrentIndex(1); };
    const auto nothing = [](PrintSetupDialog&) {};
    const JobOptions kept300{{QStringLiteral("Resolution"), QStringLiteral("300dpi")}};
    const QString plain = QStringLiteral("print all on Office size=9 bin=1 copies=1");
    // Kept choices are shown when the settings dialog opens. Cancel leaves them as they were, and
    // Ok replaces them. Setting Resolution back to the default with Ok drops the kept choice.
    // Choosing Plotter afterwards sends no options, because the choices belong to Office.
    const QList<Case> cases{
        {"a choice, Ok", {}, longEdge, true, nothing, QStringLiteral("Off/600 DPI"),
         plain + QStringLiteral(" options=Duplex=DuplexNoTumble")},
        {"a choice, Cancel", {}, longEdge, false, nothing, QStringLiteral("Off/600 DPI"), plain},
        {"kept choices shown and kept", kept300, [](PrinterSettingsDialog&) {}, true, nothing,
         QStringLiteral("Off/300 DPI"), plain + QStringLiteral(" options=Resolution=300dpi")},
        {"kept choices stay after Cancel", kept300,
         [](PrinterSettingsDialog& d) { d.optionList(QStringLiteral("Resolution"))->setCurrentIndex(1); }, false, nothing,
         QStringLiteral("Off/300 DPI"), plain + QStringLiteral(" options=Resolution=300dpi")},
        {"kept choices given up", kept300,
         [](PrinterSettingsDialog& d) { d.optionList(QStringLiteral("Resolution"))->setCurrentIndex(1); }, true, nothing,
         QStringLiteral("Off/300 DPI"), plain},
        {"another printer chosen afterwards", {}, longEdge, true,
         [](PrintSetupDialog& d) { d.printerList()->setCurrentIndex(0); }, QStringLiteral("Off/600 DPI"),
         QStringLiteral("print all on Plotter size=none bin=256 copies=1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same target is reused across cases, so each case sets what is kept for Office.
        target.kept["Office"] = c.kept;
        PrintSetupDialog dialog(target);
        QString shown;
        // The Setup click blocks until the modal settings dialog closes. The zero-delay timer runs
        // inside its loop, reads what it shows, applies the case's change and closes it.
        QTimer::singleShot(0, [&] {
            auto* settings = qobject_cast<PrinterSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(settings, nullptr);
            shown = settings->optionList(QStringLiteral("Duplex"))->currentText() + u'/'
                  + settings->optionList(QStringLiteral("Resolution"))->currentText();
            c.change(*settings);
            c.accept ? settings->accept() : settings->reject();
        });
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSetup"))->click();
        EXPECT_EQ(shown, c.shown);
        c.afterwards(dialog);
        // The print line is last; "records" lines may come before it.
        const QStringList calls = okCalls(dialog);
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.last(), c.printed);
    }
}

} // namespace
