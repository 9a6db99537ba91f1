#pragma once
#include "fonts/FontSpec.h"

#include <cstdint>
#include <optional>

namespace quireline {

/// What the document engine asks of the component around it: the printer's defaults for a new
/// document, and notice when a document starts or the drawing state is reset, so that the
/// settings that go with them (window position, zoom, printable area) follow. The answers of
/// this base are those of a machine without a printer.
class DocumentEnvironment {
public:
    virtual ~DocumentEnvironment() = default;
    /// The current printer's paper size code; nothing when it cannot be read.
    virtual std::optional<int32_t> printerPaperSize() const { return std::nullopt; }
    /// The current printer's font; nothing when it cannot be read.
    virtual std::optional<FontSpec> printerFont() const { return std::nullopt; }
    /// A new, empty document was started.
    virtual void documentStarted() {}
    /// The drawing state was reset to the defaults.
    virtual void stateReset() {}
};

} // namespace quireline
