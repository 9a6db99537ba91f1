#pragma once
#include "recording/DocumentEngine.h"
#include "rendering/RenderOptions.h"

#include <QString>
#include <QStringList>

namespace quireline {

/// Pages saved as pictures: the bitmap files of the print setup dialog's "Bitmap file" kind,
/// and PNG pages at any resolution.
class PageImages {
public:
    /// The file of page n (from 0): OutputFile without a final ".bmp" (any case), n, ".bmp".
    static QString bitmapFileName(const QString& outputFile, int32_t page);
    /// Every page as the preview draws it (screen resolution, the document's page size, the
    /// options given) into its bitmap file, written safely; a page that cannot be drawn or saved
    /// is skipped. False when one was, with *error telling the first failure.
    static bool WriteBitmapFiles(const DocumentEngine& engine, const QString& outputFile, const RenderOptions& options,
                                 QString* error = nullptr);

    /// Every page at its own sheet size, `dpi` dots per inch, as PNG files: `path` itself for
    /// a one-page document, else path's base name followed by "-1", "-2", ... Returns the files
    /// written; *error tells why one could not be.
    static QStringList writePng(const DocumentEngine& engine, const QString& path, double dpi, QString* error);
};

} // namespace quireline
