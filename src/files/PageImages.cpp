#include "files/PageImages.h"

#include "files/SafeFileWriter.h"
#include "common/BusyCursor.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/PageRenderer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

namespace quireline {

namespace {
bool saveImage(const QImage& image, const QString& path, const QByteArray& format, QString* error)
{
    SafeFileWriter file(path);
    QImageWriter writer(&file.file(), format);
    if (!file.open() || !writer.write(image) || !file.commit()) {
        if (error)
            *error = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
        file.cancel();
        return false;
    }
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
                                  QString* error)
{
    BusyCursor busy;
    const double tpp = PageRenderer::screenTwipsPerPixel();
    const PageGeometry& g = engine.geometry();
    if (engine.document().Count() == 0)
        return true;
    bool all = true;
    auto failed = [&](const QString& why) {
        if (all && error)
            *error = why;
        all = false;
    };
    for (int32_t n = 0; n <= engine.document().lastPage; ++n) {
        PageImageSurface picture(g.pageWidth, g.pageHeight, tpp, tpp);
        if (!picture.valid()) {
            failed(QStringLiteral("page %1 is too large to draw").arg(n + 1));
            continue;
        }
        PageRenderer::drawPage(engine.document(), n, picture, options, g.pageWidth);
        const QString file = bitmapFileName(outputFile, n);
        QString why;
        if (!saveImage(picture.image(), file, "bmp", &why))
            failed(QStringLiteral("Cannot write %1: %2").arg(file, why));
    }
    return all;
}

QStringList PageImages::writePng(const DocumentEngine& engine, const QString& path, double dpi, QString* error)
{
    QStringList written;
    if (!(dpi >= 1 && dpi <= 2400)) {
        if (error)
            *error = QStringLiteral("the resolution must lie between 1 and 2400 dpi");
        return written;
    }
    const QFileInfo info(path);
    const QString stem = info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const double tpp = 1440.0 / dpi;
    const RenderOptions options;  // a clean page: no marks, no printable area
    for (int32_t n = 0; n <= engine.document().lastPage; ++n) {
        const QSizeF size = PageFormat::pageSize(engine.document(), engine.geometry(), n);
        PageImageSurface surface(size.width(), size.height(), tpp, tpp);
        if (!surface.valid()) {
            if (error)
                *error = QStringLiteral("page %1 is too large at %2 dpi").arg(n + 1).arg(dpi);
            return written;
        }
        PageRenderer::drawPage(engine.document(), n, surface, options, size.width());
        const QString file = engine.document().lastPage == 0 ? path : QStringLiteral("%1-%2.%3").arg(stem).arg(n + 1).arg(suffix);
        if (!saveImage(surface.image(), file, "png", error))
            return written;
        written << file;
    }
    return written;
}

} // namespace quireline
