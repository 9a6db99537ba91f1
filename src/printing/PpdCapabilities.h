#pragma once
#include "printing/PrinterQueue.h"

#include <QString>

typedef struct cups_option_s cups_option_t;

namespace quireline {

/// Reads paper sizes (PageSize with ImageableArea), paper sources (InputSlot), the resolution
/// and the other options a job can choose from a queue's PPD file. The defaults are the PPD's
/// own, changed by the given option settings (the queue's and the user's saved options), as the
/// print server would apply them.
class PpdCapabilities {
public:
    struct Result {
        PaperCapabilities paper;
        /// The options with one value to pick (PickOne, Boolean) other than the paper's
        /// (PageSize, PageRegion, InputSlot, ManualFeed), group by group; a custom value is no
        /// choice of them.
        QList<QueueOption> options;
        QString error; ///< why the file could not be read; empty on success
    };
    static Result read(const QString& ppdFile, int optionCount = 0, cups_option_t* options = nullptr);
};

/// "600dpi", "600x1200dpi" as horizontal and vertical dots per inch; 0 and 0 when unreadable.
std::pair<int, int> parseResolution(const QString& text);

} // namespace quireline
