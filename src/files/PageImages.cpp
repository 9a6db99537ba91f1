#include "files/PageImages.h"

#include "files/FileSetWriter.h"
#include "common/BusyCursor.h"
#include "common/ProgressReporter.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <cmath>
#include <functional>

namespace quireline {

namespace {
// A page's picture: null when it cannot be drawn (too large for memory).
using DrawPage = std::function<QImage(int32_t page)>;

// Draws every page and writes it to its file, all files replacing their old ones together.
bool writePages(int32_t lastPage, const DrawPage& draw, const std::function<QString(int32_t)>& fileOf,
                const QByteArray& format, FileProblem* problem, QStringList* written)
{
    FileSetWriter files;
    QStringList names;
    ProgressReporter::Task progress(QStringLiteral("Please wait@34"), int64_t(lastPage) + 1);
    for (int32_t n = 0; n <= lastPage; ++n) {
        const QString name = fileOf(n);
        progress.setPage(int64_t(n) + 1);
        if (progress.cancelled()) {  // no page of the set is kept
            files.fail(FileProblem{name, QStringLiteral("Cancelled"), 0});
            break;
        }
        SafeFileWriter* file = files.add(name);
        if (!file)
            break;
        const QImage image = draw(n);
        if (image.isNull()) {
            files.fail(FileProblem{name, QStringLiteral("The page is too large to draw in memory"), 0});
            break;
        }
        QImageWriter writer(&file->device(), format);
        if (!writer.write(image)) {
            file->fail(writer.errorString());
            files.fail(file->problem());
            break;
        }
        if (!file->finish()) {  // closed now: a long document does not hold a file open per page
            files.fail(file->problem());
            break;
        }
        names << name;
    }
    if (names.size() != lastPage + 1 || !files.commit()) {
        if (problem)
            *problem = files.problem();
        return false;
    }
    if (written)
        *written = names;
    return true;
}
} // namespace

QString PageImages::bitmapFileName(const QString& outputFile, int32_t page)
{
    QString base = outputFile;
    if (base.right(4).compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0)
        base.chop(4);
    return base + QString::number(page) + QStringLiteral(".bmp");
}

bool PageImages::WriteBitmapFiles(const DocumentEngine& engine, const QString& outputFile, const RenderOptions& options,
                                  FileProblem* problem, QStringList* written)
{
    BusyCursor busy;
    if (written)
        written->clear();
    if (!engine.document().hasPages())
        return true;
    const double tpp = PageRenderer::screenTwipsPerPixel();
    const PageGeometry& g = engine.geometry();
    const auto draw = [&](int32_t n) {
        PageImageSurface picture(g.pageWidth, g.pageHeight, tpp, tpp);
        if (!picture.valid())
            return QImage();
        PageRenderer::drawPage(engine.document(), n, picture, options, g.pageWidth);
        return picture.image();
    };
    return writePages(engine.document().lastPage, draw, [&](int32_t n) { return bitmapFileName(outputFile, n); },
                      "bmp", problem, written);
}

bool PageImages::writePng(const DocumentEngine& engine, const QString& path, double dpi, FileProblem* problem,
                          QStringList* written)
{
    if (written)
        written->clear();
    if (!(dpi >= 1 && dpi <= 2400)) {
        if (problem)
            *problem = FileProblem{path, QStringLiteral("The resolution must lie between 1 and 2400 dpi"), 0};
        return false;
    }
    const QString given = QFileInfo(path).suffix();
    const QString stem = given.isEmpty() ? path : path.chopped(given.size() + 1);
    const QString suffix = given.isEmpty() ? QStringLiteral("png") : given;
    const int32_t lastPage = engine.document().lastPage;
    const auto draw = [&](int32_t n) { return pageImage(engine, n, dpi); };
    const auto fileOf = [&](int32_t n) {
        return lastPage == 0 ? path : QStringLiteral("%1-%2.%3").arg(stem).arg(n + 1).arg(suffix);
    };
    return writePages(lastPage, draw, fileOf, "png", problem, written);
}

QImage PageImages::pageImage(const DocumentEngine& engine, int32_t page, double dpi)
{
    if (!(dpi >= 1 && dpi <= 2400) || page < 0 || page > engine.document().lastPage)
        return QImage();
    const double tpp = 1440.0 / dpi;
    const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), page);
    PageImageSurface surface(size.width(), size.height(), tpp, tpp);
    if (!surface.valid())
        return QImage();
    const RenderOptions options;  // a clean page: no marks, no printable area
    PageRenderer::drawPage(engine.document(), page, surface, options, size.width());
    return surface.image();
}

} // namespace quireline
