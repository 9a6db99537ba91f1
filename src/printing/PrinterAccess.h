#pragma once
#include "fonts/FontSpec.h"
#include "model/PrintableArea.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quireline {

struct PrinterDevice;
struct PrinterQueue;

/// What document recording asks of the current printer. Every answer may be missing (no
/// printer, or one that cannot be asked); the callers then keep their defaults.
class PrinterAccess {
public:
    virtual ~PrinterAccess();
    /// The printer's current font: name and size.
    virtual std::optional<FontSpec> currentFont() const = 0;
    /// The paper size code (PageSizeType numbering).
    virtual std::optional<int32_t> paperSize() const = 0;
    virtual std::optional<PrintableArea> printableArea() const = 0;
    /// Twips per device pixel, X and Y.
    virtual std::optional<std::pair<double, double>> twipsPerPixel() const = 0;
    /// The print queue documents go to; nullptr when there is none.
    virtual const PrinterQueue* printQueue() const { return nullptr; }
    /// Why there is no print queue (no such queue, a print server that did not answer); empty
    /// when there is one or nobody asked.
    virtual QString lookupError() const { return QString(); }
    /// Name, driver and port of the printer; empty pieces when there is none.
    virtual PrinterDevice device() const;
};

/// The answer of a machine without printers: nothing can be read.
class NoPrinter : public PrinterAccess {
public:
    std::optional<FontSpec> currentFont() const override { return std::nullopt; }
    std::optional<int32_t> paperSize() const override { return std::nullopt; }
    std::optional<PrintableArea> printableArea() const override { return std::nullopt; }
    std::optional<std::pair<double, double>> twipsPerPixel() const override { return std::nullopt; }
};

} // namespace quireline
