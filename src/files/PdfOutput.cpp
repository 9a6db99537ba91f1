#include "files/PdfOutput.h"

#include "files/PdfSurface.h"
#include "files/SafeFileWriter.h"
#include "rendering/PageFormat.h"
#include "rendering/PageRenderer.h"

namespace quireline {

bool PdfOutput::write(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    // QPdfWriter reports no errors of its own; a failed write shows when the file is completed.
    return SafeFileWriter::writeFile(path, problem, [&engine](QIODevice& out, QString*) {
        PdfSurface surface(out);
        const RenderOptions options;  // a clean page: no marks, no printable area
        for (int32_t n = 0; n <= engine.document().lastPage; ++n) {
            const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), n);
            surface.startPage(size);
            PageRenderer::drawPage(engine.document(), n, surface, options, size.width());
        }
        surface.finish();
        return true;
    });
}

} // namespace quireline
