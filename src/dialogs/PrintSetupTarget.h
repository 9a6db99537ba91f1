#pragma once
#include "printing/JobOption.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quireline {

struct PrinterQueue;

/// What the print setup dialog shows when it opens.
struct PrintSetupOptions {
    int32_t printCopies = 1;      ///< PrintCopies: the copies offered
    int32_t pageSize = 9;         ///< the document's PageSize: the paper size selected
    int32_t orientation = 1;      ///< the orientation selected: 1 portrait, 2 landscape
    int32_t currentPage = 0;      ///< the page the preview window shows, from 0
    bool showPrintToFile = true;  ///< the file controls can be used
    bool allowPrinterDialog = true; ///< another printer can be chosen
    bool rtfDocumentMode = false; ///< the pages come from a loaded RTF document
    bool textControlMode = false; ///< the pages come from a host's text control
};

/// Which pages a print takes.
enum class PageChoice { All, Current, Range };

/// A print as the print setup dialog asks for it.
struct PrintRequest {
    PageChoice pages = PageChoice::All;
    QString range;                      ///< the page list, for PageChoice::Range
    int32_t currentPage = 0;            ///< for PageChoice::Current, from 0
    std::optional<int32_t> jobPaperSize; ///< the paper size chosen; the document's when none
    int32_t jobPaperBin = -1;           ///< the paper bin chosen; -1 when each page uses its own
    std::optional<int32_t> jobCopies;   ///< the copies typed; PrintCopies when none
    JobOptions jobOptions{};            ///< the printer's own settings chosen for the job
};

/// What the print setup dialog works on: the component's document, its current printer and its
/// outputs. The façade implements it; the dialog knows nothing else of the component.
class PrintSetupTarget {
public:
    virtual ~PrintSetupTarget();

    virtual PrintSetupOptions options() const = 0;
    /// The installed printers, in the print server's order.
    virtual QStringList printerNames() const = 0;
    /// The name of the user's default printer (the entry selected when the dialog opens).
    virtual QString defaultPrinterName() const = 0;
    /// Makes the named printer the current one and reads its printable area again.
    virtual void choosePrinter(const QString& name) = 0;
    /// What the current printer offers; nullptr when there is none.
    virtual const PrinterQueue* currentQueue() const = 0;
    /// The paper source the current printer takes its paper from; none when it cannot say.
    virtual std::optional<int32_t> currentPaperBin() const = 0;
    /// The printer's own settings chosen for the last print on the current printer (none after
    /// another printer was chosen): what the printer settings dialog starts from.
    virtual JobOptions jobOptions() const = 0;
    /// Makes a paper source the current printer's own.
    virtual void setPrinterPaperBin(int32_t bin) = 0;
    /// Writes one paper bin into every record of the document.
    virtual void setEveryRecordPaperBin(int32_t bin) = 0;
    /// Writes one orientation (1 portrait, 2 landscape) into every record of the document.
    virtual void setEveryRecordOrientation(int32_t orientation) = 0;
    /// Prints on the current printer and keeps the request's printer settings for its next
    /// prints; true when the print server took the job (a failure is told to the user).
    virtual bool print(const PrintRequest& request) = 0;
    /// Writes the document to a file with an output code that keeps it; true when written (a
    /// failure is told to the user).
    virtual bool writeFile(int32_t outputCode, const QString& path) = 0;
};

} // namespace quireline
