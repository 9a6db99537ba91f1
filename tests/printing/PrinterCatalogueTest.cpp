// The catalogue, the default queue and the printer access, read from the test queues.
#include "printing/CupsPrinterAccess.h"
#include "printing/PrinterCatalogue.h"
#include "printing/PrinterListing.h"
#include "printing/TestPrinters.h"
#include "support/TestSupport.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace quireline {
namespace {

using namespace testprinters;

// Records a failed lookup without stopping the test. It then returns an empty PrinterQueue, so the
// caller's checks fail instead of dereferencing nothing. Automatic and Ipp choose where the paper
// lists come from.
PrinterQueue readQueue(const QString& name, PrinterCatalogue::PaperSource source = PrinterCatalogue::PaperSource::Automatic)
{
    const PrinterCatalogue::Lookup found = PrinterCatalogue::queue(name, source);
    EXPECT_TRUE(found.queue.has_value()) << name.toStdString() << ": " << found.error.toStdString();
    return found.queue.value_or(PrinterQueue());
}

// One line per size: its number, the queue's name for it, its size in twips (20 per point, so A4
// at 595 x 842 points is 11900 x 16840), then the printable area reported for that resolution as
// offset and extent.
QString sizeSummary(const PaperSize& s, int dpi)
{
    const PrintableArea a = s.printableArea(dpi, dpi);
    return QStringLiteral("%1 %2 %3x%4 %5,%6 %7x%8")
        .arg(s.code)
        .arg(s.queueName)
        .arg(s.widthTwips())
        .arg(s.heightTwips())
        .arg(a.offsetX)
        .arg(a.offsetY)
        .arg(a.width)
        .arg(a.height);
}

TEST(PrinterCatalogue, ListsTheQueuesAndTheServerDefault)
{
    const PrinterCatalogue::QueueNames names = PrinterCatalogue::queueNames();
    ASSERT_TRUE(names.error.isEmpty()) << names.error.toStdString();
    for (const QString& queue : {kPdfQueue, kTrayQueue, kFailingQueue, kStoppedQueue, kRejectingQueue})
        EXPECT_TRUE(names.names.contains(queue)) << queue.toStdString();
    // The server default is the PDF queue, and the name lookup and the isDefault flag agree with
    // it.
    EXPECT_EQ(names.defaultName, kPdfQueue);
    EXPECT_EQ(PrinterCatalogue::defaultQueueName(), kPdfQueue);
    EXPECT_TRUE(readQueue(kPdfQueue).isDefault);
    EXPECT_FALSE(readQueue(kTrayQueue).isDefault);
}

TEST(PrinterCatalogue, TrayPrinterAsTheServerDescribesIt)
{
    const PrinterQueue q = readQueue(kTrayQueue);
    EXPECT_EQ(q.makeAndModel, QStringLiteral("Quireline Tray Laser PS, 1.0"));
    // The device URI joins the backend scheme to the folder where that backend writes its job
    // files.
    EXPECT_EQ(q.deviceUri, QStringLiteral("quireline-jobfiles:") + kTrayOutput);
    EXPECT_EQ(q.state, QueueState::Idle);
    EXPECT_TRUE(q.acceptingJobs);
    EXPECT_TRUE(q.paperError.isEmpty()) << q.paperError.toStdString();
    // Summed up at 600 dpi, the tray printer's resolution checked at the end of this test.
    QStringList sizes;
    for (const PaperSize& s : q.paper.sizes)
        sizes << sizeSummary(s, 600);
    // Sizes outside the fixed numbers get numbers from 256 up (Postcard 256, Photo4x6 257). The
    // envelopes have a top offset of 360 where the others have 480.
    EXPECT_EQ(sizes, (QStringList{
                         QStringLiteral("9 A4 11900x16840 360,480 11281x15647"),
                         QStringLiteral("1 Letter 12240x15840 360,480 11622x14626"),
                         QStringLiteral("5 Legal 12240x20160 360,480 11622x18935"),
                         QStringLiteral("11 A5 8400x11900 360,480 7823x10714"),
                         QStringLiteral("7 Executive 10440x15120 360,480 9864x13946"),
                         QStringLiteral("20 Env10 5940x13680 360,360 5215x12982"),
                         QStringLiteral("27 EnvDL 6240x12480 360,360 5499x11735"),
                         QStringLiteral("256 Postcard 5660x8400 360,480 5045x7200"),
                         QStringLiteral("257 Photo4x6 5760x8640 360,480 5159x7426"),
                     }));
    // The PPD defaults are size 9 (A4) and source 7; number 2 is the Lower tray.
    ASSERT_NE(q.defaultPaperSize(), nullptr);
    EXPECT_EQ(q.defaultPaperSize()->code, 9);
    ASSERT_NE(q.defaultPaperSource(), nullptr);
    EXPECT_EQ(q.defaultPaperSource()->code, 7);
    EXPECT_EQ(q.paper.sources.size(), 7);
    ASSERT_NE(q.paperSource(2), nullptr);
    EXPECT_EQ(q.paperSource(2)->queueName, QStringLiteral("Lower"));
    EXPECT_EQ(q.resolution(), std::make_pair(600, 600));
}

TEST(PrinterCatalogue, PdfPrinterAsTheServerDescribesIt)
{
    const PrinterQueue q = readQueue(kPdfQueue);
    EXPECT_EQ(q.makeAndModel, QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
    EXPECT_EQ(q.deviceUri, QStringLiteral("cups-pdf:/quireline"));
    EXPECT_TRUE(q.paper.sources.isEmpty());
    // The PDF printer has no paper sources and runs at 300 dpi. Its A4 is printable from 0,0
    // across the whole sheet.
    EXPECT_EQ(q.resolution(), std::make_pair(300, 300));
    ASSERT_NE(q.defaultPaperSize(), nullptr);
    EXPECT_EQ(sizeSummary(*q.defaultPaperSize(), 300), QStringLiteral("9 A4 11900x16840 0,0 11905x16837"));
    // The PPD lists "AnsiA" before "Letter", both 612 x 792: Letter keeps its number.
    ASSERT_NE(q.paperSize(1), nullptr);
    EXPECT_EQ(q.paperSize(1)->queueName, QStringLiteral("Letter"));
    ASSERT_NE(q.paperSizeNamed(QStringLiteral("AnsiA")), nullptr);
    // AnsiA takes a free number of 256 or above, because Letter holds 1.
    EXPECT_GE(q.paperSizeNamed(QStringLiteral("AnsiA"))->code, 256);
    ASSERT_NE(q.paperSize(11), nullptr);
    EXPECT_EQ(q.paperSize(11)->queueName, QStringLiteral("A5"));  // 421 points wide there
    // Every number is given once.
    QList<int32_t> codes;
    for (const PaperSize& s : q.paper.sizes) {
        EXPECT_FALSE(codes.contains(s.code)) << s.code;
        codes << s.code;
    }
}

// Turns each option into "keyword: choice choice…" in the queue's order, with * before the
// default. For example: "Resolution: 300dpi *600dpi 1200dpi".
QStringList optionValues(const QList<QueueOption>& options)
{
    QStringList lines;
    for (const QueueOption& o : options) {
        QString line = o.keyword + u':';
        for (const OptionChoice& c : o.choices)
            line += u' ' + (c.keyword == o.defaultChoice ? QStringLiteral("*") : QString()) + c.keyword;
        lines << line;
    }
    return lines;
}

// The other options of the tray printer: its PPD file's, or the IPP settings the server makes
// of them (those with one value only, print-quality and output-bin here, leave nothing to choose).
TEST(PrinterCatalogue, OptionsFromThePpdFileAndFromIpp)
{
    // Read from the PPD, only Duplex and Resolution remain; page size and input slot are not
    // listed among the options.
    EXPECT_EQ(optionValues(readQueue(kTrayQueue).options),
              (QStringList{QStringLiteral("Duplex: *None DuplexNoTumble DuplexTumble"),
                           QStringLiteral("Resolution: 300dpi *600dpi 1200dpi")}));
    // In the IPP answer no print-scaling choice matches the default, so none is starred.
    EXPECT_EQ(optionValues(readQueue(kTrayQueue, PrinterCatalogue::PaperSource::Ipp).options),
              (QStringList{QStringLiteral("sides: *one-sided two-sided-long-edge two-sided-short-edge"),
                           QStringLiteral("print-color-mode: monochrome *color"),
                           QStringLiteral("printer-resolution: 300dpi *600dpi 1200dpi"),
                           QStringLiteral("print-scaling: auto auto-fit fill fit none")}));
}

TEST(PrinterCatalogue, StoppedAndRejectingQueuesWithTheirReasons)
{
    const PrinterQueue stopped = readQueue(kStoppedQueue);
    // A stopped queue keeps its reason in stateMessage; a queue that rejects jobs is marked by
    // acceptingJobs and keeps its own message.
    EXPECT_EQ(stopped.state, QueueState::Stopped);
    EXPECT_EQ(stopped.stateMessage, QStringLiteral("Stopped for maintenance"));
    const PrinterQueue rejecting = readQueue(kRejectingQueue);
    EXPECT_FALSE(rejecting.acceptingJobs);
    EXPECT_EQ(rejecting.stateMessage, QStringLiteral("Closed for the night"));
}

TEST(PrinterCatalogue, UnknownQueueIsAnError)
{
    const PrinterCatalogue::Lookup found = PrinterCatalogue::queue(QStringLiteral("Quireline_NoSuchQueue"));
    EXPECT_FALSE(found.queue.has_value());
    // The error names the unknown queue, and an empty name finds nothing as well.
    EXPECT_TRUE(found.error.contains(QStringLiteral("Quireline_NoSuchQueue"))) << found.error.toStdString();
    EXPECT_FALSE(PrinterCatalogue::queue(QString()).queue.has_value());
}

// The server's IPP answer for the same queue: other names, hundredths of millimetres, and yet
// the same numbers and printable areas.
TEST(PrinterCatalogue, IppAnswerAgreesWithThePpdFile)
{
    const PrinterQueue ppd = readQueue(kTrayQueue);
    const PrinterQueue ipp = readQueue(kTrayQueue, PrinterCatalogue::PaperSource::Ipp);
    ASSERT_TRUE(ipp.paperError.isEmpty()) << ipp.paperError.toStdString();
    EXPECT_EQ(ipp.paper.sizes.size(), ppd.paper.sizes.size());
    // Seven fixed numbers are found in both answers. At 600 dpi the printable areas match even
    // though IPP gives sizes in hundredths of millimetres.
    for (int32_t code : {1, 5, 7, 9, 11, 20, 27}) {
        const PaperSize* fromIpp = ipp.paperSize(code);
        const PaperSize* fromPpd = ppd.paperSize(code);
        ASSERT_NE(fromIpp, nullptr) << code;
        ASSERT_NE(fromPpd, nullptr) << code;
        EXPECT_EQ(fromIpp->printableArea(600, 600), fromPpd->printableArea(600, 600)) << code;
    }
    // In the IPP answer the same number 9 is named iso_a4_210x297mm rather than A4.
    EXPECT_EQ(ipp.paperSize(9)->queueName, QStringLiteral("iso_a4_210x297mm"));
    ASSERT_NE(ipp.defaultPaperSize(), nullptr);
    EXPECT_EQ(ipp.defaultPaperSize()->code, 9);
    QStringList sources;
    for (const PaperSource& s : ipp.paper.sources)
        sources << QStringLiteral("%1 %2").arg(s.code).arg(s.queueName);
    // The IPP sources carry the PPD's numbers: 7 is auto and 2 is bottom, the Lower tray, with 256
    // for large-capacity.
    EXPECT_EQ(sources, (QStringList{QStringLiteral("7 auto"), QStringLiteral("1 top"), QStringLiteral("3 middle"),
                                    QStringLiteral("2 bottom"), QStringLiteral("4 manual"), QStringLiteral("5 envelope"),
                                    QStringLiteral("256 large-capacity")}));
    EXPECT_EQ(ipp.resolution(), std::make_pair(600, 600));
}

// The user's default: saved with lpoptions, overridden by PRINTER and LPDEST (the test program
// has a home folder of its own, see TestPrinters.cpp).
class UserDefault : public ::testing::Test {
protected:
    // Clears both variables and the saved file, so every test starts from the server's own
    // default.
    void TearDown() override
    {
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        QFile::remove(lpoptions());
    }
    static QString lpoptions() { return QDir::home().filePath(QStringLiteral(".cups/lpoptions")); }
};

TEST_F(UserDefault, SavedDefaultThenEnvironment)
{
    // An empty string is success. The saved file then holds "Default Quireline_Trays", and both
    // the default name and isDefault follow it.
    ASSERT_TRUE(PrinterCatalogue::setUserDefault(kTrayQueue).isEmpty());
    EXPECT_EQ(PrinterCatalogue::defaultQueueName(), kTrayQueue);
    QFile saved(lpoptions());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << lpoptions().toStdString();
    EXPECT_TRUE(saved.readAll().contains("Default Quireline_Trays"));
    EXPECT_TRUE(readQueue(kTrayQueue).isDefault);

    // PRINTER overrides the saved default, and LPDEST wins over PRINTER when both are set.
    setenv("PRINTER", kFailingQueue.toUtf8().constData(), 1);
    EXPECT_EQ(PrinterCatalogue::defaultQueueName(), kFailingQueue);
    setenv("LPDEST", kStoppedQueue.toUtf8().constData(), 1);
    EXPECT_EQ(PrinterCatalogue::defaultQueueName(), kStoppedQueue);
}

TEST_F(UserDefault, UnknownQueueLeavesTheDefault)
{
    ASSERT_TRUE(PrinterCatalogue::setUserDefault(kTrayQueue).isEmpty());
    // An unknown name is refused with its name in the error, and the saved tray default stays. An
    // empty name is refused too.
    const QString error = PrinterCatalogue::setUserDefault(QStringLiteral("Quireline_NoSuchQueue"));
    EXPECT_TRUE(error.contains(QStringLiteral("Quireline_NoSuchQueue"))) << error.toStdString();
    EXPECT_EQ(PrinterCatalogue::defaultQueueName(), kTrayQueue);
    EXPECT_FALSE(PrinterCatalogue::setUserDefault(QString()).isEmpty());
}

TEST(CupsPrinterAccess, AnswersForTheCurrentPaperOfAQueue)
{
    // A new access starts on the queue's defaults: size 9 (A4) and source 7.
    const auto printer = CupsPrinterAccess::forQueue(kTrayQueue);
    ASSERT_TRUE(printer->queue().has_value());
    EXPECT_EQ(printer->paperSize(), 9);
    EXPECT_EQ(printer->printableArea(), (PrintableArea{360, 480, 11281, 15647}));
    ASSERT_TRUE(printer->twipsPerPixel().has_value());
    // 1440 twips per inch divided by 600 dpi gives 2.4 twips per pixel on each axis.
    EXPECT_DOUBLE_EQ(printer->twipsPerPixel()->first, 2.4);
    EXPECT_DOUBLE_EQ(printer->twipsPerPixel()->second, 2.4);
    EXPECT_FALSE(printer->currentFont().has_value());
    ASSERT_NE(printer->currentPaperSource(), nullptr);
    EXPECT_EQ(printer->currentPaperSource()->code, 7);

    // Choosing Env10 (20) moves the printable area to that envelope's, the same values sizeSummary
    // gave.
    EXPECT_TRUE(printer->selectPaperSize(20));
    EXPECT_EQ(printer->paperSize(), 20);
    EXPECT_EQ(printer->printableArea(), (PrintableArea{360, 360, 5215, 12982}));
    EXPECT_FALSE(printer->selectPaperSize(8));  // no A3 on this printer: nothing changes
    EXPECT_EQ(printer->paperSize(), 20);
    EXPECT_TRUE(printer->selectPaperSource(2));
    EXPECT_EQ(printer->currentPaperSource()->queueName, QStringLiteral("Lower"));
    // An unknown source number is refused and the Lower tray stays chosen.
    EXPECT_FALSE(printer->selectPaperSource(99));
    EXPECT_EQ(printer->currentPaperSource()->queueName, QStringLiteral("Lower"));

    EXPECT_EQ(printer->device(), (PrinterDevice{kTrayQueue, QStringLiteral("Quireline Tray Laser PS, 1.0"),
                                                QStringLiteral("quireline-jobfiles:") + kTrayOutput}));
}

TEST(CupsPrinterAccess, DefaultQueueAndUnknownQueue)
{
    const auto byDefault = CupsPrinterAccess::forDefaultQueue();
    ASSERT_TRUE(byDefault->queue().has_value());
    EXPECT_EQ(byDefault->queue()->name, kPdfQueue);
    // The default queue is the PDF queue, printable from 0,0 over the whole A4 sheet.
    EXPECT_EQ(byDefault->printableArea(), (PrintableArea{0, 0, 11905, 16837}));

    const auto unknown = CupsPrinterAccess::forQueue(QStringLiteral("Quireline_NoSuchQueue"));
    // For an unknown queue every answer is empty, selecting a size is refused, and the device is
    // default-built.
    EXPECT_FALSE(unknown->paperSize().has_value());
    EXPECT_FALSE(unknown->printableArea().has_value());
    EXPECT_FALSE(unknown->twipsPerPixel().has_value());
    EXPECT_FALSE(unknown->selectPaperSize(9));
    EXPECT_EQ(unknown->device(), PrinterDevice());
}

TEST(PrinterDevice, DefaultQueuePieces)
{
    const PrinterDevice current{QStringLiteral("Other"), QStringLiteral("Other driver"), QStringLiteral("lpd://x")};
    // With the server reachable, the given device is ignored and the default queue's name, driver
    // and URI come back.
    EXPECT_EQ(PrinterDevice::ofDefaultQueue(current),
              (PrinterDevice{kPdfQueue, QStringLiteral("Generic CUPS-PDF Printer (w/ options)"),
                             QStringLiteral("cups-pdf:/quireline")}));
}

// Without a print server every answer is missing or an error, and nothing waits for long.
// libcups keeps its server per thread, so the test runs in a thread of its own.
TEST(NoPrintServer, NothingAnswersAndNothingHangs)
{
    std::thread([] {
        // A socket path that does not exist, so every call in this thread fails to connect.
        cupsSetServer("/nonexistent/quireline/cups.sock");
        const PrinterCatalogue::QueueNames names = PrinterCatalogue::queueNames();
        EXPECT_TRUE(names.names.isEmpty());
        EXPECT_TRUE(names.defaultName.isEmpty());
        EXPECT_TRUE(names.error.contains(QStringLiteral("cannot reach the print server"))) << names.error.toStdString();
        const auto printer = CupsPrinterAccess::forDefaultQueue();
        EXPECT_FALSE(printer->queue().has_value());
        EXPECT_FALSE(printer->paperSize().has_value());
        EXPECT_FALSE(printer->printableArea().has_value());
        EXPECT_FALSE(printer->twipsPerPixel().has_value());
        const PrinterDevice current{QStringLiteral("Current"), QStringLiteral("Driver"), QStringLiteral("Port")};
        // Without a server the given device comes back unchanged.
        EXPECT_EQ(PrinterDevice::ofDefaultQueue(current), current);
        EXPECT_FALSE(PrinterCatalogue::setUserDefault(kTrayQueue).isEmpty());
        EXPECT_FALSE(PrinterListing::all().error.isEmpty());
    }).join();
}

TEST(PrinterListing, EveryQueueWithItsPaper)
{
    const PrinterListing::Result listing = PrinterListing::all();
    ASSERT_TRUE(listing.error.isEmpty()) << listing.error.toStdString();
    const QString& text = listing.text;
    EXPECT_TRUE(text.contains(QStringLiteral("Quireline_PDF (default)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Quireline_Trays\n  Driver:     Quireline Tray Laser PS, 1.0\n")));
    // One size line: * marks the default, then the number, the display name, the queue's name in
    // brackets, the size in twips and the printable area.
    EXPECT_TRUE(text.contains(QStringLiteral("  *     9  A4 [A4]  11900 x 16840, printable 360,480 11281 x 15647\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  *     7  Automatic Selection [Auto]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("      2  Lower Tray [Lower]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Options (name: values; * the default):\n"
                                             "    Duplex: *None DuplexNoTumble DuplexTumble\n"
                                             "    Resolution: 300dpi *600dpi 1200dpi\n")))
        << text.toStdString();
    // The stopped and the rejecting queues each show their state with the reason after a dash.
    EXPECT_TRUE(text.contains(QStringLiteral("State:      stopped - Stopped for maintenance\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("State:      idle, not accepting jobs - Closed for the night\n")));
}

} // namespace
} // namespace quireline
