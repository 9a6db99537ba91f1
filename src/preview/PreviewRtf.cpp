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
#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace quireline {

namespace {
constexpr int32_t kMargin = 720;
constexpr int32_t kBadFormat = 321;  // the file is not in the format expected

// Paper a document may ask for: from half an inch to 200 inches a side.
constexpr int32_t kSmallestPaper = 720;
constexpr int32_t kLargestPaper = 288000;
// The least a page's inside keeps of the paper, across and down, when margins come from a document.
constexpr int32_t kSmallestInside = 720;

// The paper size code whose sheet is `width` x `height` twips (portrait), or 0 for none.
int32_t paperSizeCode(int32_t width, int32_t height)
{
    constexpr int32_t kTolerance = 30;  // writers round millimetres to twips in their own ways
    for (int32_t code = prPSLetter; code <= prPSFanfoldLglGerman; ++code) {
        const auto size = PageGeometry::paperDimensions(code);
        if (size && std::abs(size->first - width) <= kTolerance && std::abs(size->second - height) <= kTolerance)
            return code;
    }
    return 0;
}

// Puts the paper (and, when asked, the margins) a document page was written for into `g`.
// Gives the orientation, or 0 when the paper is none a sheet can have (`g` keeps its own then).
int32_t applyDocumentPage(PageGeometry& g, const RtfPageGeometry& page, bool margins)
{
    int32_t orientation = 0;
    int32_t width = page.paperWidthOr();
    int32_t height = page.paperHeightOr();
    if (width >= kSmallestPaper && width <= kLargestPaper && height >= kSmallestPaper && height <= kLargestPaper) {
        // \landscape names the orientation; writers give the paper turned or not.
        const bool landscape = page.landscape || width > height;
        if (landscape != (width > height))
            std::swap(width, height);
        orientation = landscape ? prORLandscape : prORPortrait;
        g.pageSize = landscape ? paperSizeCode(height, width) : paperSizeCode(width, height);
        if (g.pageSize != 0) {
            g.applyPageSize(orientation);
        } else {
            g.pageWidth = width;
            g.pageHeight = height;
        }
    }
    if (margins) {
        const int64_t left = page.marginLeftOr(), right = page.marginRightOr();
        const int64_t top = page.marginTopOr(), bottom = page.marginBottomOr();
        if (left >= 0 && right >= 0 && left + right <= int64_t(g.pageWidth) - kSmallestInside) {
            g.marginLeft = int32_t(left);
            g.marginRight = int32_t(right);
        }
        if (top >= 0 && bottom >= 0 && top + bottom <= int64_t(g.pageHeight) - kSmallestInside) {
            g.marginTop = int32_t(top);
            g.marginBottom = int32_t(bottom);
        }
    }
    g.recomputeInside();
    return orientation;
}

// Lays the pages out on the paper (and, when asked, inside the margins) the document was
// written for. Values no paper can have leave the object's own.
void takeDocumentPage(PreviewPrivate& d, Preview& preview, const RtfPageGeometry& page, bool margins)
{
    PageGeometry& g = d.engine().geometry();
    if (const int32_t orientation = applyDocumentPage(g, page, margins); orientation != 0) {
        d.orientation = orientation;
        d.state().nOrientation = orientation;
        d.state().nPageSize = g.pageSize;
    }
    preview.SetInside();
}

QRectF insideOf(const PageGeometry& g)
{
    return QRectF(g.insideLeft, g.insideTop, double(g.insideRight) - g.insideLeft, double(g.insideBottom) - g.insideTop);
}

// Gives the sections after the first the sheets (and, when asked, the margins) of their own
// pages, on the pattern of the first section's page `first`.
void takeSectionPages(TextPageFurniture& furniture, const std::vector<RtfPageGeometry>& pages,
                      const PageGeometry& first, bool margins)
{
    for (size_t k = 1; k < furniture.sections.size() && k < pages.size(); ++k) {
        PageGeometry g = first;
        applyDocumentPage(g, pages[k], margins);
        furniture.sections[k].paper = QSizeF(g.pageWidth, g.pageHeight);
        furniture.sections[k].inside = insideOf(g);
    }
}

// Reads the RTF with `read`; on success the page is set up as RTFPageSetup asks (margins of
// 720 twips for a file by default), the text is laid out in the inside rectangle and the RTF
// document mode begins. On failure the mode ends and nothing else changes.
bool loadRtf(PreviewPrivate& d, Preview& preview, const QString& what, bool setMargins,
             const std::function<bool(RtfDocument&, RtfReadError*, const RtfReadOptions&)>& read)
{
    DocumentEngine& engine = d.engine();
    Document& document = engine.document();
    LoadProgress progress(document, QStringLiteral("Please wait : Reading file@35"));
    RtfReadOptions options;
    options.progress = [&progress] { return progress.steps(1024); };  // every 256 KB read; false on a cancel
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
    switch (d.rtfPageSetup) {
    case prRPDocument:
    case prRPDocumentPaper:
        takeDocumentPage(d, preview, rtf.page, d.rtfPageSetup == prRPDocument);
        takeSectionPages(rtf.furniture, rtf.sectionPages, engine.geometry(), d.rtfPageSetup == prRPDocument);
        break;
    case prRPObject:
        break;
    default:
        if (setMargins) {
            PageGeometry& g = engine.geometry();
            g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = kMargin;
            preview.SetInside();
        }
        break;
    }
    try {
        const PageGeometry& g = engine.geometry();
        auto pages = std::make_shared<LaidOutTextPages>(
            std::move(rtf.text), std::move(rtf.furniture), QSizeF(g.pageWidth, g.pageHeight), insideOf(g),
            [&progress](int) { progress.steps(1024); },   // every page
            [&progress] { return progress.steps(16); });  // every 64 lines, paragraphs or rows
        if (pages->stopped()) {  // the user stopped the load: nothing of it stays
            document.leaveRtfDocumentMode();
            return false;
        }
        document.rtfPages = std::move(pages);
    } catch (const std::bad_alloc&) {
        document.leaveRtfDocumentMode();
        LoadFailures::tellHost(QStringLiteral("Cannot lay out %1: memory ran out").arg(what),
                               LoadFailures::kOutOfMemory);
        return false;
    }
    document.rtfDocumentMode = true;
    document.properties.stated = {rtf.info.title, rtf.info.author, rtf.info.subject, rtf.info.keywords};
    document.lastPage = document.rtfPages->pageCount() - 1;
    document.foundRecord = -1;
    document.foundPage = -1;
    for (const QString& warning : rtf.warnings)
        LoadFailures::warnHost(QStringLiteral("%1: %2").arg(what, warning));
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
        if (!error->stopped)  // a load the user stopped is no failure to tell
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
                       if (!error->stopped)
                           LoadFailures::tellHost(QStringLiteral("Cannot load the RTF text: %1").arg(error->text),
                                                  kBadFormat);
                       return false;
                   });
}

int32_t Preview::RTFPageSetup() const { return d->rtfPageSetup; }
void Preview::setRTFPageSetup(int32_t value)
{
    if (value >= prRPComponent && value <= prRPObject)
        d->rtfPageSetup = value;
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
