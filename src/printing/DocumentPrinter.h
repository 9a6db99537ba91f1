#pragma once
#include "model/Document.h"
#include "model/PageGeometry.h"
#include "printing/PrintJobs.h"
#include "printing/PrinterQueue.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quireline {

/// What a print of the document asks of the printer, besides the pages' own settings.
struct PrintSettings {
    /// 1 to 14: every page comes from this paper bin; any other value: each page from the bin of
    /// its first record.
    int32_t jobPaperBin = 0;
    std::optional<int32_t> jobPaperSize;  ///< a paper size chosen for this print
    std::optional<int32_t> jobCopies;     ///< copies chosen for this print
    int32_t printCopies = 1;              ///< PrintCopies
    int32_t printQuality = prPQHigh;      ///< PrintQuality
    int32_t colorMode = prCMColor;        ///< ColorMode
    int32_t pageSize = 9;                 ///< the document's PageSize: the paper unless one was chosen
    bool rightToLeft = false;
    QString title;                        ///< the job's name on the queue
    JobOptions jobOptions{};              ///< the queue's own options chosen for this print
};

/// The result of a print: the jobs the print server accepted, or why it did not.
struct PrintOutcome {
    QList<int> jobIds;
    QString error;        ///< empty when every job was accepted
    int32_t sheets = 0;   ///< pages sent (each copy not counted)
    bool ok() const { return error.isEmpty() && !jobIds.isEmpty(); }
};

/// Prints pages of a document on a print queue. Each page is set up from its first record
/// (orientation, paper bin) and the print settings (paper size, copies, quality, colour; the
/// queue options chosen go with every job), drawn
/// in the printer's three passes with the printable offsets of its paper, and written as a page
/// of a PDF file (vector text, fonts embedded, each page at its own size). Where a page needs
/// another paper size or bin than the page before, the print is split into one more job, so
/// each page comes from its own tray; a page whose bin the queue does not have (0 for none)
/// comes from the tray before it. A page without records gives a blank sheet.
class DocumentPrinter {
public:
    /// Told before each page (done, total); returning false cancels the print before that page.
    using Progress = std::function<bool(int32_t done, int32_t total)>;

    DocumentPrinter(const Document& document, const PageGeometry& geometry, const PrinterQueue& queue,
                    PrintSettings settings);
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    /// Every page, from the first to the last.
    PrintOutcome PrintAllPages();
    /// The pages of a range text such as "1,3,5-12" (see PageRange), in the order listed. A
    /// blank range prints every page.
    PrintOutcome PrintPageRange(const QString& range);
    /// One page (from 0).
    PrintOutcome PrintPage(int32_t page);
    /// Pages (from 0) in this order; pages outside the document are left out.
    PrintOutcome printPages(const std::vector<int32_t>& pages);

private:
    struct PageSetup;
    PageSetup setUpPage(int32_t page, const PageSetup& before) const;

    const Document& document_;
    const PageGeometry& geometry_;
    const PrinterQueue& queue_;
    PrintSettings settings_;
    Progress progress_;
};

} // namespace quireline
