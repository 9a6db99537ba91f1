/*
 * Lays lines of text down the page through the engine's text recording, starting a page by line
 * count or at the inside bottom. start must come first: it snapshots the drawing state into
 * start_, fixes the inside rectangle from the margins in force, then sets the loader's margins and
 * position. add and newPage then share linesOnPage_ and the engine's current position. recover
 * restores the start snapshot but keeps the position, page and count reached.
 */
#include "files/TextLineLoader.h"

#include "recording/DocumentEngine.h"

namespace quireline {

namespace {
// Twips, used both for all four margins and for the starting position.
constexpr int32_t kLoaderMargin = 720;
} // namespace

TextLineLoader::TextLineLoader(DocumentEngine& engine, int32_t maxLinesPerPage, FitBy fitBy)
    : engine_(engine), maxLines_(maxLinesPerPage), fitBy_(fitBy)
{
}

void TextLineLoader::start()
{
    PageGeometry& g = engine_.geometry();
    // Taken before anything changes, so that recover can bring back the drawing state as the host
    // left it.
    start_ = RecordSnapshot::take(engine_.state());
    // Must come before the margins change: the inside bottom that add tests against comes from the
    // margins in force here.
    engine_.SetInside();
    // The margins change but the inside rectangle is kept (see the class comment).
    g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = kLoaderMargin;
    engine_.state().nCurrentX = kLoaderMargin;
    engine_.state().nCurrentY = kLoaderMargin;
}

bool TextLineLoader::add(const QString& line)
{
    const int32_t n = linesOnPage_ + 1;
    const int64_t height = fitBy_ == FitBy::HeightOfA ? engine_.textHeight(QStringLiteral("A"))
                                                      : engine_.textHeight(line);
    const PageGeometry& g = engine_.geometry();
    // n is the number this line would take on the page: with maxLines_ 3, the fourth line (n 4)
    // starts a page first. A line also starts one when the current Y plus the height (of "A" for
    // every line, or of this line) passes insideBottom.
    if ((maxLines_ != -1 && n > maxLines_) || int64_t(engine_.state().nCurrentY) + height > g.insideBottom)
        newPage();
    ++linesOnPage_;
    // Left-aligned at the current position; the text recording moves the position down.
    const int32_t x0 = engine_.state().nCurrentX;
    // Comparing the record count before and after tells whether the store accepted the line.
    const int32_t before = engine_.document().Count();
    engine_.recordText(line);
    // Only X is put back, so the next line starts at the same left edge while Y keeps the step
    // down.
    engine_.state().nCurrentX = x0;
    return engine_.document().Count() > before;
}

void TextLineLoader::newPage()
{
    const PageGeometry& g = engine_.geometry();
    engine_.NewPage(0);
    ++pagesStarted_;
    // The loader's margins as start set them (720), not the inside rectangle's corner.
    engine_.state().nCurrentX = g.marginLeft;
    engine_.state().nCurrentY = g.marginTop;
    linesOnPage_ = 0;
}

void TextLineLoader::recover()
{
    DrawingRecord& s = engine_.state();
    // A copy of the state reached, taken before the reset, so its position, page and count can be
    // carried over.
    const DrawingRecord reached = s;
    s = DrawingRecord();
    start_.restoreInto(s);
    s.nCurrentX = reached.nCurrentX;
    s.nCurrentY = reached.nCurrentY;
    s.nPage = reached.nPage;
    s.nCount = reached.nCount;
}

} // namespace quireline
