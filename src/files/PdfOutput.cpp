#include "files/PdfOutput.h"

#include "files/SafeFileWriter.h"
#include "rendering/PageFormat.h"
#include "rendering/PainterSurface.h"
#include "rendering/PageRenderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace quireline {

namespace {
constexpr int kTwipsPerInch = 1440;

// One surface unit is one twip: the writer's resolution is 1440 dots per inch; line widths
// keep the screen's pixel.
class PdfSurface : public PainterSurface {
public:
    PdfSurface(QPdfWriter& writer, QSizeF page) : PainterSurface(1, 1, page.width(), page.height())
    {
        setPenTwipsPerPixel(15);  // lines as wide as on a screen page
        begin(writer);
    }
    ~PdfSurface() override { end(); }
};

QPageLayout layoutFor(QSizeF twips)
{
    const QPageSize size(QSizeF(twips.width() / kTwipsPerInch, twips.height() / kTwipsPerInch), QPageSize::Inch,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF());
}
} // namespace

bool PdfOutput::write(const DocumentEngine& engine, const QString& path, FileProblem* problem)
{
    // QPdfWriter reports no errors of its own; a failed write shows when the file is completed.
    return SafeFileWriter::writeFile(path, problem, [&engine](QIODevice& out, QString*) {
        QPdfWriter writer(&out);
        writer.setResolution(kTwipsPerInch);
        writer.setCreator(QStringLiteral("Quireline"));
        QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), 0);
        writer.setPageLayout(layoutFor(size));
        PdfSurface surface(writer, size);
        const RenderOptions options;  // a clean page: no marks, no printable area
        for (int32_t n = 0; n <= engine.document().lastPage; ++n) {
            if (n > 0) {
                size = PageFormat::pageSize(engine.document(), engine.geometry(), n);
                writer.setPageLayout(layoutFor(size));
                writer.newPage();
            }
            PageRenderer::drawPage(engine.document(), n, surface, options, size.width());
        }
        return true;
    });
}

} // namespace quireline
