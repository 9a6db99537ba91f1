// Preview members that take the pages from a laid-out text: an RTF file or text, or a host's
// text document.
#include <quireline/Preview.h>

#include "files/FileErrors.h"
#include "files/LoadProgress.h"
#include "files/rtfreader/RtfReader.h"
#include "preview/LoadFailures.h"
#include "preview/Preview_p.h"
#include "preview/TextControlSource.h"
#include "rendering/LaidOutTextPages.h"

#include <QFile>
#include <QTextEdit>
#include <new>

namespace quireline {

namespace {
constexpr int32_t kMargin = 720;
constexpr int32_t kBadFormat = 321;  // the file is not in the format expected

QRectF insideOf(const PageGeometry& g)
{
    return QRectF(g.insideLeft, g.insideTop, double(g.insideRight) - g.insideLeft, double(g.insideBottom) - g.insideTop);
}

// Reads the RTF with `read`; on success the margins are set (for a file), the text is laid out
// in the inside rectangle and the RTF document mode begins. On failure the mode ends and
// nothing else changes.
bool loadRtf(PreviewPrivate& d, Preview& preview, const QString& what, bool setMargins,
             const std::function<bool(RtfDocument&, RtfReadError*, const RtfReadOptions&)>& read)
{
    DocumentEngine& engine = d.engine();
    Document& document = engine.document();
    LoadProgress progress(document, QStringLiteral("Please wait : Reading file@35"));
    RtfReadOptions options;
    options.progress = [&progress] { progress.steps(1024); };  // every 256 KB read
    RtfDocument rtf;
    RtfReadError error;
    bool read_ = false;
    try {
        read_ = read(rtf, &error, options);
    } catch (const std::bad_alloc&) {
        LoadFailures::tellHost(QStringLiteral("Cannot load %1: memory ran out").arg(what), LoadFailures::kOutOfMemory);
    }
    if (!read_) {
        document.leaveRtfDocumentMode();
        return false;
    }
    if (setMargins) {
        PageGeometry& g = engine.geometry();
        g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = kMargin;
        preview.SetInside();
    }
    try {
        auto pages = std::make_shared<LaidOutTextPages>(std::move(rtf.text), insideOf(engine.geometry()),
                                                        [&progress](int) { progress.steps(1024); });  // every page
        document.rtfPages = std::move(pages);
    } catch (const std::bad_alloc&) {
        document.leaveRtfDocumentMode();
        LoadFailures::tellHost(QStringLiteral("Cannot lay out %1: memory ran out").arg(what),
                               LoadFailures::kOutOfMemory);
        return false;
    }
    document.rtfDocumentMode = true;
    document.lastPage = document.rtfPages->pageCount() - 1;
    document.foundRecord = -1;
    document.foundPage = -1;
    return true;
}
} // namespace

bool Preview::LoadRTFFile(const QString& InputFile)
{
    if (d->visibleOrMinimized())
        return false;
    return loadRtf(*d, *this, InputFile, true, [&](RtfDocument& rtf, RtfReadError* error, const RtfReadOptions& options) {
        QFile probe(InputFile);
        if (!probe.open(QIODevice::ReadOnly)) {
            LoadFailures::tellHost(QStringLiteral("Cannot read %1: %2").arg(InputFile, probe.errorString()),
                                   FileErrors::readErrorNumber(InputFile));
            return false;
        }
        probe.close();
        if (RtfReader::readFile(InputFile, rtf, error, options))
            return true;
        LoadFailures::tellHost(QStringLiteral("Cannot load %1: %2").arg(InputFile, error->text), kBadFormat);
        return false;
    });
}

bool Preview::LoadRTFString(const QString& RTFString)
{
    if (d->visibleOrMinimized())
        return false;
    return loadRtf(*d, *this, QStringLiteral("the RTF text"), false,
                   [&](RtfDocument& rtf, RtfReadError* error, const RtfReadOptions& options) {
                       if (RtfReader::readString(RTFString, rtf, error, options))
                           return true;
                       LoadFailures::tellHost(QStringLiteral("Cannot load the RTF text: %1").arg(error->text),
                                              kBadFormat);
                       return false;
                   });
}

void Preview::PreviewTextControl(QTextDocument& TextControl)
{
    d->component.textControl = std::make_unique<TextControlSource>(&TextControl);
    d->component.refreshTextControl();
}

void Preview::PreviewTextControl(QTextEdit& TextControl)
{
    PreviewTextControl(*TextControl.document());
}

} // namespace quireline
