/*
 * Wraps one looked-up print queue and answers the printer questions from it. The factories fetch a
 * queue from the catalogue, and the constructor starts from its default paper and source. The
 * select methods change the current ones by code, and the answers look them up again by queue
 * name. Without a queue, every answer is nullptr, nullopt or an empty device.
 */
#include "printing/CupsPrinterAccess.h"

#include "printing/PrinterCatalogue.h"

namespace quireline {

CupsPrinterAccess::CupsPrinterAccess(std::optional<PrinterQueue> queue, QString lookupError)
    : queue_(std::move(queue)), lookupError_(std::move(lookupError))
{
    if (queue_) {
        paperSize_ = queue_->paper.defaultSize;
        paperSource_ = queue_->paper.defaultSource;
    }
}

std::unique_ptr<CupsPrinterAccess> CupsPrinterAccess::forDefaultQueue()
{
    PrinterCatalogue::Lookup lookup = PrinterCatalogue::defaultQueue();
    return std::make_unique<CupsPrinterAccess>(std::move(lookup.queue), lookup.error);
}

std::unique_ptr<CupsPrinterAccess> CupsPrinterAccess::forQueue(const QString& name)
{
    PrinterCatalogue::Lookup lookup = PrinterCatalogue::queue(name);
    return std::make_unique<CupsPrinterAccess>(std::move(lookup.queue), lookup.error);
}

bool CupsPrinterAccess::selectPaperSize(int32_t code)
{
    const PaperSize* size = queue_ ? queue_->paperSize(code) : nullptr;
    if (!size)
        return false;
    // Stores the queue name, not the code; currentPaperSize finds the entry again through
    // paperSizeNamed.
    paperSize_ = size->queueName;
    return true;
}

bool CupsPrinterAccess::selectPaperSource(int32_t code)
{
    const PaperSource* source = queue_ ? queue_->paperSource(code) : nullptr;
    if (!source)
        return false;
    paperSource_ = source->queueName;
    return true;
}

const PaperSize* CupsPrinterAccess::currentPaperSize() const
{
    return queue_ ? queue_->paperSizeNamed(paperSize_) : nullptr;
}

const PaperSource* CupsPrinterAccess::currentPaperSource() const
{
    if (!queue_)
        return nullptr;
    // Matched by queue name; a current name that is not among the listed sources, the default
    // included, gives nullptr.
    for (const PaperSource& source : queue_->paper.sources)
        if (source.queueName == paperSource_)
            return &source;
    return nullptr;
}

PrinterDevice CupsPrinterAccess::device() const
{
    return queue_ ? PrinterDevice::ofQueue(*queue_) : PrinterDevice();
}

std::optional<FontSpec> CupsPrinterAccess::currentFont() const { return std::nullopt; }

std::optional<int32_t> CupsPrinterAccess::paperSize() const
{
    if (const PaperSize* size = currentPaperSize())
        return size->code;
    return std::nullopt;
}

std::optional<PrintableArea> CupsPrinterAccess::printableArea() const
{
    const PaperSize* size = currentPaperSize();
    if (!size)
        return std::nullopt;
    // queue_ is present here, because currentPaperSize returns non-null only when there is a
    // queue.
    const auto [dpiX, dpiY] = queue_->resolution();
    return size->printableArea(dpiX, dpiY);
}

std::optional<std::pair<double, double>> CupsPrinterAccess::twipsPerPixel() const
{
    if (!queue_)
        return std::nullopt;
    const auto [dpiX, dpiY] = queue_->resolution();
    // 1440 twips per inch divided by dots per inch: at 600 dpi each pixel is 2.4 twips.
    return std::pair<double, double>{1440.0 / dpiX, 1440.0 / dpiY};
}

} // namespace quireline
