/*
 * Writes a document as a PDF through SafeFileWriter. Each page is drawn with clean options at its
 * own sheet size onto a PdfSurface that carries the document's description. Progress is reported
 * page by page, and a cancel ends the write with no file.
 */
#include "files/PdfOutput.h"

#include "common/ProgressReporter.h"
#include "files/PdfDocumentDescription.h"
#include "files/PdfSurface.h"
#include "files/SafeFileWriter.h"
#include "rendering/PageFormat.h"
#include "rendering/PageRenderer.h"

namespace quireline {

bool PdfOutput::write(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    const int32_t lastPage = engine.document().lastPage;
    // The progress total is the page count: a lastPage of 4 gives 5 steps.
    ProgressReporter::Task progress(QStringLiteral("Please wait@34"), int64_t(lastPage) + 1);
    return SafeFileWriter::writeFile(path, problem, [&engine, &progress, lastPage](QIODevice& out, QString* reason) {
        PdfSurface surface(out);
        surface.setDocumentInfo(PdfDocumentDescription::of(engine.document()));
        const RenderOptions options;  // a clean page: no marks, no printable area
        for (int32_t n = 0; n <= lastPage; ++n) {
            progress.setPage(int64_t(n) + 1);
            // Checked before each page is drawn, so a cancel takes effect at the next page.
            if (progress.cancelled()) {  // the half-written file is thrown away
                *reason = QStringLiteral("Cancelled");
                return false;
            }
            const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), n);
            surface.startPage(size);
            PageRenderer::drawPage(engine.document(), n, surface, options, size.width());
        }
        // Writing errors show up only when the document is finished, and they make the whole write
        // fail with the device's reason.
        if (!surface.finish()) {
            *reason = surface.errorString();
            return false;
        }
        return true;
    });
}

} // namespace quireline
