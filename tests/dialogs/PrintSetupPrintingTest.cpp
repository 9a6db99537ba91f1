// The print setup dialog printing through the component on the test queues, checked by what
// reached them: the PDF the PDF printer wrote and the options the tray printer's device got;
// and the files it writes instead. Also the two ways in: EndDocument with the printer-dialog
// output and the preview window's Print button.
#include "dialogs/PrintSetupDialog.h"
#include "dialogs/PrinterSettingsDialog.h"
#include "preview/ComponentPrintTarget.h"
#include "preview/DocumentOutput.h"
#include "printing/PrintJobs.h"
#include "printing/PrinterCatalogue.h"
#include "printing/TestPrinters.h"
#include "support/TestSupport.h"
#include "window/PreviewToolbar.h"
#include "window/PreviewWindow.h"

#include <quireline/Preview.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace quireline {
namespace {

using namespace testprinters;

// Each test builds a ComponentPrintTarget from the component's current options, drives a
// PrintSetupDialog over it, and checks the result through the job ids of the last print, the PDFs
// and tray-job data those jobs left, or fields read back from the document's records. SetUp puts
// the component on the PDF queue and stops the test when that queue is missing; TearDown closes
// any preview window, destroys it and resets printer and text-control state so tests start alike.
// When the dialog is opened modally by EndDocument or a toolbar action, a zero-delay single-shot
// timer runs inside that modal loop, finds the dialog as the active modal widget and closes it.
class PrintSetupPrintingTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // Every test starts on the PDF queue, so a test that switched to the tray queue cannot
        // change the next one's default printer.
        component().refreshPrinter(kPdfQueue);
        ASSERT_NE(component().printer().printQueue(), nullptr) << "the test queues are not set up";
    }
    void TearDown() override
    {
        if (PreviewWindow* window = component().previewWindow())
            window->close();
        // Closing only schedules the window's deletion; flushing DeferredDelete destroys it now,
        // before the component's state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        component().refreshPrinter(kPdfQueue);
        component().textControl.reset();  // out of the text-control mode
        // The pages kept for text-control mode are dropped as well, so the next test's options
        // start outside that mode.
        engine().document().textControlPages.reset();
        ComponentTest::TearDown();
    }
    /// `pages` pages, each saying "Page n".
    static void recordPages(Preview& p, int pages)
    {
        p.setFontSize(24);
        for (int page = 1; page <= pages; ++page) {
            // NewPage runs only between pages, so n calls to this helper's loop leave exactly n
            // pages; three pages take two NewPage calls.
            if (page > 1)
                p.NewPage();
            p.AddTextAt(QStringLiteral("Page %1").arg(page), 1440, 1440);
        }
    }
    /// Waits for every job of the last print; their ids.
    static QList<int> finishedJobs(const ComponentPrintTarget& target)
    {
        const PrintOutcome& outcome = target.lastPrint();
        // A failed print fails here with its error text; its job ids, if any, are still waited on
        // and returned.
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        for (const int id : outcome.jobIds)
            EXPECT_TRUE(PrintJobs::waitForJob(id, kJobTimeout).completed()) << "job " << id;
        return outcome.jobIds;
    }
    // Reads one DrawingRecord member from records 1 to Count() in order; two landscape pages give
    // {2, 2} for nOrientation.
    static QList<int32_t> recordValues(int32_t DrawingRecord::*field)
    {
        QList<int32_t> values;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            values << record(i).*field;
        return values;
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        // Select-all then Backspace empties the box first, so the typed text replaces the dialog's
        // value instead of adding to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Text goes in as key events, so the dialog's edit handlers run as they would for a user.
        QTest::keyClicks(box, text);
    }
    /// For each occurrence of a word in a PDF, whether it runs up or down the sheet (its box is
    /// taller than wide) rather than across it.
    static QList<bool> wordsAcross(const QString& pdf, const QString& word)
    {
        QProcess process;
        // pdftotext with -bbox writes each word with its bounding box, and "-" sends that list to
        // standard output for reading below.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        // Captures 1 to 4 are xMin, yMin, xMax, yMax; capture 5 is the word's text.
        static const QRegularExpression box(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QList<bool> across;
        for (auto it = box.globalMatch(QString::fromUtf8(process.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(5) == word)
                across << (m.captured(4).toDouble() - m.captured(2).toDouble() > m.captured(3).toDouble() - m.captured(1).toDouble());
        }
        // An empty list comes back when pdftotext produced nothing or the word never occurs, so
        // list comparisons then fail.
        return across;
    }
    // Null when no modal widget is active or the active one is another kind of dialog.
    static PrintSetupDialog* shownDialog() { return qobject_cast<PrintSetupDialog*>(QApplication::activeModalWidget()); }
};

TEST_F(PrintSetupPrintingTest, OkWithoutChangesPrintsEveryPageOnTheDefaultPrinterWithPrintCopies)
{
    Preview p;
    recordPages(p, 3);
    // Copies are set on the options before the dialog is built, so the dialog opens showing 2.
    PrintSetupOptions options = ComponentPrintTarget::currentOptions(component());
    options.printCopies = 2;
    ComponentPrintTarget target(component(), options);
    PrintSetupDialog dialog(target);
    EXPECT_EQ(dialog.printerList()->currentText(), kPdfQueue);
    EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("2"));
    // Accepting starts the print; its outcome is then read from the target's lastPrint.
    dialog.accept();
    EXPECT_TRUE(dialog.printed());
    const QList<int> jobs = finishedJobs(target);
    ASSERT_EQ(jobs.size(), 1);
    const PdfFacts pdf = readPdf(pdfOfJob(jobs[0]));
    // Three recorded pages times two copies gives six PDF pages.
    EXPECT_EQ(pdf.pages, 6);  // three pages, two copies
    for (const char* text : {"Page 1", "Page 2", "Page 3"})
        EXPECT_TRUE(pdf.text.contains(QString::fromLatin1(text))) << text;
    // Six false values: every "Page" box is wider than tall.
    EXPECT_EQ(wordsAcross(pdfOfJob(jobs[0]), QStringLiteral("Page")), QList<bool>(6, false));  // portrait, as recorded
}

TEST_F(PrintSetupPrintingTest, LandscapeTurnsEveryPageAndStaysOnTheRecords)
{
    Preview p;
    recordPages(p, 2);
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    dialog.landscapeOption()->click();
    dialog.accept();
    const QList<int> jobs = finishedJobs(target);
    ASSERT_EQ(jobs.size(), 1);
    // The printer's paper stays portrait: a landscape page lies across it, its text running up
    // the sheet.
    EXPECT_EQ(wordsAcross(pdfOfJob(jobs[0]), QStringLiteral("Page")), (QList<bool>{true, true}));
    // The choice is written back into each record, not only used for this job.
    EXPECT_EQ(recordValues(&DrawingRecord::nOrientation), (QList<int32_t>{2, 2}));
    // The next opening offers the orientation of the records.
    EXPECT_EQ(ComponentPrintTarget::currentOptions(component()).orientation, 2);
}

TEST_F(PrintSetupPrintingTest, APageListAndTypedCopiesPrintThosePagesThatManyTimes)
{
    Preview p;
    recordPages(p, 5);
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    dialog.show();
    // Typing a page list is enough to select the page-list option, as the next check shows.
    typeInto(dialog.pagesBox(), QStringLiteral("2,4-5"));
    EXPECT_TRUE(dialog.pageListOption()->isChecked());
    typeInto(dialog.copiesBox(), QStringLiteral("3"));
    dialog.accept();
    const QList<int> jobs = finishedJobs(target);
    ASSERT_EQ(jobs.size(), 1);
    const PdfFacts pdf = readPdf(pdfOfJob(jobs[0]));
    // Pages 2, 4 and 5 are three pages; three copies of each give nine.
    EXPECT_EQ(pdf.pages, 9);
    for (const char* text : {"Page 2", "Page 4", "Page 5"})
        EXPECT_TRUE(pdf.text.contains(QString::fromLatin1(text))) << text;
    for (const char* text : {"Page 1", "Page 3"})
        EXPECT_FALSE(pdf.text.contains(QString::fromLatin1(text))) << text;
}

TEST_F(PrintSetupPrintingTest, AnotherPrinterAndAnotherTrayReachTheJob)
{
    Preview p;
    recordPages(p, 2);
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    // Choosing in the list switches the component's printer at once, before any accept.
    dialog.printerList()->setCurrentText(kTrayQueue);
    ASSERT_NE(component().printer().printQueue(), nullptr);
    EXPECT_EQ(component().printer().printQueue()->name, kTrayQueue);
    // findData gives -1 when the tray queue offers no lower bin; the ASSERT stops before that
    // index is used.
    const int lower = dialog.sourceList()->findData(int(prBNLower));
    ASSERT_GE(lower, 0);
    dialog.sourceList()->setCurrentIndex(lower);
    EXPECT_EQ(dialog.sizeList()->currentData().toInt(), 9);  // the document's A4
    dialog.accept();
    const QList<int> jobs = finishedJobs(target);
    ASSERT_EQ(jobs.size(), 1);
    // The job's options string is split into words so each option can be looked for alone.
    const QStringList options = optionWords(trayJobMetadata(jobs[0]).value(QStringLiteral("options")));
    EXPECT_TRUE(options.contains(QStringLiteral("InputSlot=Lower"))) << options.join(u' ').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("media=A4"))) << options.join(u' ').toStdString();
    // Every page in the PostScript the tray device received starts with a %%Page: comment, so two
    // pages count two.
    EXPECT_EQ(trayJobData(jobs[0]).count("%%Page:"), 2);
    // The chosen bin is written into both records.
    EXPECT_EQ(recordValues(&DrawingRecord::nPaperBin), (QList<int32_t>{prBNLower, prBNLower}));
}

TEST_F(PrintSetupPrintingTest, PrintToFileWritesTheKindChosenAndKeepsTheDocument)
{
    // Each case pairs the file-kind label shown in the list, a file name, and the bytes the
    // written file must start with.
    struct Case {
        const char* kind;
        const char* name;
        QByteArray starts;
    };
    const QList<Case> cases{
        {"HTML file", "report.htm", "<!DOCTYPE HTML"},
        {"PDF file", "report.pdf", "%PDF-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Preview p;
        recordPages(p, 2);
        const int32_t count = p.Count();
        QTemporaryDir folder;
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        // The target gets the dialog file writer here, built on the component's lastOutput.
        ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()),
                                    DocumentOutput::dialogFileWriter(component(), component().lastOutput));
        PrintSetupDialog dialog(target);
        dialog.toFileBox()->click();
        dialog.fileKindList()->setCurrentText(QString::fromLatin1(c.kind));
        dialog.fileBox()->setText(path);
        dialog.accept();
        EXPECT_TRUE(dialog.printed());
        EXPECT_TRUE(target.lastPrint().jobIds.isEmpty());  // nothing went to a printer
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // Both sides are trimmed and upper-cased, so leading whitespace or a lower-case "<!doctype
        // html" still match.
        EXPECT_TRUE(data.trimmed().toUpper().startsWith(c.starts.toUpper())) << data.left(40).toStdString();
        EXPECT_EQ(p.Count(), count);  // the document stays
        // The PDF is checked by its page count; the HTML by containing the second page's text.
        if (QByteArray(c.kind) == "PDF file")
            EXPECT_EQ(readPdf(path).pages, 2);
        else
            EXPECT_TRUE(data.contains("Page 2"));
    }
}

TEST_F(PrintSetupPrintingTest, PrintToFileWithoutANameWritesNothing)
{
    Preview p;
    recordPages(p, 1);
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    dialog.toFileBox()->click();
    // Print-to-file is on but no name was typed.
    dialog.accept();
    EXPECT_FALSE(dialog.printed());
    // No message is shown to the user for the missing name.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(p.Count(), 1);
}

TEST_F(PrintSetupPrintingTest, CancelAfterChoosingAnotherPrinterPrintsNothingAndChangesNoRecord)
{
    Preview p;
    // The upper bin is set before recording, so both records carry it as the baseline Cancel must
    // leave.
    p.setPaperBin(prBNUpper);
    recordPages(p, 2);
    const QList<int32_t> bins = recordValues(&DrawingRecord::nPaperBin);
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    dialog.printerList()->setCurrentText(kTrayQueue);
    dialog.landscapeOption()->click();
    dialog.sourceList()->setCurrentIndex(dialog.sourceList()->findData(int(prBNLower)));
    // Printer, orientation and bin were all changed before Cancel.
    dialog.reject();
    EXPECT_FALSE(dialog.printed());
    EXPECT_TRUE(target.lastPrint().jobIds.isEmpty());
    EXPECT_EQ(recordValues(&DrawingRecord::nPaperBin), bins);
    // The records keep orientation 1 although landscape was clicked.
    EXPECT_EQ(recordValues(&DrawingRecord::nOrientation), (QList<int32_t>{1, 1}));
    // The printer chosen stays the component's.
    ASSERT_NE(component().printer().printQueue(), nullptr);
    // Only the printer choice outlives Cancel, because the list changes the component's printer as
    // soon as it is chosen.
    EXPECT_EQ(component().printer().printQueue()->name, kTrayQueue);
}

TEST_F(PrintSetupPrintingTest, ThePrinterDialogOutputRaisesPrintCompleteOnlyAfterOutput)
{
    // Runs once accepting the dialog and once cancelling it.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        Preview p;
        recordPages(p, 1);
        QSignalSpy complete(&p, &Preview::PrintComplete);
        bool seen = false;
        // EndDocument opens the dialog modally and blocks; this timer fires inside that modal
        // loop, closes the dialog and lets EndDocument return. seen proves it ran.
        QTimer::singleShot(0, [&] {
            PrintSetupDialog* dialog = shownDialog();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            ok ? dialog->accept() : dialog->reject();
        });
        // EndDocument returns true either way; only PrintComplete and window.printed tell Ok from
        // Cancel.
        EXPECT_TRUE(p.EndDocument(prOTPrinterDialog));
        EXPECT_TRUE(seen);
        EXPECT_EQ(complete.count(), ok ? 1 : 0);
        EXPECT_EQ(component().window.printed, ok);
        EXPECT_EQ(p.Count(), 0);  // the document goes afterwards
    }
}

TEST_F(PrintSetupPrintingTest, TheWindowsPrintButtonOpensTheDialogAndQuitAfterPrintClosesTheWindow)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "QuitAfterPrint" : "stays open");
        Preview p;
        recordPages(p, 3);
        // Non-modal, so EndDocument with prOTScreen returns while the window stays open and its
        // toolbar can be used.
        p.setModal(false);
        p.setQuitAfterPrint(quit);
        ASSERT_TRUE(p.EndDocument(prOTScreen));
        PreviewWindow* window = component().previewWindow();
        ASSERT_NE(window, nullptr);
        // The spy starts after EndDocument, so it counts only the print made through the button.
        QSignalSpy complete(&p, &Preview::PrintComplete);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            PrintSetupDialog* dialog = shownDialog();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // The dialog is parented to the preview window that opened it.
            EXPECT_EQ(dialog->parentWidget(), window);
            dialog->currentPageOption()->click();
            dialog->accept();
        });
        // Triggering the action opens the dialog modally; the timer above accepts it before
        // trigger returns.
        window->toolbar()->action(QStringLiteral("Print"))->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(complete.count(), 1);
        // A window closed by QuitAfterPrint is only destroyed here, after which previewWindow()
        // reports null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(component().previewWindow() == nullptr, quit);
        // The window pointer is still live only when QuitAfterPrint did not close it.
        if (!quit)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintSetupPrintingTest, AfterAnEarlierWindowTheCurrentPageIsTheNewDocumentsFirst)
{
    {
        Preview earlier;
        recordPages(earlier, 3);
        earlier.setModal(false);
        ASSERT_TRUE(earlier.EndDocument(prOTScreen));
        PreviewWindow* window = component().previewWindow();
        ASSERT_NE(window, nullptr);
        // The earlier window is left on page 2 of 3; the new two-page document must not inherit
        // that as its current page.
        window->goPage(2);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Preview p;
    recordPages(p, 2);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        PrintSetupDialog* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->currentPageOption()->click();
        dialog->accept();
    });
    // No target exists here, so the new job is found as the newest ended job on the PDF queue,
    // after this one.
    const int before = newestEndedJob(kPdfQueue);
    EXPECT_TRUE(p.EndDocument(prOTPrinterDialog));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const int job = newestEndedJob(kPdfQueue);
    ASSERT_GT(job, before);
    const PdfFacts pdf = readPdf(pdfOfJob(job));
    EXPECT_EQ(pdf.pages, 1);
    // simplified collapses whitespace, so the whole text must be exactly "Page 1".
    EXPECT_EQ(pdf.text.simplified(), QStringLiteral("Page 1"));
}

TEST_F(PrintSetupPrintingTest, AHostsTextDocumentIsOfferedOnlyTheFileKindsItCanBeWrittenAs)
{
    Preview p;
    recordPages(p, 1);
    EXPECT_FALSE(ComponentPrintTarget::currentOptions(component()).textControlMode);
    QTextDocument text(QStringLiteral("A letter"));
    // Handing over the host's QTextDocument puts the component in text-control mode, which the
    // options now report.
    p.PreviewTextControl(text);
    const PrintSetupOptions options = ComponentPrintTarget::currentOptions(component());
    EXPECT_TRUE(options.textControlMode);
    ComponentPrintTarget target(component(), options);
    PrintSetupDialog dialog(target);
    QStringList kinds;
    for (int i = 0; i < dialog.fileKindList()->count(); ++i)
        kinds << dialog.fileKindList()->itemText(i);
    // Both the set of kinds and their order are checked.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("RTF file"), QStringLiteral("PDF file"), QStringLiteral("HTML file"),
                                  QStringLiteral("Text file")}));
}

// The printer's own settings chosen with Setup reach the tray printer with this print and the
// next ones on it; the user's saved settings never hear of them, and another printer forgets
// them. The tray printer is the user's default here (PRINTER), so the dialog opens on it.
TEST_F(PrintSetupPrintingTest, SetupChoicesGoWithThisPrintAndTheNextButNotIntoTheUsersSettings)
{
    // The 1 overwrites any PRINTER already set; the Unset guard clears it when the test leaves,
    // even by a failed ASSERT.
    setenv("PRINTER", kTrayQueue.toUtf8().constData(), 1);
    struct Unset {
        ~Unset() { unsetenv("PRINTER"); }
    } unset;
    Preview p;
    recordPages(p, 2);
    // Builds a fresh target and dialog from the current options, clicks Setup, lets inSetup act on
    // the modal settings dialog, prints, and returns the job id, or 0 from value(0) when there is
    // none.
    const auto printThroughTheDialog = [&](const std::function<void(PrinterSettingsDialog&)>& inSetup) {
        ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
        PrintSetupDialog dialog(target);
        EXPECT_EQ(dialog.printerList()->currentText(), kTrayQueue);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* settings = qobject_cast<PrinterSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(settings, nullptr);
            seen = true;
            inSetup(*settings);
        });
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSetup"))->click();
        EXPECT_TRUE(seen);
        dialog.accept();
        const QList<int> jobs = finishedJobs(target);
        EXPECT_EQ(jobs.size(), 1);
        return jobs.value(0);
    };
    // Chooses by item data; a missing choice makes findData give -1, which the second ASSERT
    // catches.
    const auto choose = [](PrinterSettingsDialog& settings, const QString& option, const QString& choice) {
        QComboBox* list = settings.optionList(option);
        ASSERT_NE(list, nullptr) << option.toStdString();
        list->setCurrentIndex(list->findData(choice));
        ASSERT_GE(list->currentIndex(), 0) << choice.toStdString();
    };

    // The first print accepts Setup with duplex and 1200dpi chosen.
    const int first = printThroughTheDialog([&](PrinterSettingsDialog& settings) {
        choose(settings, QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble"));
        choose(settings, QStringLiteral("Resolution"), QStringLiteral("1200dpi"));
        settings.accept();
    });
    // The next print starts from them: Setup shows them, and Cancel there leaves them.
    QString shown;
    // The second print records what Setup shows, changes Duplex and cancels, so its job must still
    // carry the first choices.
    const int second = printThroughTheDialog([&](PrinterSettingsDialog& settings) {
        shown = settings.optionList(QStringLiteral("Duplex"))->currentData().toString() + u' '
              + settings.optionList(QStringLiteral("Resolution"))->currentData().toString();
        choose(settings, QStringLiteral("Duplex"), QStringLiteral("None"));
        settings.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("DuplexNoTumble 1200dpi"));
    // Both jobs must carry the choices in their options and as feature sections in the PostScript.
    for (const int job : {first, second}) {
        SCOPED_TRACE(job);
        const QStringList options = optionWords(trayJobMetadata(job).value(QStringLiteral("options")));
        for (const char* option : {"Duplex=DuplexNoTumble", "Resolution=1200dpi", "media=A4"})
            EXPECT_TRUE(options.contains(QLatin1String(option))) << option << " not in " << options.join(u' ').toStdString();
        const QByteArray ps = trayJobData(job);
        EXPECT_TRUE(ps.contains("%%BeginFeature: *Duplex DuplexNoTumble"));
        EXPECT_TRUE(ps.contains("%%BeginFeature: *Resolution 1200dpi"));
    }
    // Nothing was saved for the user: no lpoptions file, and the queue's defaults are its own.
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))));
    const PrinterCatalogue::Lookup tray = PrinterCatalogue::queue(kTrayQueue);
    ASSERT_TRUE(tray.queue.has_value()) << tray.error.toStdString();
    // The queue still reports its own defaults, Duplex None and Resolution 600dpi.
    for (const auto& [option, choice] : {std::pair{"Duplex", "None"}, std::pair{"Resolution", "600dpi"}}) {
        const QueueOption* o = tray.queue->option(QLatin1String(option));
        ASSERT_NE(o, nullptr) << option;
        EXPECT_EQ(o->defaultChoice, QLatin1String(choice));
    }
    // Another printer forgets them, also when the tray printer is chosen again.
    ComponentPrintTarget target(component(), ComponentPrintTarget::currentOptions(component()));
    PrintSetupDialog dialog(target);
    // Going to the PDF queue and back to the tray queue clears the Setup choices from both the
    // target and the component's print settings.
    dialog.printerList()->setCurrentText(kPdfQueue);
    dialog.printerList()->setCurrentText(kTrayQueue);
    EXPECT_TRUE(target.jobOptions().isEmpty());
    EXPECT_TRUE(component().printSettings().jobOptions.isEmpty());
    // Cancel so this last dialog prints nothing.
    dialog.reject();
}

} // namespace
} // namespace quireline
