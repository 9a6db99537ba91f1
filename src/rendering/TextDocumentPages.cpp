#include "rendering/TextDocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// Layout positions are sums of fractions of a twip; a line that misses by less still fits.
constexpr double kTolerance = 0.01;
constexpr double kMaxWidth = 1 << 22;
} // namespace

/// A strip of the layout that a page break may not cut: one line, or one table row.
struct TextDocumentPages::Band {
    double top = 0;
    double bottom = 0;
    int position = 0;      ///< the first character
    int group = 0;         ///< the paragraph (or table row) it belongs to
    bool breakBefore = false;
    bool keepTogether = false;
    bool keepWithNext = false;
    bool widowControl = false;
};

TextDocumentPages::TextDocumentPages(QTextDocument& document, double width)
    : document_(document)
{
    setWidth(width);
}

TextDocumentPages::~TextDocumentPages() = default;

void TextDocumentPages::setWidth(double width)
{
    width_ = std::isfinite(width) ? std::clamp(width, 1.0, kMaxWidth) : 1.0;
    relayout();
}

void TextDocumentPages::relayout()
{
    document_.setTextWidth(width_);
    document_.documentLayout()->documentSize();  // lays the whole document out
    end_ = std::max(0, document_.characterCount() - 1);
    pageStarts_.clear();
    walkLines();
}

double TextDocumentPages::documentHeight() const
{
    return document_.documentLayout()->documentSize().height();
}

void TextDocumentPages::walkLines()
{
    bands_.clear();
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    int group = 0;
    QTextTable* rowTable = nullptr;
    int row = -1;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || !block.isVisible())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextBlockFormat format = block.blockFormat();
        auto* table = qobject_cast<QTextTable*>(document_.frameAt(block.position()));
        if (table) {
            // A table row is one band from the top of its highest cell to the bottom of its
            // lowest, with the borders around it.
            const QTextTableCell cell = table->cellAt(block.position());
            const double border = table->format().border();
            const double top = box.top() - format.topMargin() - border;
            const double bottom = box.top() + box.height() + border;
            if (table != rowTable || cell.row() != row) {
                rowTable = table;
                row = cell.row();
                Band band;
                band.top = top;
                band.bottom = bottom;
                band.position = block.position();
                band.group = ++group;
                bands_.push_back(band);
            } else {
                Band& band = bands_.back();
                band.top = std::min(band.top, top);
                band.bottom = std::max(band.bottom, bottom);
            }
            continue;
        }
        rowTable = nullptr;
        ++group;
        // Lines follow each other at the height their paragraph's line spacing gives them.
        double y = box.top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double natural = std::ceil(line.ascent() + line.descent() + line.leading());
            const double advance = std::max(0.0, format.lineHeight(natural, 1.0));
            Band band;
            band.top = y;
            band.bottom = y + advance;
            band.position = block.position() + line.textStart();
            band.group = group;
            band.breakBefore = i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            band.keepTogether = format.nonBreakableLines();
            band.keepWithNext = format.boolProperty(KeepWithNextProperty);
            band.widowControl = format.boolProperty(WidowControlProperty);
            bands_.push_back(band);
            y += advance;
        }
    }
    if (bands_.empty()) {
        Band band;
        band.group = 1;
        bands_.push_back(band);
    }
}

int TextDocumentPages::bandAt(int position) const
{
    const auto after = std::upper_bound(bands_.begin(), bands_.end(), position,
                                        [](int p, const Band& band) { return p < band.position; });
    return after == bands_.begin() ? 0 : int(after - bands_.begin()) - 1;
}

int TextDocumentPages::keptBreak(int first, int candidate) const
{
    int cut = candidate;
    const Band& before = bands_[size_t(cut - 1)];
    const Band& after = bands_[size_t(cut)];
    if (before.group == after.group) {
        int groupStart = cut;
        while (groupStart > 0 && bands_[size_t(groupStart - 1)].group == after.group)
            --groupStart;
        int groupEnd = cut;
        while (groupEnd < int(bands_.size()) && bands_[size_t(groupEnd)].group == after.group)
            ++groupEnd;
        if (after.keepTogether) {
            if (groupStart > first)
                cut = groupStart;
        } else if (after.widowControl) {
            const int linesBefore = cut - groupStart;
            const int linesAfter = groupEnd - cut;
            if (linesBefore < 2) {
                if (groupStart > first)
                    cut = groupStart;
            } else if (linesAfter < 2) {
                if (linesBefore >= 3)
                    cut = cut - 1;
                else if (groupStart > first)
                    cut = groupStart;
            }
        }
    }
    // A paragraph kept with the next one moves along when the break falls between them.
    int moved = cut;
    while (moved > first && bands_[size_t(moved - 1)].group != bands_[size_t(moved)].group &&
           bands_[size_t(moved - 1)].keepWithNext) {
        const int group = bands_[size_t(moved - 1)].group;
        int start = moved - 1;
        while (start > 0 && bands_[size_t(start - 1)].group == group)
            --start;
        moved = start;
    }
    if (moved > first)
        cut = moved;
    return cut;
}

int TextDocumentPages::formatPage(int start, double areaHeight) const
{
    if (start >= end_ && start > 0)
        return end_;
    const int first = bandAt(std::max(start, 0));
    const double top = bands_[size_t(first)].top;
    const double height = std::isfinite(areaHeight) ? areaHeight : 0;
    const int count = int(bands_.size());
    int next = first + 1;
    while (next < count && !bands_[size_t(next)].breakBefore && bands_[size_t(next)].bottom - top <= height + kTolerance)
        ++next;
    if (next >= count)
        return end_;
    if (!bands_[size_t(next)].breakBefore)
        next = keptBreak(first, next);
    return bands_[size_t(next)].position;
}

int TextDocumentPages::paginate(double areaHeight, const std::function<void(int)>& progress)
{
    pageStarts_.assign(1, 0);
    int start = 0;
    for (;;) {
        const int next = formatPage(start, areaHeight);
        if (progress)
            progress(int(pageStarts_.size()));
        if (next >= end_ || next <= start)
            break;
        pageStarts_.push_back(next);
        start = next;
    }
    return int(pageStarts_.size());
}

int TextDocumentPages::pageOf(int position) const
{
    const auto after = std::upper_bound(pageStarts_.begin(), pageStarts_.end(), position);
    return after == pageStarts_.begin() ? 0 : int(after - pageStarts_.begin()) - 1;
}

void TextDocumentPages::drawBands(QPainter& painter, int first, int end, QPointF topLeft) const
{
    const double top = bands_[size_t(first)].top;
    const double bottom = end < int(bands_.size()) ? bands_[size_t(end)].top
                                                    : std::max(bands_.back().bottom, documentHeight());
    // Text may reach left of the inside (a negative indent) or beyond its right edge.
    const QRectF clip(-width_, top, 3 * width_, std::max(0.0, bottom - top));
    painter.save();
    painter.translate(topLeft.x(), topLeft.y() - top);
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document_.documentLayout()->draw(&painter, context);
    painter.restore();
}

void TextDocumentPages::drawPage(QPainter& painter, int page, QPointF topLeft) const
{
    if (page < 0 || page >= pageCount())
        return;
    const int first = bandAt(pageStarts_[size_t(page)]);
    const int end = page + 1 < pageCount() ? bandAt(pageStarts_[size_t(page + 1)]) : int(bands_.size());
    drawBands(painter, first, end, topLeft);
}

int TextDocumentPages::drawRange(QPainter& painter, int start, const QRectF& area) const
{
    const int next = formatPage(start, area.height());
    const int first = bandAt(std::max(start, 0));
    const int end = next >= end_ ? int(bands_.size()) : bandAt(next);
    drawBands(painter, first, end, area.topLeft());
    return next;
}

} // namespace quireline
