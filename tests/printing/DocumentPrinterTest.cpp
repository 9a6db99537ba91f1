// Printing recorded documents on the test queues, checked by what arrived: the PDF the PDF
// printer wrote, and the options and PostScript the tray printer's device received.
#include "printing/DocumentPrinter.h"
#include "printing/TestPrinters.h"

#include "preview/ComponentState.h"
#include "printing/CupsPrinterAccess.h"
#include "printing/PrinterCatalogue.h"
#include "printing/PrintJobWatcher.h"
#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

namespace quireline {
namespace {

using namespace testprinters;

class DocumentPrinterTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        component().refreshPrinter(kPdfQueue);
        ASSERT_NE(component().printer().printQueue(), nullptr) << "the test queues are not set up";
    }
    void TearDown() override
    {
        component().refreshPrinter(kPdfQueue);
        ComponentTest::TearDown();
    }
    // Prints on a queue and waits for every job to end; the jobs' ids.
    QList<int> printOn(const QString& queue, const QString& range, PrintSettings settings = {})
    {
        component().refreshPrinter(queue);
        const PrinterQueue* q = component().printer().printQueue();
        EXPECT_NE(q, nullptr);
        if (!q)
            return {};
        DocumentPrinter printer(engine().document(), engine().geometry(), *q, settings);
        const PrintOutcome outcome = printer.PrintPageRange(range);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        for (const int id : outcome.jobIds)
            EXPECT_TRUE(PrintJobs::waitForJob(id, kJobTimeout).completed()) << "job " << id;
        return outcome.jobIds;
    }
    static QString words(const QString& text) { return text.simplified(); }
};

// Three pages, each saying its number; the second one landscape.
void threePages(Preview& p)
{
    p.setFontSize(24);
    p.AddTextAt(QStringLiteral("Page one"), 1440, 1440);
    p.setOrientation(prORLandscape);
    p.NewPage();
    p.AddTextAt(QStringLiteral("Page two"), 1440, 1440);
    p.setOrientation(prORPortrait);
    p.NewPage();
    p.AddTextAt(QStringLiteral("Page three"), 1440, 1440);
}

TEST_F(DocumentPrinterTest, EveryPageArrivesAtItsOwnOrientationWithRealText)
{
    Preview p;
    threePages(p);
    const QList<int> jobs = printOn(kPdfQueue, QString());
    ASSERT_EQ(jobs.size(), 1);  // one paper, one bin: one job
    const PdfFacts pdf = readPdf(pdfOfJob(jobs[0]));
    ASSERT_EQ(pdf.pages, 3) << pdf.error.toStdString();
    EXPECT_EQ(words(pdf.text), QStringLiteral("Page one Page two Page three"));
    // A4 paper; the landscape page lies across it.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 595, 1.5);
    EXPECT_NEAR(pdf.pageSizes[0].height(), 842, 1.5);
    EXPECT_NEAR(pdf.pageSizes[1].width() + pdf.pageSizes[1].height(), 595 + 842, 3);
}

TEST_F(DocumentPrinterTest, RangesPrintTheirPagesInTheOrderTyped)
{
    Preview p;
    threePages(p);
    const QList<int> jobs = printOn(kPdfQueue, QStringLiteral("3,1-1,3"));
    ASSERT_EQ(jobs.size(), 1);
    const PdfFacts pdf = readPdf(pdfOfJob(jobs[0]));
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_EQ(words(pdf.text), QStringLiteral("Page three Page one Page three"));
}

TEST_F(DocumentPrinterTest, ARangeThatSelectsNothingMakesNoJob)
{
    Preview p;
    threePages(p);
    const PrinterQueue* queue = component().printer().printQueue();
    for (const char* range : {"5-3", "3-", "x", "7-9"}) {
        DocumentPrinter printer(engine().document(), engine().geometry(), *queue, PrintSettings{});
        const PrintOutcome outcome = printer.PrintPageRange(QString::fromLatin1(range));
        EXPECT_FALSE(outcome.ok()) << range;
        EXPECT_TRUE(outcome.jobIds.isEmpty()) << range;
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("selects no page"))) << outcome.error.toStdString();
    }
}

TEST_F(DocumentPrinterTest, CopiesOfTheDialogWinOverPrintCopies)
{
    Preview p;
    p.AddTextAt(QStringLiteral("only page"), 1440, 1440);
    PrintSettings settings;
    settings.printCopies = 3;
    settings.jobCopies = 2;
    const QList<int> jobs = printOn(kPdfQueue, QString(), settings);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(readPdf(pdfOfJob(jobs[0])).pages, 2);
}

TEST_F(DocumentPrinterTest, ABinChangeSplitsTheJobAndEachPartComesFromItsTray)
{
    Preview p;
    p.setPaperBin(prBNUpper);
    p.AddTextAt(QStringLiteral("from the upper tray"), 1440, 1440);
    p.NewPage(prBNLower);
    p.AddTextAt(QStringLiteral("from the lower tray"), 1440, 1440);
    p.NewPage(prBNLower);
    p.AddTextAt(QStringLiteral("lower again"), 1440, 1440);
    const QList<int> jobs = printOn(kTrayQueue, QString());
    ASSERT_EQ(jobs.size(), 2);
    const QStringList first = optionWords(trayJobMetadata(jobs[0]).value(QStringLiteral("options")));
    const QStringList second = optionWords(trayJobMetadata(jobs[1]).value(QStringLiteral("options")));
    EXPECT_TRUE(first.contains(QStringLiteral("InputSlot=Upper"))) << first.join(u' ').toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("InputSlot=Lower"))) << second.join(u' ').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("media=A4")));
    EXPECT_EQ(trayJobData(jobs[0]).count("%%Page:"), 1);
    EXPECT_EQ(trayJobData(jobs[1]).count("%%Page:"), 2);
    for (const QStringList& options : {first, second})
        for (const QString& word : options)
            EXPECT_FALSE(word.startsWith(QStringLiteral("orientation-requested"))) << word.toStdString();
}

// NewPage() gives a page no bin of its own (0): like a bin the printer does not have, it
// changes nothing, so the page comes from the tray of the page before and stays in its job
// (where two-sided printing can put it on the back of that page's sheet).
TEST_F(DocumentPrinterTest, APageWithoutABinOfTheQueueStaysInTheJobBeforeIt)
{
    Preview p;
    p.AddTextAt(QStringLiteral("one"), 1440, 1440);  // the document's first bin: automatic
    p.NewPage();
    p.AddTextAt(QStringLiteral("two"), 1440, 1440);
    p.NewPage(prBNLower);
    p.AddTextAt(QStringLiteral("three"), 1440, 1440);
    p.NewPage(99);  // no such tray
    p.AddTextAt(QStringLiteral("four"), 1440, 1440);
    const QList<int> jobs = printOn(kTrayQueue, QString());
    ASSERT_EQ(jobs.size(), 2);
    const QStringList first = optionWords(trayJobMetadata(jobs[0]).value(QStringLiteral("options")));
    const QStringList second = optionWords(trayJobMetadata(jobs[1]).value(QStringLiteral("options")));
    EXPECT_TRUE(first.contains(QStringLiteral("InputSlot=Auto"))) << first.join(u' ').toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("InputSlot=Lower"))) << second.join(u' ').toStdString();
    EXPECT_EQ(trayJobData(jobs[0]).count("%%Page:"), 2);
    EXPECT_EQ(trayJobData(jobs[1]).count("%%Page:"), 2);
}

// The tray queue's default source is automatic selection: a page the queue's default serves
// and a page asking for automatic selection go the same way and stay in one job.
TEST_F(DocumentPrinterTest, TheQueuesDefaultBinAndTheSameBinByNameDoNotSplitAJob)
{
    for (const int32_t firstBin : {0, 99}) {  // none, and one the queue does not have
        SCOPED_TRACE(firstBin);
        Preview p;
        p.setPaperBin(firstBin);
        p.AddTextAt(QStringLiteral("the queue's default"), 1440, 1440);
        p.NewPage(prBNAuto);
        p.AddTextAt(QStringLiteral("automatic"), 1440, 1440);
        const QList<int> jobs = printOn(kTrayQueue, QString());
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(trayJobData(jobs[0]).count("%%Page:"), 2);
    }
}

TEST_F(DocumentPrinterTest, ABinChosenForThePrintServesEveryPage)
{
    Preview p;
    p.setPaperBin(prBNUpper);
    p.AddTextAt(QStringLiteral("one"), 1440, 1440);
    p.NewPage(prBNLower);
    p.AddTextAt(QStringLiteral("two"), 1440, 1440);
    PrintSettings settings;
    settings.jobPaperBin = prBNManual;
    settings.jobPaperSize = prPSLetter;
    const QList<int> jobs = printOn(kTrayQueue, QString(), settings);
    ASSERT_EQ(jobs.size(), 1);
    const QStringList options = optionWords(trayJobMetadata(jobs[0]).value(QStringLiteral("options")));
    EXPECT_TRUE(options.contains(QStringLiteral("InputSlot=Manual"))) << options.join(u' ').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("media=Letter"))) << options.join(u' ').toStdString();
}

struct QueueOptionCase {
    const char* name;
    JobOptions chosen;
    QStringList received;          ///< among the options the device received
    QStringList notReceived;       ///< not among them
    QList<QByteArray> postScript;  ///< what the driver made of them
};

// The queue's own options go with the job as chosen, by their PPD names or their IPP names
// (which the server turns into the PPD's), and replace what the job would send of its own.
TEST_F(DocumentPrinterTest, QueueOptionsChosenForThePrintReachThePrinter)
{
    const QList<QueueOptionCase> cases{
        {"two-sided and a resolution, as the PPD names them",
         {{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")}, {QStringLiteral("Resolution"), QStringLiteral("300dpi")}},
         {QStringLiteral("Duplex=DuplexNoTumble"), QStringLiteral("Resolution=300dpi"), QStringLiteral("media=A4")},
         {},
         {"%%BeginFeature: *Duplex DuplexNoTumble", "%%BeginFeature: *Resolution 300dpi"}},
        {"two-sided as IPP names it",
         {{QStringLiteral("sides"), QStringLiteral("two-sided-short-edge")}},
         {QStringLiteral("sides=two-sided-short-edge"), QStringLiteral("Duplex=DuplexTumble")},
         {},
         {"%%BeginFeature: *Duplex DuplexTumble"}},
        {"a colour mode chosen replaces ColorMode's",
         {{QStringLiteral("print-color-mode"), QStringLiteral("monochrome")}},
         {QStringLiteral("print-color-mode=monochrome")},
         {QStringLiteral("print-color-mode=color")},
         {}},
        {"none chosen: the queue's defaults",
         {},
         {QStringLiteral("media=A4")},
         {QStringLiteral("Duplex=DuplexNoTumble"), QStringLiteral("Duplex=DuplexTumble")},
         {"%%BeginFeature: *Duplex None"}},
    };
    Preview p;
    p.AddTextAt(QStringLiteral("front"), 1440, 1440);
    p.NewPage();
    p.AddTextAt(QStringLiteral("back"), 1440, 1440);
    for (const QueueOptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.colorMode = 2;
        settings.jobOptions = c.chosen;
        const QList<int> jobs = printOn(kTrayQueue, QString(), settings);
        ASSERT_EQ(jobs.size(), 1);
        const QStringList options = optionWords(trayJobMetadata(jobs[0]).value(QStringLiteral("options")));
        for (const QString& option : c.received)
            EXPECT_TRUE(options.contains(option)) << option.toStdString() << " not in " << options.join(u' ').toStdString();
        for (const QString& option : c.notReceived)
            EXPECT_FALSE(options.contains(option)) << option.toStdString() << " in " << options.join(u' ').toStdString();
        const QByteArray ps = trayJobData(jobs[0]);
        for (const QByteArray& part : c.postScript)
            EXPECT_TRUE(ps.contains(part)) << part.toStdString();
        EXPECT_EQ(ps.count("%%Page:"), 2);
    }
}

// Options chosen for a print serve the next prints on the same printer and are forgotten with
// it; they are the jobs' only, never the user's saved settings.
TEST_F(DocumentPrinterTest, KeptQueueOptionsServeThatPrinterUntilAnotherIsChosen)
{
    const JobOptions chosen{{QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble")}};
    component().refreshPrinter(kTrayQueue);
    component().keepJobOptions(chosen);
    EXPECT_EQ(component().printSettings().jobOptions, chosen);
    component().refreshPrinter(kTrayQueue);  // the same printer read again
    EXPECT_EQ(component().printSettings().jobOptions, chosen);

    Preview p;
    p.AddTextAt(QStringLiteral("kept"), 1440, 1440);
    const PrintOutcome outcome = component().printDocument(QString(), component().printSettings());
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.jobIds.size(), 1);
    ASSERT_TRUE(PrintJobs::waitForJob(outcome.jobIds[0], kJobTimeout).completed());
    const QStringList options = optionWords(trayJobMetadata(outcome.jobIds[0]).value(QStringLiteral("options")));
    EXPECT_TRUE(options.contains(QStringLiteral("Duplex=DuplexNoTumble"))) << options.join(u' ').toStdString();
    // The queue's defaults as the server gives them to the user are still the PPD's own.
    const PrinterCatalogue::Lookup tray = PrinterCatalogue::queue(kTrayQueue);
    ASSERT_TRUE(tray.queue && tray.queue->option(QStringLiteral("Duplex")));
    EXPECT_EQ(tray.queue->option(QStringLiteral("Duplex"))->defaultChoice, QStringLiteral("None"));
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))));

    component().refreshPrinter(kPdfQueue);
    EXPECT_TRUE(component().printSettings().jobOptions.isEmpty());
    component().refreshPrinter(kTrayQueue);  // back again: chosen for the other printer before
    EXPECT_TRUE(component().printSettings().jobOptions.isEmpty());
}

// The tray printer cannot print within 18 pt of the left edge and 24 pt of the top: a box
// recorded one inch from the corner must still land one inch from the corner on paper.
TEST_F(DocumentPrinterTest, PrintableOffsetsLeaveInkWhereItWasRecorded)
{
    Preview p;
    p.DrawLine(1440, 1440, 2880, 2880, 0, 2);
    const QList<int> jobs = printOn(kTrayQueue, QString());
    ASSERT_EQ(jobs.size(), 1);
    QTemporaryDir dir;
    const QString ps = dir.filePath(QStringLiteral("job.ps"));
    QFile out(ps);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(trayJobData(jobs[0]));
    out.close();
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r72"),
                                    QStringLiteral("-sOutputFile=") + png, ps});
    ASSERT_TRUE(gs.waitForFinished(60000));
    const QImage page(png);
    ASSERT_FALSE(page.isNull()) << gs.readAllStandardError().toStdString();
    int left = -1, top = -1;
    for (int y = 0; y < page.height() && top < 0; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = y;
                break;
            }
    for (int x = 0; x < page.width() && left < 0; ++x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 128) {
                left = x;
                break;
            }
    EXPECT_NEAR(left, 72, 1);  // one inch at 72 dpi
    EXPECT_NEAR(top, 72, 1);
}

TEST_F(DocumentPrinterTest, EndDocumentPrintsAndTellsTheHost)
{
    Preview p;
    threePages(p);
    QSignalSpy complete(&p, &Preview::PrintComplete);
    p.EndDocument(prOTPrinter);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(p.Count(), 3);  // the document stays, so it can be printed again
}

TEST_F(DocumentPrinterTest, FailuresAreToldAndTheDocumentStays)
{
    Preview p;
    threePages(p);
    QSignalSpy complete(&p, &Preview::PrintComplete);

    component().refreshPrinter(kStoppedQueue);
    p.EndDocument(prOTPrinter);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Stopped for maintenance"))) << messages[0].toStdString();

    component().setPrinter(std::make_unique<NoPrinter>());
    p.EndDocument(prOTPrinter);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("no printer"))) << messages[1].toStdString();
    EXPECT_EQ(complete.count(), 0);
    EXPECT_EQ(p.Count(), 3);

    // The failing printer takes the job and aborts it later: the user hears of it then.
    component().refreshPrinter(kFailingQueue);
    p.EndDocument(prOTPrinter);
    EXPECT_EQ(complete.count(), 1);  // the server accepted it
    QElapsedTimer waited;
    waited.start();
    while (messages.size() < 3 && waited.elapsed() < kJobTimeout.count()) {
        PrintJobWatcher::instance().poll();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[2].contains(QStringLiteral("Paper jam in the test printer"))) << messages[2].toStdString();
}

TEST_F(DocumentPrinterTest, AReportPrintsWithTheObjectsPrintSettingsAndTellsTheHostAsADocumentDoes)
{
    component().refreshPrinter(kTrayQueue);
    struct Ending {
        const char* name;
        std::function<void(Preview&)> end;
    };
    const Ending endings[] = {
        {"EndDocument", [](Preview& p) { p.EndDocument(prOTPrinter); }},
        {"EndReport", [](Preview& p) { p.EndReport(prOTPrinter); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        {
            Preview earlier;  // an earlier document's settings must not carry over
            earlier.setPrintCopies(1);
            earlier.AddTextAt(QStringLiteral("earlier"), 1440, 1440);
            earlier.EndDocument(prOTPrinter);
            newestEndedJob(kTrayQueue);
        }
        Preview p;
        p.setPrintCopies(2);
        p.setPrintQuality(prPQDraft);
        p.setColorMode(prCMMonochrome);
        p.ReportAddColumn(QStringLiteral("Name"));
        p.ReportAddData({QStringLiteral("Ada")});
        p.AddTextAt(QStringLiteral("a document"), 1440, 1440);
        QSignalSpy complete(&p, &Preview::PrintComplete);
        const int before = newestEndedJob(kTrayQueue);
        ending.end(p);
        EXPECT_EQ(complete.count(), 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        const int job = newestEndedJob(kTrayQueue);
        ASSERT_GT(job, before);
        const QMap<QString, QString> meta = trayJobMetadata(job);
        EXPECT_EQ(meta.value(QStringLiteral("copies")), QStringLiteral("2"));
        const QStringList options = optionWords(meta.value(QStringLiteral("options")));
        EXPECT_TRUE(options.contains(QStringLiteral("print-quality=3"))) << options.join(u' ').toStdString();
        EXPECT_TRUE(options.contains(QStringLiteral("print-color-mode=monochrome"))) << options.join(u' ').toStdString();
    }
}

} // namespace
} // namespace quireline
