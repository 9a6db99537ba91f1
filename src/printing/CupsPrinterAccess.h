#pragma once
#include "printing/PrinterAccess.h"
#include "printing/PrinterDevice.h"
#include "printing/PrinterQueue.h"

#include <memory>
#include <optional>

namespace quireline {

/// The printer a document is recorded for: one print queue as it was read when this object was
/// made, with a current paper size and source (the queue's defaults until others are chosen).
/// Without a queue (no print server, no queue, an unknown name) every answer is missing, so the
/// callers keep their own defaults. Print queues have no current font: that answer is missing.
class CupsPrinterAccess : public PrinterAccess {
public:
    explicit CupsPrinterAccess(std::optional<PrinterQueue> queue, QString lookupError = QString());

    /// The user's default queue, or no queue.
    static std::unique_ptr<CupsPrinterAccess> forDefaultQueue();
    /// The named queue, or no queue when it cannot be read.
    static std::unique_ptr<CupsPrinterAccess> forQueue(const QString& name);

    const std::optional<PrinterQueue>& queue() const { return queue_; }
    /// Makes the queue's paper with this code the current paper; false, and nothing changes,
    /// when the queue has no such paper.
    bool selectPaperSize(int32_t code);
    /// The same for the paper source.
    bool selectPaperSource(int32_t code);
    const PaperSize* currentPaperSize() const;
    const PaperSource* currentPaperSource() const;
    /// Name, driver and port of the queue; empty without a queue.
    PrinterDevice device() const override;
    const PrinterQueue* printQueue() const override { return queue_ ? &*queue_ : nullptr; }
    QString lookupError() const override { return lookupError_; }

    std::optional<FontSpec> currentFont() const override;
    std::optional<int32_t> paperSize() const override;
    std::optional<PrintableArea> printableArea() const override;
    std::optional<std::pair<double, double>> twipsPerPixel() const override;

private:
    std::optional<PrinterQueue> queue_;
    QString lookupError_;
    QString paperSize_;   // queueName of the current paper
    QString paperSource_; // queueName of the current source
};

} // namespace quireline
