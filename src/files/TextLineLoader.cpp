#include "files/TextLineLoader.h"

#include "recording/ComponentState.h"
#include "recording/clsvPreview.h"

namespace quireline {

namespace {
constexpr int32_t kLoaderMargin = 720;
} // namespace

TextLineLoader::TextLineLoader(clsvPreview& engine, int32_t maxLinesPerPage, FitBy fitBy)
    : engine_(engine), maxLines_(maxLinesPerPage), fitBy_(fitBy)
{
}

void TextLineLoader::start()
{
    PageGeometry& g = engine_.component().geometry;
    start_ = RecordSnapshot::take(engine_.state());
    engine_.SetInside();
    // The margins change but the inside rectangle is kept (see the class comment).
    g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = kLoaderMargin;
    engine_.state().nCurrentX = kLoaderMargin;
    engine_.state().nCurrentY = kLoaderMargin;
}

bool TextLineLoader::add(const QString& line)
{
    const int32_t n = linesOnPage_ + 1;
    const int64_t height = fitBy_ == FitBy::HeightOfA ? engine_.TextHeightPreview(QStringLiteral("A"))
                                                      : engine_.TextHeightPreview(line);
    const PageGeometry& g = engine_.component().geometry;
    if ((maxLines_ != -1 && n > maxLines_) || int64_t(engine_.state().nCurrentY) + height > g.insideBottom) {
        engine_.NewPage(0);
        ++pagesStarted_;
        engine_.state().nCurrentX = g.marginLeft;
        engine_.state().nCurrentY = g.marginTop;
        linesOnPage_ = 0;
    }
    ++linesOnPage_;
    // Left-aligned at the current position; the text recording moves the position down.
    const int32_t x0 = engine_.state().nCurrentX;
    const int32_t before = engine_.Count();
    engine_.Preview(line);
    engine_.state().nCurrentX = x0;
    return engine_.Count() > before;
}

void TextLineLoader::recover()
{
    clsPreviewLine& s = engine_.state();
    const clsPreviewLine reached = s;
    s = clsPreviewLine();
    start_.restoreInto(s);
    s.nCurrentX = reached.nCurrentX;
    s.nCurrentY = reached.nCurrentY;
    s.nPage = reached.nPage;
    s.nCount = reached.nCount;
}

} // namespace quireline
