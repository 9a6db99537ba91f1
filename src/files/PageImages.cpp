/*
 * Saves a document's pages as picture files, or draws one page as a picture. The bitmap and PNG
 * writers each build a drawing function and a file-name function and hand them to PageFilesWriter.
 * They also give it the byte size of one page's picture, which caps how many threads draw at once.
 * drawCleanPage serves both the PNG writer and pageImage: it moves the caller's picture into the
 * surface so its memory can be reused, then takes the drawn picture back.
 */
#include "files/PageImages.h"

#include "common/BusyCursor.h"
#include "files/PageFilesWriter.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <QFileInfo>

namespace quireline {

namespace {
// Draws a page as it is on paper (no marks, no printable area) into `picture`, reused when it
// has the page's size; false when the page is too large to draw in memory.
bool drawCleanPage(const DocumentEngine& engine, int32_t page, double twipsPerPixel, QImage& picture,
                   QStringList* missingPictures)
{
    // Each page is measured on its own, so pages of different sheet sizes get pictures of
    // different sizes.
    const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), page);
    PageImageSurface surface(size.width(), size.height(), twipsPerPixel, twipsPerPixel, std::move(picture));
    // An invalid surface means the page is too large to draw in memory.
    if (!surface.valid())
        return false;
    const RenderOptions options;
    PageRenderer::drawPage(engine.document(), page, surface, options, size.width(), missingPictures);
    // Hands the picture back so the next page drawn into it can reuse its memory.
    picture = surface.takeImage();
    return true;
}

int64_t pictureBytes(QSize size)
{
    // At 4 bytes a pixel, a 1000 x 1400 picture takes 5,600,000 bytes.
    return int64_t(size.width()) * size.height() * 4;  // QImage::Format_RGB32
}
} // namespace

QString PageImages::bitmapFileName(const QString& outputFile, int32_t page)
{
    QString base = outputFile;
    // "Out.BMP" for page 3 gives "Out3.bmp", while "out.txt" gives "out.txt3.bmp".
    if (base.right(4).compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0)
        base.chop(4);
    return base + QString::number(page) + QStringLiteral(".bmp");
}

bool PageImages::WriteBitmapFiles(const DocumentEngine& engine, const QString& outputFile, const RenderOptions& options,
                                  FileProblem* problem, QStringList* written, int threads)
{
    BusyCursor busy;
    if (written)
        written->clear();
    // With no pages, nothing is written and *written stays empty.
    if (!engine.document().hasPages())
        return true;
    const double tpp = PageRenderer::screenTwipsPerPixel();
    const PageGeometry& g = engine.geometry();
    // Every page is drawn at the geometry's one page size with the caller's options, and this may
    // run on several threads at once.
    const auto draw = [&](int32_t n, QImage& picture, QStringList* missingPictures) {
        PageImageSurface surface(g.pageWidth, g.pageHeight, tpp, tpp, std::move(picture));
        if (!surface.valid())
            return false;
        PageRenderer::drawPage(engine.document(), n, surface, options, g.pageWidth, missingPictures);
        picture = surface.takeImage();
        return true;
    };
    PageFilesWriter pages(engine.document(), draw, [&](int32_t n) { return bitmapFileName(outputFile, n); }, "bmp");
    pages.setThreads(threads);
    // All pages share one size here, so this byte count holds for every worker's picture.
    pages.setPictureBytes(pictureBytes(PageImageSurface::pictureSize(g.pageWidth, g.pageHeight, tpp, tpp)));
    return pages.write(problem, written);
}

bool PageImages::writePng(const DocumentEngine& engine, const QString& path, double dpi, FileProblem* problem,
                          QStringList* written, int threads)
{
    if (written)
        written->clear();
    // Written as a negated range test so that NaN also fails.
    if (!(dpi >= 1 && dpi <= 2400)) {
        if (problem)
            *problem = FileProblem{path, QStringLiteral("The resolution must lie between 1 and 2400 dpi"), 0};
        return false;
    }
    const QString given = QFileInfo(path).suffix();
    // "scan.png" gives stem "scan" and suffix "png"; "scan" gives stem "scan" and the default
    // suffix "png".
    const QString stem = given.isEmpty() ? path : path.chopped(given.size() + 1);
    const QString suffix = given.isEmpty() ? QStringLiteral("png") : given;
    const int32_t lastPage = engine.document().lastPage;
    const auto draw = [&](int32_t n, QImage& picture, QStringList* missingPictures) {
        // There are 1440 twips to an inch, so at 300 dpi each pixel covers 4.8 twips.
        return drawCleanPage(engine, n, 1440.0 / dpi, picture, missingPictures);
    };
    const auto fileOf = [&](int32_t n) {
        // For a document of several pages, page 0 of "scan.png" goes to "scan-1.png". The format
        // is PNG whatever the suffix.
        return lastPage == 0 ? path : QStringLiteral("%1-%2.%3").arg(stem).arg(n + 1).arg(suffix);
    };
    PageFilesWriter pages(engine.document(), draw, fileOf, "png");
    pages.setThreads(threads);
    const QSizeF first = PageFormat::pageSize(engine.document(), engine.geometry(), 0);
    // The memory limit is judged from page 0's size alone.
    pages.setPictureBytes(pictureBytes(PageImageSurface::pictureSize(first.width(), first.height(), 1440.0 / dpi, 1440.0 / dpi)));
    return pages.write(problem, written);
}

QImage PageImages::pageImage(const DocumentEngine& engine, int32_t page, double dpi)
{
    // The negated range test also rejects NaN.
    if (!(dpi >= 1 && dpi <= 2400) || page < 0 || page > engine.document().lastPage)
        return QImage();
    QImage picture;
    // No list is passed, so pictures that cannot be read are not reported.
    if (!drawCleanPage(engine, page, 1440.0 / dpi, picture, nullptr))
        return QImage();
    return picture;
}

} // namespace quireline
