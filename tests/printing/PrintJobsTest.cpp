// Jobs on the test queues, checked by what arrived: the PDF the PDF printer wrote, the data and
// options the tray printer's device received, and the state the server gave each job.
#include "printing/PrintJobs.h"
#include "printing/TestPrinters.h"

#include "printing/CupsPrinterAccess.h"
#include "printing/PrinterCatalogue.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quireline {
namespace {

using namespace testprinters;
using namespace std::chrono_literals;

// Allowed difference in PDF points per page edge. The expected sizes are whole points, for example
// A4's 595 x 842 against roughly 595.3 x 841.9 in the file.
constexpr double kPointTolerance = 1.5;

// Checks the page count first, so the loop never indexes past either list. A failed ASSERT here
// leaves only this helper and the calling test goes on. The reader's error is shown with a count
// mismatch. Pages are reported from 1.
void expectPageSizes(const PdfFacts& pdf, const QList<QSizeF>& expected)
{
    ASSERT_EQ(pdf.pageSizes.size(), expected.size()) << pdf.error.toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(pdf.pageSizes[i].width(), expected[i].width(), kPointTolerance) << "page " << i + 1;
        EXPECT_NEAR(pdf.pageSizes[i].height(), expected[i].height(), kPointTolerance) << "page " << i + 1;
    }
}

class PrintJobsTest : public ::testing::Test {
protected:
    // Every test writes its PDFs into this temporary folder, which QTemporaryDir removes with the
    // fixture. A test cannot go on without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a PDF with one page per listed size into the temporary folder and returns its path.
    // The tests expect such files to carry the text "Page N" on page N.
    QString pdf(const QString& name, const QList<QPageSize>& pages)
    {
        const QString path = dir.filePath(name);
        writePdf(path, pages);
        return path;
    }
    // Submits one run and waits for the job to end; the job's id.
    int printAndWait(const QString& queue, const PrintRun& run, const PrintJobOptions& options)
    {
        const SubmitResult submitted = PrintJobs::submit(queue, run, options);
        EXPECT_TRUE(submitted.ok()) << submitted.error.toStdString();
        // Zero stands for no job. A later pdfOfJob or trayJobMetadata on it finds nothing, and the
        // caller's ASSERT on that result stops the test.
        if (submitted.jobIds.size() != 1)
            return 0;
        const JobOutcome outcome = PrintJobs::waitForJob(submitted.jobIds[0], kJobTimeout);
        EXPECT_TRUE(outcome.completed()) << outcome.error.toStdString();
        return submitted.jobIds[0];
    }

    // A fresh folder for each test, because gtest builds a new fixture per test.
    QTemporaryDir dir;
    const QPageSize a4{QPageSize::A4};
    const QPageSize letter{QPageSize::Letter};
    const QPageSize a5{QPageSize::A5};
};

// One job goes on one paper size: the server fits every page of a mixed PDF onto it.
TEST_F(PrintJobsTest, MixedPagesInOneJobComeOutOnTheJobsPaper)
{
    // Three pages of three sizes: A4, Letter and A5.
    const QString mixed = pdf(QStringLiteral("mixed.pdf"), {a4, letter, a5});
    PrintJobOptions options;
    options.title = QStringLiteral("mixed pages");
    // A PrintRun holds the file, the media name and the input slot. Here the job asks for A4 and
    // leaves the slot to the queue.
    const int job = printAndWait(kPdfQueue, PrintRun{mixed, QStringLiteral("A4"), QString()}, options);
    const QString output = pdfOfJob(job);
    ASSERT_FALSE(output.isEmpty()) << "no PDF for job " << job;
    // The PDF printer's file name is built from the job title, with the space turned into an
    // underscore, and the job id.
    EXPECT_TRUE(output.endsWith(QStringLiteral("/mixed_pages-job_%1.pdf").arg(job))) << output.toStdString();
    const PdfFacts facts = readPdf(output);
    EXPECT_EQ(facts.pages, 3);
    // Every page is 595 x 842 points, which is A4, whatever size the page had in the source file.
    expectPageSizes(facts, {{595, 842}, {595, 842}, {595, 842}});
    // simplified() folds the line breaks between pages into single spaces.
    EXPECT_EQ(facts.text.simplified(), QStringLiteral("Page 1 Page 2 Page 3"));
}

// Runs keep each page's own paper: one job per run, in order.
TEST_F(PrintJobsTest, RunsKeepTheirOwnPaper)
{
    const QList<PrintRun> runs{
        {pdf(QStringLiteral("a4.pdf"), {a4}), QStringLiteral("A4"), QString()},
        {pdf(QStringLiteral("letter.pdf"), {letter, letter}), QStringLiteral("Letter"), QString()},
        {pdf(QStringLiteral("a5.pdf"), {a5}), QStringLiteral("A5"), QString()},
    };
    // The braced options set only the title. submitRuns makes one job per run.
    const SubmitResult submitted = PrintJobs::submitRuns(kPdfQueue, runs, PrintJobOptions{QStringLiteral("runs")});
    ASSERT_TRUE(submitted.ok()) << submitted.error.toStdString();
    ASSERT_EQ(submitted.jobIds.size(), 3);
    // Rising job ids show that the runs were submitted in list order.
    EXPECT_LT(submitted.jobIds[0], submitted.jobIds[1]);
    EXPECT_LT(submitted.jobIds[1], submitted.jobIds[2]);
    // Points per page for each run: A4 595 x 842, two Letter pages of 612 x 792, and A5 at 421 x
    // 595.
    const QList<QList<QSizeF>> expected{{{595, 842}}, {{612, 792}, {612, 792}}, {{421, 595}}};
    for (qsizetype i = 0; i < 3; ++i) {
        // Each job is awaited before its PDF is read, so the file is complete.
        const JobOutcome outcome = PrintJobs::waitForJob(submitted.jobIds[i], kJobTimeout);
        EXPECT_TRUE(outcome.completed()) << outcome.error.toStdString();
        const PdfFacts facts = readPdf(pdfOfJob(submitted.jobIds[i]));
        EXPECT_EQ(facts.pages, expected[i].size()) << "run " << i + 1 << ' ' << facts.error.toStdString();
        expectPageSizes(facts, expected[i]);
    }
}

TEST_F(PrintJobsTest, CopiesAreMade)
{
    PrintJobOptions options;
    options.title = QStringLiteral("two copies");
    options.copies = 2;
    // With no media and no slot the queue's own defaults apply. Two pages times two copies gives
    // the four pages checked below.
    const int job = printAndWait(kPdfQueue, PrintRun{pdf(QStringLiteral("two.pdf"), {a4, a4}), QString(), QString()},
                                 options);
    const PdfFacts facts = readPdf(pdfOfJob(job));
    EXPECT_EQ(facts.pages, 4) << facts.error.toStdString();
    // Each page is expected twice; the order of the copies is not checked.
    EXPECT_EQ(facts.text.count(QStringLiteral("Page 1")), 2);
    EXPECT_EQ(facts.text.count(QStringLiteral("Page 2")), 2);
}

// One tray job: what it asks for, and what must be seen on the device side.
struct TrayCase {
    QString media;
    QString inputSlot;
    // -1 comes out as print-quality=3, while a value above 0 is sent as printer-resolution (1200
    // gives 1200x1200dpi).
    int32_t printQuality;
    // 1 comes out as print-color-mode=monochrome and 2 as color.
    int32_t colorMode;
    QStringList options;  ///< what must be among the options the device received
    QList<QByteArray> postScript; ///< what must be in the PostScript the driver made
};

// The tray printer's device shows the options the job reached it with, and the PostScript the
// driver made of them.
TEST_F(PrintJobsTest, PaperSizeSourceQualityAndColourReachThePrinter)
{
    const TrayCase cases[] = {
        {QStringLiteral("A5"), QStringLiteral("Lower"), -1, 1,
         {QStringLiteral("media=A5"), QStringLiteral("InputSlot=Lower"), QStringLiteral("print-quality=3"),
          QStringLiteral("print-color-mode=monochrome")},
         {"%%DocumentMedia: A5 420 595 ", "%%BeginFeature: *InputSlot Lower"}},
        // A quality above 0 is a resolution in dots per inch. The driver names the envelope by
        // its size in millimetres.
        {QStringLiteral("Env10"), QStringLiteral("Envelope"), 1200, 2,
         {QStringLiteral("media=Env10"), QStringLiteral("InputSlot=Envelope"),
          QStringLiteral("printer-resolution=1200x1200dpi"), QStringLiteral("print-color-mode=color")},
         {" 297 684 0 () ()\n", "%%BeginFeature: *InputSlot Envelope"}},
    };
    // Two A5 pages, so each job's PostScript must show exactly two page comments.
    const QString file = pdf(QStringLiteral("tray.pdf"), {a5, a5});
    for (const TrayCase& c : cases) {
        PrintJobOptions options;
        options.title = QStringLiteral("tray job");
        options.printQuality = c.printQuality;
        options.colorMode = c.colorMode;
        const int job = printAndWait(kTrayQueue, PrintRun{file, c.media, c.inputSlot}, options);
        // What the tray printer's device stored for the job: its title and the options string.
        const QMap<QString, QString> meta = trayJobMetadata(job);
        ASSERT_FALSE(meta.isEmpty()) << "no metadata for job " << job;
        EXPECT_EQ(meta.value(QStringLiteral("title")), QStringLiteral("tray job"));
        const QStringList words = optionWords(meta.value(QStringLiteral("options")));
        for (const QString& option : c.options)
            EXPECT_TRUE(words.contains(option)) << option.toStdString() << " not in " << words.join(' ').toStdString();
        // No orientation-requested option may reach the device at all.
        for (const QString& w : words)
            EXPECT_FALSE(w.startsWith(QLatin1String("orientation-requested"))) << w.toStdString();
        const QByteArray ps = trayJobData(job);
        for (const QByteArray& part : c.postScript)
            EXPECT_TRUE(ps.contains(part)) << part.toStdString();
        // The leading newline and the trailing space match only page comments at the start of a
        // line. The %%Pages: header is not counted.
        EXPECT_EQ(ps.count("\n%%Page: "), 2);
    }
}

TEST_F(PrintJobsTest, FailingPrinterAbortsTheJobWithItsReason)
{
    // Empty options; the failing queue accepts the job and fails it later, at print time.
    const SubmitResult submitted =
        PrintJobs::submit(kFailingQueue, PrintRun{pdf(QStringLiteral("jam.pdf"), {a4}), QString(), QString()}, {});
    ASSERT_TRUE(submitted.ok()) << submitted.error.toStdString();
    ASSERT_EQ(submitted.jobIds.size(), 1);
    const JobOutcome outcome = PrintJobs::waitForJob(submitted.jobIds[0], kJobTimeout);
    // The job ended, so the wait did not run out, but it ended as Aborted. The error joins the
    // state with the printer's own message.
    EXPECT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.state, JobState::Aborted);
    EXPECT_EQ(outcome.printerMessage, QStringLiteral("Paper jam in the test printer"));
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("aborted: Paper jam in the test printer")))
        << outcome.error.toStdString();
}

// A queue that must refuse a job, and the pieces its error must contain.
struct RefusedCase {
    QString queue;
    QStringList reasonParts;
};

TEST_F(PrintJobsTest, RefusedQueuesGiveTheServersReason)
{
    const QString file = pdf(QStringLiteral("refused.pdf"), {a4});
    // The server's short reason and the queue's state message both reach the error. A missing
    // queue's name is quoted. queueWhenStopped is left unset here, so the stopped queue refuses.
    const RefusedCase cases[] = {
        {kStoppedQueue, {QStringLiteral("is stopped"), QStringLiteral("Stopped for maintenance")}},
        {kRejectingQueue, {QStringLiteral("not accepting jobs"), QStringLiteral("Closed for the night")}},
        {QStringLiteral("Quireline_NoSuchQueue"), {QStringLiteral("no printer named \"Quireline_NoSuchQueue\"")}},
    };
    for (const RefusedCase& c : cases) {
        const SubmitResult submitted = PrintJobs::submit(c.queue, PrintRun{file, QString(), QString()}, {});
        // A refusal makes no job at all.
        EXPECT_TRUE(submitted.jobIds.isEmpty()) << c.queue.toStdString();
        for (const QString& part : c.reasonParts)
            EXPECT_TRUE(submitted.error.contains(part)) << c.queue.toStdString() << ": " << submitted.error.toStdString();
    }
}

// Runs a CUPS admin tool against the local server socket. The result is true only if the tool
// exits normally with code 0 within 30 seconds; a timeout also counts as failure.
bool administer(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/run/cups/cups.sock"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A queue removed after it was read: the printer access keeps what it read, printing on the
// queue is refused with the server's reason.
TEST_F(PrintJobsTest, RemovedQueue)
{
    const QString queue = QStringLiteral("Quireline_Removed");
    // lpadmin -p creates the queue, -E enables it and lets it accept jobs, -v sets the failing
    // backend and -P uses the tray printer's PPD.
    ASSERT_TRUE(administer(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                                       QStringLiteral("-v"), QStringLiteral("quireline-fail:/"),
                                                       QStringLiteral("-P"), trayPpd()}));
    // Read while the queue still exists; it is removed on the next line.
    const auto printer = CupsPrinterAccess::forQueue(queue);
    ASSERT_TRUE(administer(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}));
    // The access answers from what it read earlier: 9 is the tray PPD's default size, A4.
    EXPECT_EQ(printer->paperSize(), 9);
    // The catalogue asks the server again, so the removed queue is gone from its list.
    EXPECT_FALSE(PrinterCatalogue::queueNames().names.contains(queue));
    const SubmitResult submitted =
        PrintJobs::submit(queue, PrintRun{pdf(QStringLiteral("removed.pdf"), {a4}), QString(), QString()}, {});
    EXPECT_TRUE(submitted.jobIds.isEmpty());
    // The error starts with the fixed text and then carries the server's reason after the colon.
    EXPECT_TRUE(submitted.error.startsWith(QStringLiteral("no printer named \"Quireline_Removed\": ")))
        << submitted.error.toStdString();
}

TEST_F(PrintJobsTest, UnusableFilesMakeNoJob)
{
    // The name ends in .pdf but the content is text, so files are judged by their content.
    QFile notPdf(dir.filePath(QStringLiteral("text.pdf")));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("just text\n");
    notPdf.close();
    // A zero-length file is also not a PDF.
    QFile empty(dir.filePath(QStringLiteral("empty.pdf")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A missing path and a folder cannot be read. A text file and an empty file are not PDF files.
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(QStringLiteral("missing.pdf")), QStringLiteral("cannot read")},
        {dir.path(), QStringLiteral("cannot read")},
        {notPdf.fileName(), QStringLiteral("is not a PDF file")},
        {empty.fileName(), QStringLiteral("is not a PDF file")},
    };
    for (const auto& [file, reason] : cases) {
        const SubmitResult submitted = PrintJobs::submit(kTrayQueue, PrintRun{file, QString(), QString()}, {});
        EXPECT_TRUE(submitted.jobIds.isEmpty()) << file.toStdString();
        EXPECT_TRUE(submitted.error.contains(reason)) << file.toStdString() << ": " << submitted.error.toStdString();
    }
}

TEST_F(PrintJobsTest, RunsStopAtTheFirstFailure)
{
    const QString good = pdf(QStringLiteral("good.pdf"), {a4});
    // The middle run's file was never written.
    const QList<PrintRun> runs{{good, QStringLiteral("A4"), QString()},
                               {dir.filePath(QStringLiteral("gone.pdf")), QStringLiteral("A4"), QString()},
                               {good, QStringLiteral("A4"), QString()}};
    const SubmitResult submitted = PrintJobs::submitRuns(kTrayQueue, runs, {});
    // Only the first run made a job; the third run is not tried after the failure.
    EXPECT_EQ(submitted.jobIds.size(), 1);
    // Run errors name the failing run as "part N of M".
    EXPECT_TRUE(submitted.error.startsWith(QStringLiteral("part 2 of 3: cannot read"))) << submitted.error.toStdString();
    // The job made before the failure still completes.
    for (int job : submitted.jobIds)
        EXPECT_TRUE(PrintJobs::waitForJob(job, kJobTimeout).completed());
    // An empty run list makes no job and gives this error.
    EXPECT_EQ(PrintJobs::submitRuns(kTrayQueue, {}, {}).error, QStringLiteral("nothing to print"));
}

// A job left on a stopped queue never ends: the wait gives up on time and says why; the job
// can then be cancelled.
TEST_F(PrintJobsTest, WaitingEndsOnTime)
{
    PrintJobOptions options;
    // This lets the stopped queue take the job; without it the submission is refused, as in
    // RefusedQueuesGiveTheServersReason.
    options.queueWhenStopped = true;
    const SubmitResult submitted =
        PrintJobs::submit(kStoppedQueue, PrintRun{pdf(QStringLiteral("held.pdf"), {a4}), QString(), QString()}, options);
    ASSERT_TRUE(submitted.ok()) << submitted.error.toStdString();
    // value(0) gives 0 if no job was made; ok() has already been asserted.
    const int job = submitted.jobIds.value(0);
    const auto started = std::chrono::steady_clock::now();
    // The job stays pending on the stopped queue, so only the 700 ms limit ends this wait.
    const JobOutcome waited = PrintJobs::waitForJob(job, 700ms);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(waited.timedOut);
    EXPECT_FALSE(waited.finished);
    EXPECT_EQ(waited.state, JobState::Pending);
    EXPECT_TRUE(waited.error.contains(QStringLiteral("still pending"))) << waited.error.toStdString();
    // A wide upper bound: the wait must end near its limit and not hang.
    EXPECT_LT(took, 5s);

    // An empty string means the cancel succeeded.
    EXPECT_TRUE(PrintJobs::cancelJob(job).isEmpty());
    const JobOutcome cancelled = PrintJobs::waitForJob(job, kJobTimeout);
    EXPECT_EQ(cancelled.state, JobState::Canceled);
    // An unknown job id gives an error within the one-second limit.
    EXPECT_FALSE(PrintJobs::waitForJob(999999, 1s).error.isEmpty());
}

} // namespace
} // namespace quireline
