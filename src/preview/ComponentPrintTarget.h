#pragma once
#include "dialogs/PrintSetupTarget.h"
#include "printing/DocumentPrinter.h"

#include <functional>

namespace quireline {

class ComponentState;

/// The print setup dialog's view of the component: the thread's document, current printer,
/// print settings and file outputs.
class ComponentPrintTarget : public PrintSetupTarget {
public:
    /// Writes the document as a file of an output code (the dialog's print to a file); true
    /// when it was written.
    using FileWriter = std::function<bool(int32_t outputCode, const QString& path)>;

    /// `options`: what the dialog shows when it opens (the façade's settings and the window's);
    /// `writer`: how a file is written (none: the dialog's files are not written).
    ComponentPrintTarget(ComponentState& component, PrintSetupOptions options, FileWriter writer = {});

    PrintSetupOptions options() const override { return options_; }
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    void choosePrinter(const QString& name) override;
    const PrinterQueue* currentQueue() const override;
    std::optional<int32_t> currentPaperBin() const override;
    JobOptions jobOptions() const override;
    void setPrinterPaperBin(int32_t bin) override;
    void setEveryRecordPaperBin(int32_t bin) override;
    void setEveryRecordOrientation(int32_t orientation) override;
    bool print(const PrintRequest& request) override;
    bool writeFile(int32_t outputCode, const QString& path) override;

    /// The options the component gives the dialog now: its print settings, the window's page,
    /// and the orientation of the document's first record (portrait in the RTF document mode).
    static PrintSetupOptions currentOptions(ComponentState& component);

    /// What the last print through this target gave: the jobs, or why there were none.
    const PrintOutcome& lastPrint() const { return lastPrint_; }

private:
    ComponentState& component_;
    PrintSetupOptions options_;
    PrintOutcome lastPrint_;
    FileWriter writer_;
};

} // namespace quireline
