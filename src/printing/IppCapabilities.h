#pragma once
#include "printing/PrinterQueue.h"

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

namespace quireline {

/// Reads paper sizes with their margins (media-col-database, media-supported), paper sources
/// (media-source-supported), the defaults and the resolution from what the print server says
/// about a destination: the way to learn them for a queue without a PPD file.
class IppCapabilities {
public:
    static PaperCapabilities read(http_t* http, cups_dest_t* dest, cups_dinfo_t* info);
    /// The job attributes other than paper size and source that the destination offers two or
    /// more values of (sides, print-color-mode, print-quality, printer-resolution, media-type,
    /// output-bin, print-content-optimize, print-scaling), each value as a job names it
    /// ("two-sided-long-edge", "4", "600dpi"); the default is the user's saved value, else the
    /// destination's.
    static QList<QueueOption> readOptions(http_t* http, cups_dest_t* dest, cups_dinfo_t* info);
};

} // namespace quireline
