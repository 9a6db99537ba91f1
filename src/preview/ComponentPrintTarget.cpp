/*
 * Lets the print setup dialog act on the component: each call goes to the thread's ComponentState,
 * its printer access or its document engine. The options given at construction are what the dialog
 * shows, and print takes its copy count from them. The request supplies the paper size, job
 * copies, bin, queue options and pages. print keeps the chosen bin and queue options on the
 * component for later prints and keeps the outcome for lastPrint. writeFile goes only through the
 * writer given at construction.
 */
#include "preview/ComponentPrintTarget.h"

#include "preview/ComponentState.h"
#include "printing/CupsPrinterAccess.h"
#include "printing/PrinterCatalogue.h"
#include "printing/PrinterDevice.h"

#include <quireline/Preview.h>

namespace quireline {

ComponentPrintTarget::ComponentPrintTarget(ComponentState& component, PrintSetupOptions options, FileWriter writer)
    : component_(component), options_(std::move(options)), writer_(std::move(writer))
{
}

PrintSetupOptions ComponentPrintTarget::currentOptions(ComponentState& component)
{
    PrintSetupOptions options;
    DocumentEngine& engine = component.engine();
    // PrintCopies as the host has it now: it may change while the window shows the document.
    options.printCopies = component.eventHost ? component.eventHost->PrintCopies() : component.lastOutput.copies;
    options.pageSize = engine.geometry().pageSize;
    options.currentPage = component.window.currentPage;
    options.showPrintToFile = component.window.showPrintToFile;
    options.allowPrinterDialog = component.window.allowPrinterDialog;
    options.rtfDocumentMode = engine.document().rtfDocumentMode;
    // A host's text document has no records: neither a structured file nor bitmaps of them.
    options.textControlMode = !options.rtfDocumentMode && engine.document().textControlPages != nullptr;
    const Document::RecordStore* store = engine.document().existingStore();
    if (!options.rtfDocumentMode && store && store->Count() > 0)
        options.orientation = store->at(1).nOrientation == 2 ? 2 : 1;
    return options;
}

QStringList ComponentPrintTarget::printerNames() const
{
    return PrinterCatalogue::queueNames().names;
}

QString ComponentPrintTarget::defaultPrinterName() const
{
    return PrinterDevice::ofDefaultQueue(component_.printer().device()).deviceName;
}

void ComponentPrintTarget::choosePrinter(const QString& name)
{
    component_.refreshPrinter(name);
    // When the newly read printer gives no printable area, the component keeps the one it had.
    if (const auto area = component_.printer().printableArea())
        component_.printableArea = *area;
}

const PrinterQueue* ComponentPrintTarget::currentQueue() const
{
    return component_.printer().printQueue();
}

std::optional<int32_t> ComponentPrintTarget::currentPaperBin() const
{
    // A print-server printer answers with its currently selected paper source. Any other printer
    // access falls back to its queue's default source. No source means no bin.
    if (const auto* cups = dynamic_cast<const CupsPrinterAccess*>(&component_.printer())) {
        if (const PaperSource* source = cups->currentPaperSource())
            return source->code;
    } else if (const PrinterQueue* queue = currentQueue()) {
        if (const PaperSource* source = queue->defaultPaperSource())
            return source->code;
    }
    return std::nullopt;
}

JobOptions ComponentPrintTarget::jobOptions() const
{
    return component_.keptJobOptions();
}

void ComponentPrintTarget::setPrinterPaperBin(int32_t bin)
{
    // Only a print-server printer can change its paper source; with any other access this does
    // nothing.
    if (auto* cups = dynamic_cast<CupsPrinterAccess*>(&component_.changeablePrinter()))
        cups->selectPaperSource(bin);
}

void ComponentPrintTarget::setEveryRecordPaperBin(int32_t bin)
{
    // The bin goes to the document alone; the printer's own selection is left as it is, unlike
    // setPrinterPaperBin.
    component_.engine().document().RecalculateOutput(bin);
}

void ComponentPrintTarget::setEveryRecordOrientation(int32_t orientation)
{
    component_.engine().document().RecalculateLayout(orientation);
}

bool ComponentPrintTarget::print(const PrintRequest& request)
{
    PrintSettings settings = component_.printSettings();
    // Copies come from the options the dialog opened with, not from the request; the job fields
    // that follow come from the request.
    settings.printCopies = options_.printCopies;
    settings.jobPaperSize = request.jobPaperSize;
    settings.jobCopies = request.jobCopies;
    settings.jobPaperBin = request.jobPaperBin;
    settings.jobOptions = request.jobOptions;
    // Stored on the component so that printSettings for later prints starts from this bin, and so
    // the queue options stay kept for the current printer.
    component_.dialogPaperBin = request.jobPaperBin;
    component_.keepJobOptions(request.jobOptions);
    QString range;
    switch (request.pages) {
    case PageChoice::All: break;
    // currentPage counts from 0 while a range counts from 1, so page index 0 becomes "1". The
    // widening keeps INT32_MAX + 1 from overflowing. All leaves the range empty.
    case PageChoice::Current: range = QString::number(int64_t(request.currentPage) + 1); break;
    case PageChoice::Range: range = request.range; break;
    }
    // Overwritten on every print, whether it succeeded or not.
    lastPrint_ = component_.printDocument(range, settings);
    return lastPrint_.ok();
}

bool ComponentPrintTarget::writeFile(int32_t outputCode, const QString& path)
{
    // Without a writer no file is written and false is returned.
    return writer_ && writer_(outputCode, path);
}

} // namespace quireline
