#pragma once
#include "printing/PrinterAccess.h"
#include "recording/MemoryPictures.h"
#include "recording/PageGeometry.h"
#include "recording/StyleList.h"
#include "window/PreviewWindowStatus.h"

#include <memory>

namespace quireline {

class clsvPreview;
class InterfaceTexts;
class ReportDefinition;

/// The values held once per thread and shared by every Preview object of that thread: the
/// document engine, the page geometry, the printer access, the window's status and the interface
/// texts with the current language.
class ComponentState {
public:
    /// This thread's state, created on first use.
    static ComponentState& current();

    ComponentState();
    ~ComponentState();
    ComponentState(const ComponentState&) = delete;
    ComponentState& operator=(const ComponentState&) = delete;

    PageGeometry geometry;
    bool wordWrap = false;
    int32_t charset = 0;
    PreviewWindowStatus window;
    PrintableArea printableArea;  ///< as last read from the printer
    MemoryPictures memoryPictures;
    /// The named styles; created with the defaults by each new document object and released
    /// when any document object is destroyed.
    std::unique_ptr<StyleList> styles;

    /// The engine, created (and reset) on first use.
    clsvPreview& engine();

    const PrinterAccess& printer() const { return *printer_; }
    /// Replaces the printer access (tests, and the printing system once it is available).
    void setPrinter(std::unique_ptr<PrinterAccess> printer);

    /// The current language and the replaceable interface texts, created on first use.
    InterfaceTexts& interfaceTexts();

    /// The report being defined and the report properties, created on first use.
    ReportDefinition& report();

    bool windowVisible() const { return window.visible; }
    bool windowVisibleOrMinimized() const { return window.visible || window.minimized; }

private:
    std::unique_ptr<PrinterAccess> printer_;
    std::unique_ptr<clsvPreview> engine_;
    std::unique_ptr<InterfaceTexts> interfaceTexts_;
    std::unique_ptr<ReportDefinition> report_;
};

} // namespace quireline
