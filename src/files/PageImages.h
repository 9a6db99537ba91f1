#pragma once
#include "files/FileProblem.h"
#include "recording/DocumentEngine.h"
#include "rendering/RenderOptions.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace quireline {

/// Pages saved as pictures: the bitmap files of the print setup dialog's "Bitmap file" kind,
/// and PNG pages at any resolution.
///
/// The files of one document are written together: either every page replaces the file of its
/// name or, when any page cannot be drawn or written, no file changes. A problem names the
/// page's own file.
class PageImages {
public:
    /// The file of page n (from 0): OutputFile without a final ".bmp" (any case), n, ".bmp".
    static QString bitmapFileName(const QString& outputFile, int32_t page);
    /// Every page as the preview draws it (screen resolution, the document's page size, the
    /// options given) into its bitmap file. An empty document writes nothing. False with the
    /// problem when the files could not be written; *written lists the files written.
    /// Pages are drawn and compressed on `threads` threads (0: one per core, at most eight;
    /// see PageFilesWriter).
    static bool WriteBitmapFiles(const DocumentEngine& engine, const QString& outputFile, const RenderOptions& options,
                                 FileProblem* problem, QStringList* written = nullptr, int threads = 0);

    /// Page `page` (from 0) at its own sheet size and `dpi` dots per inch (1 to 2400), as the PDF
    /// output draws it; null outside the document or the range, or when too large for memory.
    /// Drawn on the calling thread.
    static QImage pageImage(const DocumentEngine& engine, int32_t page, double dpi);

    /// Every page at its own sheet size, `dpi` dots per inch, as PNG files: `path` itself for
    /// a one-page document, else path's base name followed by "-1", "-2", ... False with the
    /// problem when the files could not be written; *written lists the files written. Pages
    /// are drawn and compressed on `threads` threads (0: one per core, at most eight).
    static bool writePng(const DocumentEngine& engine, const QString& path, double dpi, FileProblem* problem,
                         QStringList* written = nullptr, int threads = 0);
};

} // namespace quireline
