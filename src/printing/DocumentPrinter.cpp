#include "printing/DocumentPrinter.h"

#include "files/PdfSurface.h"
#include "printing/PageRange.h"
#include "printing/PrinterPageRenderer.h"

#include <QDir>
#include <QTemporaryFile>
#include <memory>

namespace quireline {

struct DocumentPrinter::PageSetup {
    int32_t orientation = 1;
    int32_t paperBin = 0;
    QString media;      // the queue's name of the paper size; empty for the queue's default
    QString inputSlot;  // the queue's name of the paper bin; empty for the queue's default
    QSizeF sheet;       // twips, turned for landscape
    PrinterPageOptions options;
};

DocumentPrinter::DocumentPrinter(const Document& document, const PageGeometry& geometry, const PrinterQueue& queue,
                                 PrintSettings settings)
    : document_(document), geometry_(geometry), queue_(queue), settings_(std::move(settings))
{
}

DocumentPrinter::PageSetup DocumentPrinter::setUpPage(int32_t page, const PageSetup& before) const
{
    PageSetup setup = before;
    const std::vector<int32_t>& positions = document_.pageRecords(page);
    if (document_.flowedPages()) {
        // Flowed pages have no records: each is set up from the drawing state, or turned as
        // its own sheet is.
        const DrawingRecord& state = document_.state();
        const QSizeF own = document_.flowedPages()->pageSize(page);
        setup.orientation = own.isEmpty() ? (state.nOrientation == 2 ? 2 : 1) : (own.width() > own.height() ? 2 : 1);
        setup.paperBin = settings_.jobPaperBin >= 1 && settings_.jobPaperBin <= 14 ? settings_.jobPaperBin
                                                                                   : state.nPaperBin;
    } else if (!positions.empty()) {
        // A page is set up from its first record; a page without records keeps the set-up before it.
        const DrawingRecord& first = document_.existingStore()->at(positions.front());
        setup.orientation = first.nOrientation == 2 ? 2 : 1;
        setup.paperBin = settings_.jobPaperBin >= 1 && settings_.jobPaperBin <= 14 ? settings_.jobPaperBin
                                                                                   : first.nPaperBin;
    }
    const int32_t paperCode = settings_.jobPaperSize.value_or(settings_.pageSize);
    const PaperSize* paper = queue_.paperSize(paperCode);
    QSizeF portrait;
    PrintableArea area;
    if (paper) {
        const auto [dpiX, dpiY] = queue_.resolution();
        setup.media = paper->queueName;
        portrait = QSizeF(paper->widthTwips(), paper->heightTwips());
        area = paper->printableArea(dpiX, dpiY);
    } else if (const auto size = PageGeometry::paperDimensions(paperCode)) {
        setup.media.clear();
        portrait = QSizeF(size->first, size->second);
    } else {
        setup.media.clear();
        portrait = QSizeF(geometry_.pageWidth, geometry_.pageHeight);
    }
    // A bin the queue does not have (0 is none) changes nothing, as a printer keeps its tray when
    // asked for one it lacks: the page comes from the source before it, the queue's default
    // for the first page, and stays in that run of pages.
    if (const PaperSource* source = queue_.paperSource(setup.paperBin))
        setup.inputSlot = source->queueName;
    const bool landscape = setup.orientation == 2;
    setup.sheet = landscape ? portrait.transposed() : portrait;
    // Turned paper turns its unprintable margins with it.
    setup.options.offsetX = landscape ? area.offsetY : area.offsetX;
    setup.options.offsetY = landscape ? area.offsetX : area.offsetY;
    setup.options.printerWidth = setup.sheet.width();
    setup.options.documentWidth = geometry_.pageWidth;
    setup.options.rightToLeft = settings_.rightToLeft;
    return setup;
}

PrintOutcome DocumentPrinter::PrintAllPages()
{
    return printPages(PageRange::inDocument(QString(), document_.lastPage));
}

PrintOutcome DocumentPrinter::PrintPageRange(const QString& range)
{
    return printPages(PageRange::inDocument(range, document_.lastPage));
}

PrintOutcome DocumentPrinter::PrintPage(int32_t page)
{
    return printPages({page});
}

PrintOutcome DocumentPrinter::printPages(const std::vector<int32_t>& requested)
{
    PrintOutcome outcome;
    if (!document_.hasPages()) {
        outcome.error = QStringLiteral("The document has no pages to print");
        return outcome;
    }
    std::vector<int32_t> pages;
    for (const int32_t page : requested)
        if (page >= 0 && page <= document_.lastPage)
            pages.push_back(page);
    if (pages.empty()) {
        outcome.error = QStringLiteral("The page range selects no page of the document (pages 1 to %1)")
                            .arg(int64_t(document_.lastPage) + 1);
        return outcome;
    }

    // One PDF file per run of pages on the same paper from the same bin.
    struct Run {
        std::unique_ptr<QTemporaryFile> file;
        std::unique_ptr<PdfSurface> surface;
        PrintRun job;
    };
    std::vector<Run> runs;
    const auto [dpiX, dpiY] = queue_.resolution();
    const double penTwips = 1440.0 / (dpiY > 0 ? dpiY : 300);
    PageSetup setup;
    setup.paperBin = settings_.jobPaperBin;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (progress_ && !progress_(int32_t(i), int32_t(pages.size()))) {
            outcome.error = QStringLiteral("Printing was cancelled");
            return outcome;
        }
        setup = setUpPage(pages[i], setup);
        // No source named is the queue's default source: naming that one changes nothing.
        const auto sourceOf = [this](const QString& slot) { return slot.isEmpty() ? queue_.paper.defaultSource : slot; };
        if (runs.empty() || runs.back().job.media != setup.media
            || sourceOf(runs.back().job.inputSlot) != sourceOf(setup.inputSlot)) {
            if (!runs.empty())
                runs.back().surface->finish();
            Run run;
            run.file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quireline-print-XXXXXX.pdf"));
            if (!run.file->open()) {
                outcome.error = QStringLiteral("Cannot create a temporary file for the print job: %1")
                                    .arg(run.file->errorString());
                return outcome;
            }
            run.surface = std::make_unique<PdfSurface>(*run.file);
            run.surface->setPenTwipsPerPixel(penTwips);
            run.job = PrintRun{run.file->fileName(), setup.media, setup.inputSlot};
            runs.push_back(std::move(run));
        }
        PdfSurface& surface = *runs.back().surface;
        surface.startPage(setup.sheet);
        // The printer's coordinates start at its printable area.
        surface.setOrigin(setup.options.offsetX, setup.options.offsetY);
        PrinterPageRenderer::drawPage(document_, pages[i], surface, setup.options);
        ++outcome.sheets;
    }
    QList<PrintRun> jobs;
    for (Run& run : runs) {
        run.surface->finish();
        if (!run.file->flush()) {
            outcome.error = QStringLiteral("Cannot write the print job's file %1: %2")
                                .arg(run.file->fileName(), run.file->errorString());
            return outcome;
        }
        jobs << run.job;
    }
    PrintJobOptions options;
    options.title = settings_.title;
    options.copies = settings_.jobCopies.value_or(settings_.printCopies);
    options.printQuality = settings_.printQuality;
    options.colorMode = settings_.colorMode;
    options.queueOptions = settings_.jobOptions;
    const SubmitResult submitted = PrintJobs::submitRuns(queue_.name, jobs, options);
    outcome.jobIds = submitted.jobIds;
    outcome.error = submitted.error;
    return outcome;
}

} // namespace quireline
