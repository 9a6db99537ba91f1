#include "files/PageImages.h"

#include "files/SafeFileWriter.h"
#include "recording/BusyCursor.h"
#include "recording/ComponentState.h"
#include "rendering/PageFormat.h"
#include "rendering/PageImageSurface.h"
#include "rendering/ScreenRenderer.h"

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

void PageImages::WriteBitmapFiles(clsvPreview& engine, const QString& outputFile, bool keep)
{
    BusyCursor busy;
    ComponentState& c = ComponentState::current();
    const int32_t lastPage = engine.lastPage;
    const int32_t shown = c.window.currentPage;
    for (int32_t n = 0; n <= lastPage; ++n) {
        if (ScreenRenderer::Screen_Collection(engine, true, n, false))
            saveImage(c.window.pagePicture, bitmapFileName(outputFile, n), "bmp", nullptr);
    }
    ScreenRenderer::Screen_Collection(engine, true, shown, false);
    c.window.maxPages = lastPage;
    if (!keep)
        engine.Destructor();
}

QStringList PageImages::writePng(const clsvPreview& engine, const QString& path, double dpi, QString* error)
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
    for (int32_t n = 0; n <= engine.lastPage; ++n) {
        const QSizeF size = PageFormat::pageSize(engine, n);
        PageImageSurface surface(size.width(), size.height(), tpp, tpp);
        if (!surface.valid()) {
            if (error)
                *error = QStringLiteral("page %1 is too large at %2 dpi").arg(n + 1).arg(dpi);
            return written;
        }
        ScreenRenderer::drawPage(engine, n, surface, options, size.width());
        const QString file = engine.lastPage == 0 ? path : QStringLiteral("%1-%2.%3").arg(stem).arg(n + 1).arg(suffix);
        if (!saveImage(surface.image(), file, "png", error))
            return written;
        written << file;
    }
    return written;
}

} // namespace quireline
