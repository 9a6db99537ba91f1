#pragma once
#include "model/PrintableArea.h"
#include "printing/DocumentPrinter.h"
#include "printing/PrinterAccess.h"
#include "recording/DocumentEngine.h"
#include "recording/DocumentEnvironment.h"
#include "rendering/RenderOptions.h"
#include "preview/OutputRequest.h"
#include "preview/TextControlSource.h"
#include "window/PreviewWindowStatus.h"

#include <functional>
#include <QRect>
#include <memory>

namespace quireline {

class InterfaceTexts;
class Preview;
class PreviewWindow;
class ReportDefinition;

/// The context of the Preview objects of one host thread, held once per thread and handed to
/// what works on it (the outputs, the print setup dialog's target): the document engine, the
/// printer access, the last output, the window's status and the report being defined. It is
/// the engine's environment: it answers for the printer and resets the window's settings that
/// go with a new document. It knows nothing of how a document is sent out (DocumentOutput).
class ComponentState : public DocumentEnvironment {
public:
    /// This thread's state, created on first use.
    static ComponentState& current();

    ComponentState();
    ~ComponentState() override;
    ComponentState(const ComponentState&) = delete;
    ComponentState& operator=(const ComponentState&) = delete;

    int32_t charset = 0;
    OutputRequest lastOutput;     ///< the output the last ended document went to
    int32_t dialogPaperBin = 0;   ///< the paper bin picked for one print in the print dialog; 0 for none
    PreviewWindowStatus window;
    /// The object through which the window raises its events: the first one that ended a
    /// document into it; forgotten when it is destroyed.
    Preview* eventHost = nullptr;
    PrintableArea printableArea;  ///< as last read from the printer

    /// The engine, created (and reset) on first use.
    DocumentEngine& engine();

    /// The current printer, read when first asked for.
    const PrinterAccess& printer() const;
    /// The current printer, to change its paper source.
    PrinterAccess& changeablePrinter();
    /// Replaces the current printer (tests, a printer chosen by name).
    void setPrinter(std::unique_ptr<PrinterAccess> printer);
    /// Reads the current printer again: the named queue, or the user's default one.
    void refreshPrinter(const QString& queueName = QString());
    /// How printers are read: the print server's queues unless replaced (tests use a machine
    /// without printers). Replacing it forgets the current printer.
    using PrinterSource = std::function<std::unique_ptr<PrinterAccess>(const QString& queueName)>;
    static void setPrinterSource(PrinterSource source);

    /// Keeps queue options chosen for a print (the printer settings dialog's choices) for the
    /// next prints on the current printer; choosing another printer forgets them. They go with
    /// the print jobs only: the user's saved printer settings stay as they are.
    void keepJobOptions(const JobOptions& options);
    /// The queue options kept for the current printer; none after the printer changed.
    JobOptions keptJobOptions() const;

    /// Prints the document on the current printer: every page, or the pages of a range text.
    /// A failure is told to the user (and to the host through the message channel).
    PrintOutcome printDocument(const QString& range, PrintSettings settings);
    /// The print settings the last output, the kept queue options and the document give.
    PrintSettings printSettings() const;

    /// The current language and the replaceable interface texts of this thread.
    InterfaceTexts& interfaceTexts();

    /// The host's text document of the text-control mode; nullptr until a host names one.
    std::unique_ptr<TextControlSource> textControl;
    /// Brings the text-control pages up to date with the host's document (nothing outside
    /// the text-control mode).
    void refreshTextControl();

    /// The report being defined and the report properties, created on first use.
    ReportDefinition& report();

    bool windowVisible() const { return window.visible; }
    bool windowVisibleOrMinimized() const { return window.visible || window.minimized; }

    /// How the window draws pages: its settings, the marked record, the printable area.
    RenderOptions windowRenderOptions() const;
    /// Draws page `page` for the window at screen resolution; discards the document afterwards
    /// unless `keep`. Returns false, drawing nothing, for an empty document.
    bool showPage(int32_t page, bool keep);

    // ---- The preview window ---------------------------------------------------------------
    /// The preview window while it exists.
    PreviewWindow* previewWindow() const;
    /// A page as the window shows it: drawn at `twipsPerPixel` twips per device pixel, with the
    /// window's render options, lines as wide as at 100 %; only the pixels `part` of the picture
    /// when `part` is not empty.
    QImage drawPagePicture(int32_t page, double twipsPerPixel, const QRect& part = QRect());
    /// The window options a new Preview object starts with.
    void resetWindowOptions();
    /// With a QApplication: long operations of this thread show the wait window.
    static void startWindowServices();

    // DocumentEnvironment
    std::optional<int32_t> printerPaperSize() const override;
    std::optional<FontSpec> printerFont() const override;
    void documentStarted() override;
    void stateReset() override;

private:
    mutable std::unique_ptr<PrinterAccess> printer_;
    JobOptions keptJobOptions_;
    QString keptJobOptionsQueue_;  // the queue they were chosen for
    std::unique_ptr<DocumentEngine> engine_;
    std::unique_ptr<ReportDefinition> report_;
};

} // namespace quireline
