/*
 * Cuts a document into pages and draws them, working on the bands of a TextFlowLayout: runs of
 * lines between which a page may break, held in order of their first character. setWidth,
 * setWidthChanges and relayout install that layout when needed, lay the document out again, reset
 * end_ and empty the page-start table. paginate then fills pageStarts_ by asking a cut function
 * for each next page's first character, usually formatPage, which takes bands while they fit and
 * lets keptBreak move the break. Every position query maps a character to its band by a binary
 * search on band positions (bandAt), so it relies on the bands being sorted by position. Drawing
 * shifts the painter so the first band's top lands at the given corner, and clips to the bands'
 * span.
 */
#include "rendering/TextDocumentPages.h"

#include "rendering/TextFlowLayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quireline {

namespace {
// Glyph advances are fractions of a twip: a line that overshoots its width by less fits.
constexpr double kWidthTolerance = 4;
// Upper end of the range setWidth clamps the width into.
constexpr double kMaxWidth = 1 << 22;
} // namespace

TextDocumentPages::TextDocumentPages(QTextDocument& document, double width, std::function<bool()> keepGoing)
    : document_(document), keepGoing_(std::move(keepGoing))
{
    // setWidth also lays the document out, so a new object is ready to paginate.
    setWidth(width);
}

TextDocumentPages::~TextDocumentPages() = default;

void TextDocumentPages::setWidth(double width)
{
    // A non-finite width gives 1; otherwise the width is clamped to [1, kMaxWidth], so 0 gives 1
    // and 1e9 gives 4194304.
    width_ = std::isfinite(width) ? std::clamp(width, 1.0, kMaxWidth) : 1.0;
    relayout();
}

void TextDocumentPages::relayout()
{
    // layout_ is a QPointer and turns null once the document deletes its layout; a document that
    // was given another layout also gets a fresh one.
    if (!layout_ || document_.documentLayout() != layout_) {
        layout_ = new TextFlowLayout(&document_);
        document_.setDocumentLayout(layout_);  // the document owns it
    }
    // The hook and the width changes are handed over before layOut, which reads both.
    layout_->setKeepGoing(keepGoing_);
    layout_->setWidthChanges(widthChanges_);
    layout_->layOut(width_, kWidthTolerance);
    // characterCount() counts the document's final paragraph separator, so this is the plain
    // text's length, and never below 0.
    end_ = std::max(0, document_.characterCount() - 1);
    // Old page starts would point into the previous layout.
    pageStarts_.clear();
}

void TextDocumentPages::setWidthChanges(std::vector<TextFlowLayout::WidthChange> changes)
{
    // Equal changes keep the current layout and page table instead of laying everything out again.
    if (changes == widthChanges_)
        return;
    widthChanges_ = std::move(changes);
    relayout();
}

bool TextDocumentPages::stopped() const
{
    // True when either pagination or the layout was cut short by the hook.
    return paginationStopped_ || (layout_ && layout_->stopped());
}

double TextDocumentPages::documentHeight() const
{
    return layout_ ? layout_->height() : 0;
}

QString TextDocumentPages::plainLines(QString text)
{
    for (QChar& ch : text) {
        const char16_t c = ch.unicode();
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || (c >= 0xFDD0 && c <= 0xFDEF))
            ch = u'\n';  // a paragraph's end, a line break, the start or end of a table or cell
    }
    return text;
}

// The band holding `position` is the last band that starts at or before it; the answer is the
// start of the band after that one.
int TextDocumentPages::nextLine(int position) const
{
    const int count = bandCount();
    if (count == 0)
        return end_;
    const int next = bandAt(std::max(position, 0)) + 1;
    return next < count ? layout_->bands()[size_t(next)].position : end_;
}

int TextDocumentPages::lineStart(int position) const
{
    if (bandCount() == 0 || position >= end_)
        return std::min(std::max(position, 0), end_);
    return layout_->bands()[size_t(bandAt(std::max(position, 0)))].position;
}

double TextDocumentPages::rangeHeight(int start, int end) const
{
    const int count = bandCount();
    if (count == 0 || end <= start)
        return 0;
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    const int first = bandAt(std::max(start, 0));
    // last is an exclusive band index; when the range reaches the document's end, every band to
    // the end is counted.
    const int last = end >= end_ ? count : bandAt(end);
    // The bottom is the top of the first band left out. At the end it is the lower of the last
    // band's bottom and the document height, so the space after the last paragraph counts.
    const double bottom = last < count ? bands[size_t(last)].top : std::max(bands.back().bottom, documentHeight());
    return std::max(0.0, bottom - bands[size_t(first)].top);
}

int TextDocumentPages::firstLineBelow(double height) const
{
    const int count = bandCount();
    // !(height < infinity) is true for NaN and +infinity alike, and both give end_.
    if (count == 0 || !(height < std::numeric_limits<double>::infinity()))
        return end_;
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    const double top = bands.front().top;
    // Band tops are measured from the first band's top. With a first top of 0 and a height of
    // 1000, a band whose top is 999.995 already counts as below.
    for (const TextFlowLayout::Band& band : bands)
        if (band.top - top >= height - kFitTolerance)
            return band.position;
    return end_;
}

int TextDocumentPages::bandCount() const
{
    return layout_ ? int(layout_->bands().size()) : 0;
}

int TextDocumentPages::bandAt(int position) const
{
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    const auto after = std::upper_bound(bands.begin(), bands.end(), position,
                                        [](int p, const TextFlowLayout::Band& band) { return p < band.position; });
    // A position before the first band maps to band 0.
    return after == bands.begin() ? 0 : int(after - bands.begin()) - 1;
}

// Takes the band index where the page would otherwise break (the first band not taken) and returns
// the index that keep rules choose. candidate must be at least 1, since the band before it is
// read. A move only goes back to a band after `first`, so a page is never emptied this way.
int TextDocumentPages::keptBreak(int first, int candidate) const
{
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    int cut = candidate;
    const TextFlowLayout::Band& before = bands[size_t(cut - 1)];
    const TextFlowLayout::Band& after = bands[size_t(cut)];
    if (before.group == after.group) {
        if (after.keepTogether) {
            if (after.groupFirst > first)
                cut = after.groupFirst;
        } else if (after.widowControl) {
            // No first line alone at the foot of a page, no last line alone at the head of one.
            const int linesBefore = cut - after.groupFirst;
            // Example with a five-line paragraph in bands 10 to 14 (groupEnd 15): candidate 11
            // leaves 1 line before, so the whole paragraph moves and the cut is 10. Candidate 14
            // leaves 1 line after and 4 before, so the cut becomes 13 and 2 lines go to the next
            // page.
            const int linesAfter = after.groupEnd - cut;
            if (linesBefore < 2) {
                if (after.groupFirst > first)
                    cut = after.groupFirst;
            } else if (linesAfter < 2) {
                // Pulling one line down only works when at least 2 lines stay behind. A three-line
                // paragraph cut before its last line moves whole.
                if (linesBefore >= 3)
                    cut = cut - 1;
                else if (after.groupFirst > first)
                    cut = after.groupFirst;
            }
        }
    }
    // A paragraph kept with the next one moves along when the break falls between them.
    int moved = cut;
    // The loop walks back over a chain of paragraphs that each keep with the next, one group at a
    // time, while the cut sits between two groups.
    while (moved > first && bands[size_t(moved - 1)].group != bands[size_t(moved)].group &&
           bands[size_t(moved - 1)].keepWithNext)
        moved = bands[size_t(moved - 1)].groupFirst;
    if (moved > first)
        cut = moved;
    return cut;
}

int TextDocumentPages::formatPage(int start, double areaHeight) const
{
    const int count = bandCount();
    // A start at or past the end gives end_, except start 0, which still lays out the single page
    // of an empty text.
    if (count == 0 || (start >= end_ && start > 0))
        return end_;
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    const int first = bandAt(std::max(start, 0));
    const double top = bands[size_t(first)].top;
    // A non-finite height is read as 0, so the page takes only its first band.
    const double height = std::isfinite(areaHeight) ? areaHeight : 0;
    // The first band is always taken, so a band taller than the page fills a page of its own.
    // Bands are then added until one has a forced break or its bottom passes the height. With a
    // top of 100 and a height of 1000, a bottom of 1100.005 fits and 1100.02 does not.
    int next = first + 1;
    while (next < count && !bands[size_t(next)].breakBefore && bands[size_t(next)].bottom - top <= height + kFitTolerance)
        ++next;
    if (next >= count)
        return end_;
    // A forced break before a band is kept as it is; keep rules only move breaks chosen by height.
    if (!bands[size_t(next)].breakBefore)
        next = keptBreak(first, next);
    return bands[size_t(next)].position;
}

int TextDocumentPages::paginate(double areaHeight, const std::function<void(int)>& progress)
{
    // Every page gets the same height, and the page number is ignored.
    return paginate([this, areaHeight](int, int start) { return formatPage(start, areaHeight); }, progress);
}

int TextDocumentPages::paginate(const std::function<int(int page, int start)>& cut,
                                const std::function<void(int pages)>& progress)
{
    // changed() is set when the document was edited after the last layout.
    if (!layout_ || layout_->changed() || document_.documentLayout() != layout_)
        relayout();
    // Page 0 always starts at character 0, so there is always at least one page.
    pageStarts_.assign(1, 0);
    paginationStopped_ = false;
    int start = 0;
    for (;;) {
        // The page being cut is the last one in the table, so its number is size() - 1.
        int next = cut(int(pageStarts_.size()) - 1, start);
        if (progress)
            progress(int(pageStarts_.size()));
        // The hook is asked once every 64 pages; when it says stop, the table holds only the pages
        // cut so far.
        if (keepGoing_ && (pageStarts_.size() & 63u) == 0 && !keepGoing_()) {
            paginationStopped_ = true;
            break;
        }
        // A cut that does not advance is pushed to the next band's start; with no next band the
        // loop ends below.
        if (next <= start && bandAt(start) + 1 < bandCount())  // never without progress
            next = layout_->bands()[size_t(bandAt(start) + 1)].position;
        // A final empty paragraph with a break before it starts at end_, which would otherwise end
        // the loop.
        if (next >= end_ && start < end_ && endsWithBreak()) {
            pageStarts_.push_back(end_);  // an empty last paragraph after a break: a page of its own
            start = end_;
            continue;
        }
        // A cut that is still not past `start` here means the last band was reached.
        if (next >= end_ || next <= start)
            break;
        pageStarts_.push_back(next);
        start = next;
    }
    return int(pageStarts_.size());
}

bool TextDocumentPages::endsWithBreak() const
{
    const int count = bandCount();
    if (count < 2)
        return false;
    const TextFlowLayout::Band& last = layout_->bands().back();
    // The last band starts at end_ and has a break; at least two bands are needed, so a document
    // that is only that paragraph gets no extra page.
    return last.position >= end_ && last.breakBefore;
}

int TextDocumentPages::pageOf(int position) const
{
    // Finds the last page start at or before the position; with an empty table, or before the
    // first start, it gives 0.
    const auto after = std::upper_bound(pageStarts_.begin(), pageStarts_.end(), position);
    return after == pageStarts_.begin() ? 0 : int(after - pageStarts_.begin()) - 1;
}

void TextDocumentPages::drawBands(QPainter& painter, int first, int end, QPointF topLeft) const
{
    const std::vector<TextFlowLayout::Band>& bands = layout_->bands();
    const double top = bands[size_t(first)].top;
    // Same bottom as rangeHeight: the next band's top, or the document's full height after the
    // last band.
    const double bottom = end < int(bands.size()) ? bands[size_t(end)].top : std::max(bands.back().bottom, documentHeight());
    // Text may reach left of the inside (a negative indent) or beyond its right edge.
    const QRectF clip(-width_, top, 3 * width_, std::max(0.0, bottom - top));
    painter.save();
    // Layout y is shifted so the first band's top lands at topLeft.y().
    painter.translate(topLeft.x(), topLeft.y() - top);
    painter.setClipRect(clip, Qt::IntersectClip);
    layout_->drawBands(painter, first, end);
    painter.restore();
}

void TextDocumentPages::drawPage(QPainter& painter, int page, QPointF topLeft) const
{
    if (page < 0 || page >= pageCount() || bandCount() == 0)
        return;
    const int first = bandAt(pageStarts_[size_t(page)]);
    // The band of the next page's first character is this page's exclusive end; the last page runs
    // to the final band.
    const int end = page + 1 < pageCount() ? bandAt(pageStarts_[size_t(page + 1)]) : bandCount();
    drawBands(painter, first, end, topLeft);
}

void TextDocumentPages::drawSlice(QPainter& painter, int start, int end, QPointF topLeft) const
{
    if (bandCount() == 0 || end <= start)
        return;
    const int first = bandAt(std::max(start, 0));
    const int last = end >= end_ ? bandCount() : bandAt(end);
    if (last > first)
        drawBands(painter, first, last, topLeft);
}

bool TextDocumentPages::breakAt(int position) const
{
    // Position 0 and the end never count as breaks: nothing comes before the first line.
    if (bandCount() == 0 || position <= 0 || position >= end_)
        return false;
    const TextFlowLayout::Band& band = layout_->bands()[size_t(bandAt(position))];
    return band.position == position && band.breakBefore;
}

bool TextDocumentPages::columnBreakAt(int position) const
{
    // A column break is a break whose paragraph also carries ColumnBreakProperty; the format is
    // read from the block holding the position.
    return breakAt(position) && document_.findBlock(position).blockFormat().boolProperty(ColumnBreakProperty);
}

int TextDocumentPages::drawRange(QPainter& painter, int start, const QRectF& area) const
{
    // The same cut as pagination, so drawing a range and paginating with the same height agree.
    const int next = formatPage(start, area.height());
    if (bandCount() == 0)
        return next;
    const int first = bandAt(std::max(start, 0));
    const int end = next >= end_ ? bandCount() : bandAt(next);
    drawBands(painter, first, end, area.topLeft());
    return next;
}

} // namespace quireline
