#include "DocumentFiles.h"

#include "files/HtmlOutput.h"
#include "files/PageImages.h"
#include "files/PdfOutput.h"
#include "files/RtfOutput.h"
#include "files/StructuredFile.h"
#include "files/TextOutput.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace quireline;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "quireline: %s\n", qPrintable(message));
    return 1;
}

void wrote(const QString& file)
{
    std::printf("wrote %s\n", qPrintable(file));
}

DocumentEngine& engine()
{
    return ComponentState::current().engine();
}

// Text files are recorded in a fixed-pitch font, so their columns stay aligned.
bool loadText(Preview& preview, const QString& input, const TextInputOptions& text)
{
    QFile probe(input);
    if (!probe.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(input, probe.errorString()));
        return false;
    }
    probe.close();
    preview.KillDoc();
    preview.setFontName(QStringLiteral("Courier New"));
    preview.setFontSize(10);
    if (text.pcl) {
        preview.LoadTextFileSpecialHandler(input);
    } else if (text.marker) {
        preview.LoadTextFileCharNewPage(input, *text.marker);
    } else {
        int16_t lines = text.maxLinesPerPage;
        preview.LoadTextFile(input, lines);
    }
    return true;
}
} // namespace

bool DocumentFiles::load(Preview& preview, const QString& input, const TextInputOptions& text)
{
    const QString kind = QFileInfo(input).suffix().toLower();
    if (kind == QLatin1String("txt"))
        return loadText(preview, input, text);
    if (kind == QLatin1String("str")) {
        if (!preview.LoadStructured(input)) {
            fail(QStringLiteral("cannot read %1").arg(input));
            return false;
        }
        return true;
    }
    fail(QStringLiteral("%1: unknown input kind (expected .str or .txt)").arg(input));
    return false;
}

int DocumentFiles::write(const QString& output, double dpi)
{
    const QString kind = QFileInfo(output).suffix().toLower();
    QString error;
    if (kind == QLatin1String("str")) {
        if (!StructuredFile::writeFile(engine().document().existingStore(), output, &error, &engine().memoryPictures()))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        wrote(output);
        return 0;
    }
    if (kind == QLatin1String("txt")) {
        if (!TextOutput::writeFile(engine(), output, &error))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        wrote(output);
        return 0;
    }
    if (kind == QLatin1String("pdf")) {
        if (!PdfOutput::write(engine(), output, &error))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        wrote(output);
        return 0;
    }
    if (kind == QLatin1String("htm") || kind == QLatin1String("html")) {
        if (!HtmlOutput::WriteHtmlFile(engine(), output, &error))
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        wrote(output);
        return 0;
    }
    if (kind == QLatin1String("rtf")) {
        if (!RtfOutput::WriteRtfFile(engine(), output, &error))
            return fail(error);  // names the file
        wrote(output);
        return 0;
    }
    if (kind == QLatin1String("png")) {
        const QStringList files = PageImages::writePng(engine(), output, dpi, &error);
        for (const QString& file : files)
            wrote(file);
        if (!error.isEmpty())
            return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        return 0;
    }
    if (kind == QLatin1String("bmp")) {
        PageImages::WriteBitmapFiles(engine(), output, ComponentState::current().windowRenderOptions());
        for (int32_t n = 0; n <= engine().document().lastPage; ++n) {
            const QString file = PageImages::bitmapFileName(output, n);
            if (!QFileInfo::exists(file))
                return fail(QStringLiteral("cannot write %1").arg(file));
            wrote(file);
        }
        return 0;
    }
    return fail(QStringLiteral("%1: unknown output kind (expected .str, .txt, .pdf, .htm, .html, .rtf, .png or .bmp)").arg(output));
}
