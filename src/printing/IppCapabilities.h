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
};

} // namespace quireline
