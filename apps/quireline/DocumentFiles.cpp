#include "DocumentFiles.h"

#include "ExitCode.h"
#include "ToolFailure.h"

#include "files/OutputKinds.h"
#include "files/PageImages.h"
#include "files/PlainTextLayout.h"
#include "files/StructuredFile.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

using namespace quireline;

namespace {

bool quietWrites = false;

void wrote(const QString& file)
{
    if (!quietWrites)
        std::printf("wrote %s\n", qPrintable(file));
}

DocumentEngine& engine()
{
    return ComponentState::current().engine();
}

// Whether the input can be read; tells why not (the file and the system's reason).
bool readable(const QString& input)
{
    QFile probe(input);
    if (probe.open(QIODevice::ReadOnly))
        return true;
    fail(kExitInputError, QStringLiteral("cannot read %1: %2").arg(input, probe.errorString()));
    return false;
}

// Text files are recorded in a fixed-pitch font, so their columns stay aligned, with margins
// of half an inch on all four sides.
bool loadText(Preview& preview, const QString& input, const TextInputOptions& text)
{
    if (!readable(input))
        return false;
    // An empty text is no document, as an empty structured file is none.
    if (QFileInfo(input).size() == 0) {
        fail(kExitInputError, QStringLiteral("cannot read %1: it holds no text").arg(input));
        return false;
    }
    preview.KillDoc();
    preview.setFontName(QStringLiteral("Courier New"));
    preview.setFontSize(10);
    if (text.pcl) {
        preview.LoadTextFileSpecialHandler(input);
        return true;
    }
    constexpr int32_t kMargin = 720;
    preview.setPageMarginLeft(kMargin);
    preview.setPageMarginRight(kMargin);
    preview.setPageMarginTop(kMargin);
    preview.setPageMarginBottom(kMargin);
    FileProblem problem;
    if (!PlainTextLayout::load(engine(), input, {text.maxLinesPerPage, text.marker}, &problem)) {
        fail(kExitInputError, QStringLiteral("cannot read %1").arg(problem.text()));
        return false;
    }
    return true;
}
// An RTF file becomes the document's pages, on the document's own paper and margins unless
// the options name others; why it cannot, as the library tells it.
bool loadRtf(Preview& preview, const QString& input, const TextInputOptions& options)
{
    if (!readable(input))
        return false;
    preview.KillDoc();
    if (options.paperSize) {
        preview.setRTFPageSetup(prRPObject);
        preview.setPageSize(*options.paperSize);
        preview.setOrientation(options.landscape ? prORLandscape : prORPortrait);
    } else {
        preview.setRTFPageSetup(options.margins ? prRPDocumentPaper : prRPDocument);
    }
    if (options.paperSize || options.margins) {
        const int32_t margin = options.margins.value_or(720);
        preview.setPageMarginLeft(margin);
        preview.setPageMarginRight(margin);
        preview.setPageMarginTop(margin);
        preview.setPageMarginBottom(margin);
    }
    QString reason;
    QStringList warnings;
    const QMetaObject::Connection listening = QObject::connect(
        &preview, &Preview::MessageReported,
        [&](MessageKindType kind, const QString&, const QString& text, int32_t) {
            if (kind == prMKWarning)
                warnings.append(text);
            else
                reason = text;
        });
    const bool loaded = preview.LoadRTFFile(input);
    QObject::disconnect(listening);
    for (const QString& warning : warnings)
        warn(warning);
    if (!loaded)
        fail(kExitInputError, reason.isEmpty() ? QStringLiteral("cannot read %1").arg(input) : reason);
    return loaded;
}
} // namespace

bool DocumentFiles::hasPages()
{
    return engine().document().hasPages();
}

bool DocumentFiles::load(Preview& preview, const QString& input, const TextInputOptions& text)
{
    const QString kind = QFileInfo(input).suffix().toLower();
    if (kind == QLatin1String("txt"))
        return loadText(preview, input, text);
    if (kind == QLatin1String("str")) {
        if (!readable(input))
            return false;
        if (!preview.LoadStructured(input)) {
            fail(kExitInputError, QStringLiteral("cannot read %1: it holds no record of a structured file").arg(input));
            return false;
        }
        // The library keeps the whole records of a file cut short; the tool does not pass a
        // damaged document on as if it were whole.
        if (QFileInfo(input).size() % StructuredFile::kRecordSize != 0) {
            fail(kExitInputError, QStringLiteral("cannot read %1: its last record is incomplete (the file is damaged or cut short)").arg(input));
            return false;
        }
        if (preview.Count() == 0) {
            fail(kExitInputError, QStringLiteral("cannot read %1: it holds no record").arg(input));
            return false;
        }
        return true;
    }
    if (kind == QLatin1String("rtf"))
        return loadRtf(preview, input, text);
    fail(kExitInputError, QStringLiteral("%1: unknown input kind (expected .str, .txt or .rtf)").arg(input));
    return false;
}

bool DocumentFiles::sameFile(const QString& a, const QString& b)
{
    // The same file after links are followed, hard links included: the same device and inode.
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int DocumentFiles::write(const QString& output, double dpi)
{
    const QString kind = QFileInfo(output).suffix().toLower();
    FileProblem problem;
    const auto result = [&problem](bool written, const QStringList& files) {
        if (!written) {
            fail(kExitInputError, QStringLiteral("cannot write %1").arg(problem.text()));
            return int(kExitOutputError);
        }
        for (const QString& file : files)
            wrote(file);
        return 0;
    };
    const bool rtfPages = engine().document().rtfDocumentMode;
    if (rtfPages && kind != QLatin1String("txt") && kind != QLatin1String("pdf") && kind != QLatin1String("png")
        && kind != QLatin1String("bmp"))
        return fail(kExitInputError, QStringLiteral("%1: an RTF input is written as .pdf, .png, .bmp or .txt").arg(output));
    if (kind == QLatin1String("png")) {  // pages at any resolution: no output code of its own
        QStringList files;
        return result(PageImages::writePng(engine(), output, dpi, &problem, &files), files);
    }
    if (const OutputKindRow* row = OutputKinds::byExtension(kind)) {
        QStringList files;
        QStringList losses;
        const FileOutputJob job{engine(), output, ComponentState::current().windowRenderOptions(), &files, &losses};
        const bool written = row->write(job, &problem);
        // Page images name their files; every other kind writes the one file.
        const int code = result(written, row->kind == OutputKind::BitmapFilesKeeping ? files : QStringList{output});
        if (!losses.isEmpty())
            warn(StructuredFile::lossWarning(output, losses));
        return code;
    }
    fail(kExitInputError, QStringLiteral("%1: unknown output kind (expected .str, .txt, .pdf, .htm, .html, .rtf, .png or .bmp)").arg(output));
    return int(kExitUsageError);
}

bool DocumentFiles::quiet()
{
    return quietWrites;
}

void DocumentFiles::setQuiet(bool quiet)
{
    quietWrites = quiet;
}
