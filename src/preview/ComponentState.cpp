/*
 * Holds one ComponentState per thread and creates its parts on first use: the engine (reset when
 * made), the report definition, and the printer access read through a printer source that all
 * threads share. Queue options chosen for a print are kept with the name of the queue they were
 * chosen for. They are dropped or withheld as soon as the current printer's queue differs.
 * printDocument runs a DocumentPrinter with progress and cancel, watches the jobs it gets and
 * shows any failure. As the engine's environment, documentStarted resets the window's page and
 * find state and rereads the printable area. showPage and drawPagePicture draw pages with the
 * window's render options.
 */
#include "preview/ComponentState.h"

#include "common/BusyCursor.h"
#include "common/ProgressReporter.h"
#include "common/UserMessages.h"
#include "printing/CupsPrinterAccess.h"
#include "printing/PrintJobWatcher.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"
#include "reports/ReportDefinition.h"
#include "texts/InterfaceTexts.h"
#include "window/PreviewWindowLauncher.h"

#include <optional>

namespace quireline {

ComponentState& ComponentState::current()
{
    // thread_local: each host thread gets its own state, made on its first call and destroyed when
    // that thread ends.
    static thread_local ComponentState state;
    return state;
}

namespace {
ComponentState::PrinterSource& printerSource()
{
    // A function-local static, so one source serves every thread. An empty queue name asks for the
    // user's default queue.
    static ComponentState::PrinterSource source = [](const QString& queueName) -> std::unique_ptr<PrinterAccess> {
        return queueName.isEmpty() ? CupsPrinterAccess::forDefaultQueue() : CupsPrinterAccess::forQueue(queueName);
    };
    return source;
}
} // namespace

ComponentState::ComponentState() = default;

ComponentState::~ComponentState() = default;

DocumentEngine& ComponentState::engine()
{
    if (!engine_) {
        engine_ = std::make_unique<DocumentEngine>(this);
        // ResetState runs only when the engine is created; later calls get the engine as it was
        // left.
        engine_->ResetState();
    }
    return *engine_;
}

InterfaceTexts& ComponentState::interfaceTexts()
{
    return InterfaceTexts::current();
}

ReportDefinition& ComponentState::report()
{
    if (!report_)
        report_ = std::make_unique<ReportDefinition>();
    return *report_;
}

const PrinterAccess& ComponentState::printer() const
{
    // printer_ is mutable so that a const caller can read the printer on first use. A source that
    // gives nothing leaves a NoPrinter, so there is always an object to return.
    if (!printer_) {
        printer_ = printerSource()(QString());
        if (!printer_)
            printer_ = std::make_unique<NoPrinter>();
    }
    return *printer_;
}

PrinterAccess& ComponentState::changeablePrinter()
{
    // Called only for its effect: it makes sure printer_ exists before it is handed out
    // changeable.
    printer();
    return *printer_;
}

namespace {
QString printerQueueName(const PrinterAccess& printer)
{
    const PrinterQueue* queue = printer.printQueue();
    return queue ? queue->name : QString();
}
} // namespace

void ComponentState::setPrinter(std::unique_ptr<PrinterAccess> printer)
{
    printer_ = printer ? std::move(printer) : std::make_unique<NoPrinter>();
    // Kept options survive only if the new printer has the queue name they were chosen for.
    // Options chosen on queue A survive refreshPrinter("A"); choosing B clears them.
    if (printerQueueName(*printer_) != keptJobOptionsQueue_) {
        keptJobOptions_.clear();
        keptJobOptionsQueue_.clear();
    }
}

void ComponentState::keepJobOptions(const JobOptions& options)
{
    keptJobOptions_ = options;
    // The queue name is taken when the options are kept. A printer without a queue stores an empty
    // name, which keptJobOptions treats as nothing kept.
    keptJobOptionsQueue_ = printerQueueName(printer());
}

JobOptions ComponentState::keptJobOptions() const
{
    // The printer may have been read afresh without setPrinter (a replaced printer source).
    if (keptJobOptionsQueue_.isEmpty() || printerQueueName(printer()) != keptJobOptionsQueue_)
        return {};
    return keptJobOptions_;
}

void ComponentState::refreshPrinter(const QString& queueName)
{
    setPrinter(printerSource()(queueName));
}

void ComponentState::setPrinterSource(PrinterSource source)
{
    printerSource() = std::move(source);
    // Only the calling thread's printer is forgotten. Other threads keep the printer they already
    // read until they refresh it.
    current().printer_.reset();
}

PrintSettings ComponentState::printSettings() const
{
    PrintSettings settings;
    settings.jobPaperBin = dialogPaperBin;
    settings.printCopies = lastOutput.copies;
    settings.printQuality = lastOutput.quality;
    settings.colorMode = lastOutput.colorMode;
    // Without an engine the page size is a fixed 9; printSettings does not create the engine.
    settings.pageSize = engine_ ? engine_->geometry().pageSize : 9;
    settings.rightToLeft = window.rightToLeft;
    settings.title = QStringLiteral("Quireline document");
    settings.jobOptions = keptJobOptions();
    return settings;
}

void ComponentState::refreshTextControl()
{
    if (textControl)
        textControl->refresh(engine());
}

PrintOutcome ComponentState::printDocument(const QString& range, PrintSettings settings)
{
    BusyCursor busy;
    PrintOutcome outcome;
    const PrinterQueue* queue = printer().printQueue();
    // Without a queue nothing is printed, and the error goes straight to the message below.
    if (!queue) {
        outcome.error = QStringLiteral("There is no printer to print on");
    } else {
        DocumentEngine& e = engine();
        DocumentPrinter printer(e.document(), e.geometry(), *queue, std::move(settings));
        ProgressReporter::Task progress(QStringLiteral("Please wait : Printing@69"));
        // Reports page done + 1 of total, and returns false once the progress task is cancelled.
        printer.setProgress([&progress](int32_t done, int32_t total) {
            progress.setTotal(total);
            progress.setPage(int64_t(done) + 1);
            return !progress.cancelled();
        });
        outcome = printer.PrintPageRange(range);
        // Whatever job ids came back are watched before the outcome is judged.
        PrintJobWatcher::instance().watch(queue->name, outcome.jobIds);
        // A failure without its own text gets a generic one. Every failure is then prefixed with
        // the queue name, e.g. "Cannot print on Office: The print server accepted no job".
        if (!outcome.ok() && outcome.error.isEmpty())
            outcome.error = QStringLiteral("The print server accepted no job");
        if (!outcome.ok())
            outcome.error = QStringLiteral("Cannot print on %1: %2").arg(queue->name, outcome.error);
    }
    // Both the missing-printer case and the failed-print case reach the user here; the outcome is
    // still returned to the caller.
    if (!outcome.ok())
        UserMessages::show(QStringLiteral("Print Preview"), outcome.error);
    return outcome;
}

std::optional<int32_t> ComponentState::printerPaperSize() const
{
    return printer().paperSize();
}

std::optional<FontSpec> ComponentState::printerFont() const
{
    return printer().currentFont();
}

void ComponentState::documentStarted()
{
    lastOutput.code = prOTDefault;
    window.quitAfterPrint = false;
    window.requestedPosition = QPoint(-1, -1);
    window.findRow = 1;
    window.currentPage = 0;  // a new document is shown and printed from its first page
    // The printable area is read again for each new document; when the printer gives none, the
    // previous one stays.
    if (const auto area = printer().printableArea())
        printableArea = *area;
    if (textControl && engine_)  // a new document shows the host's text document's pages again
        textControl->refresh(*engine_);
}

void ComponentState::stateReset()
{
    // Only the zoom is reset here; every other window setting is left as it is.
    window.zoom = -1;
}

RenderOptions ComponentState::windowRenderOptions() const
{
    RenderOptions options;
    options.rightToLeft = window.rightToLeft;
    // Without an engine there is no found record: both values are -1, and the engine is not
    // created.
    options.foundCount = engine_ ? engine_->document().foundRecord : -1;
    options.foundPage = engine_ ? engine_->document().foundPage : -1;
    options.showPrintable = window.showPrintable;
    options.printableColor = window.showPrintableColor;
    options.printableArea = printableArea;
    return options;
}

bool ComponentState::showPage(int32_t page, bool keep)
{
    BusyCursor busy;
    DocumentEngine& e = engine();
    // For an empty document this returns before drawing, so currentPage and maxPages keep their
    // old values.
    if (!e.document().hasPages())
        return false;
    const double tpp = PageRenderer::screenTwipsPerPixel();
    const PageGeometry& g = e.geometry();
    {
        // The surface exists only inside this block, so it is gone before Destructor may discard
        // the document it was drawn from.
        PageImageSurface picture(g.pageWidth, g.pageHeight, tpp, tpp);
        PageRenderer::drawPage(e.document(), page, picture, windowRenderOptions(), g.pageWidth);
        window.pagePicture = picture.image();
    }
    window.currentPage = page;
    window.maxPages = e.document().lastPage;
    // Without keep, the document is discarded right after drawing and only the drawn picture
    // remains.
    if (!keep)
        e.Destructor();
    return true;
}

// ---- The preview window -----------------------------------------------------------------

void ComponentState::startWindowServices()
{
    PreviewWindowLauncher::followLongOperations();
}

void ComponentState::resetWindowOptions()
{
    // Each field below takes its value from a freshly made PreviewWindowStatus. Fields not listed,
    // such as zoom, currentPage, visible and rightToLeft, keep their values.
    const PreviewWindowStatus defaults;
    window.showTrayIcon = defaults.showTrayIcon;
    window.showPrintButton = defaults.showPrintButton;
    window.showFindButton = defaults.showFindButton;
    window.showZoomButton = defaults.showZoomButton;
    window.showToolbar = defaults.showToolbar;
    window.showStatusBar = defaults.showStatusBar;
    window.showCustomButton = defaults.showCustomButton;
    window.showArrows = defaults.showArrows;
    window.showStatusBarIcon = defaults.showStatusBarIcon;
    window.caption = defaults.caption;
    window.modal = defaults.modal;
    window.allowMouseToZoom = defaults.allowMouseToZoom;
    window.toolbarIE4 = defaults.toolbarIE4;
    window.showPrintable = defaults.showPrintable;
    window.showPrintableColor = defaults.showPrintableColor;
    window.showPrintToFile = defaults.showPrintToFile;
    window.allowPrinterDialog = defaults.allowPrinterDialog;
}

QImage ComponentState::drawPagePicture(int32_t page, double twipsPerPixel, const QRect& part)
{
    const PageGeometry& g = engine().geometry();
    std::optional<PageImageSurface> picture;
    // An empty part draws the whole page. Otherwise only those pixels are drawn, e.g. a 100 by 100
    // rect at (0,0) gives the page's top-left corner.
    if (part.isEmpty())
        picture.emplace(g.pageWidth, g.pageHeight, twipsPerPixel, twipsPerPixel);
    else
        picture.emplace(g.pageWidth, g.pageHeight, twipsPerPixel, twipsPerPixel, part);
    // A surface that could not be made gives a null QImage, and nothing is drawn.
    if (!picture->valid())
        return QImage();
    // Pens are sized at screen resolution whatever twipsPerPixel is, so lines keep their 100 %
    // width in a zoomed or finer picture.
    picture->setPenTwipsPerPixel(PageRenderer::screenTwipsPerPixel());
    PageRenderer::drawPage(engine().document(), page, *picture, windowRenderOptions(), g.pageWidth);
    return picture->takeImage();
}

PreviewWindow* ComponentState::previewWindow() const
{
    return PreviewWindowLauncher::current();
}

} // namespace quireline
