#include "rendering/TextDocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableCell>
#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// Layout positions are sums of fractions of a twip; a line that misses by less still fits.
constexpr double kTolerance = 0.01;
// Glyph advances are fractions of a twip; a line that overshoots its width by a few twips
// still fits (a row of 78 Courier New characters at 10 points is 78 x 120 twips wide in whole
// twips, as the RTF writer counts, but 1.5 twips more in exact advances).
constexpr double kWidthTolerance = 4;
constexpr double kMaxWidth = 1 << 22;
constexpr double kHair = 2;
} // namespace

/// A strip of the layout that a page break may not cut: one line, or one table row.
struct TextDocumentPages::Band {
    double top = 0;
    double bottom = 0;
    int position = 0;      ///< the first character
    int group = 0;         ///< the paragraph (or table row) it belongs to
    int block = 0;         ///< the block of a line, the first block of a table row
    int line = -1;         ///< the line in its block; -1 for a table row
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
    document_.setTextWidth(width_ + kWidthTolerance);
    document_.documentLayout()->documentSize();  // lays the whole document out
    end_ = std::max(0, document_.characterCount() - 1);
    pageStarts_.clear();
    walkLines();
}

double TextDocumentPages::documentHeight() const
{
    return document_.documentLayout()->documentSize().height();
}

/// One line of a table cell, while a row is collected.
struct TextDocumentPages::CellLine {
    double top;
    double bottom;
    int position;
    int block;
};

namespace {
// The advance of each line of a laid-out block: the height its paragraph's line spacing gives
// it (Qt moves lines by this much, whatever part of it the glyphs fill).
std::vector<double> lineAdvances(const QTextLayout& lines, const QTextBlockFormat& format)
{
    std::vector<double> advances;
    for (int i = 0; i < lines.lineCount(); ++i) {
        const QTextLine line = lines.lineAt(i);
        const double natural = std::ceil(line.ascent() + line.descent() + line.leading());
        advances.push_back(std::max(0.0, format.lineHeight(natural, 1.0)));
    }
    return advances;
}
} // namespace

void TextDocumentPages::addRow(std::vector<CellLine>& lines, double top, double bottom, bool keep, int group)
{
    if (lines.empty())
        return;
    std::sort(lines.begin(), lines.end(), [](const CellLine& a, const CellLine& b) { return a.top < b.top; });
    // The row may break between two lines of its cells wherever no line of another cell
    // straddles the break; each piece between such breaks is a band.
    const size_t firstBand = bands_.size();
    for (const CellLine& line : lines) {
        if (bands_.size() > firstBand && line.top < bands_.back().bottom - kTolerance) {
            Band& band = bands_.back();
            band.bottom = std::max(band.bottom, line.bottom);
            band.position = std::min(band.position, line.position);
            continue;
        }
        Band band;
        band.top = line.top;
        band.bottom = line.bottom;
        band.position = line.position;
        band.group = group;
        band.block = line.block;
        band.keepTogether = keep;
        bands_.push_back(band);
    }
    bands_[firstBand].top = std::min(bands_[firstBand].top, top);
    bands_.back().bottom = std::max(bands_.back().bottom, bottom);
    // Positions must grow from band to band; a cell aligned lower than the next may break that.
    for (size_t i = std::max<size_t>(firstBand, 1); i < bands_.size(); ++i)
        bands_[i].position = std::max(bands_[i].position, bands_[i - 1].position + 1);
    lines.clear();
}

void TextDocumentPages::walkLines()
{
    bands_.clear();
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    int group = 0;
    // The table row being collected.
    QTextTable* rowTable = nullptr;
    int row = -1;
    std::vector<CellLine> rowLines;
    double rowTop = 0;
    double rowBottom = 0;
    bool rowKept = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines || !block.isVisible())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextBlockFormat format = block.blockFormat();
        const std::vector<double> advances = lineAdvances(*lines, format);
        auto* table = qobject_cast<QTextTable*>(document_.frameAt(block.position()));
        if (table) {
            const QTextTableCell cell = table->cellAt(block.position());
            if (table != rowTable || cell.row() != row) {
                addRow(rowLines, rowTop, rowBottom, rowKept, ++group);
                rowTable = table;
                row = cell.row();
                rowTop = box.top();
                rowBottom = box.top();
                rowKept = false;
            }
            // The row reaches from above its highest cell's text (its padding and border) to
            // below its lowest line; the space below the last line may run past a page.
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            const double border = table->format().border();
            rowKept = rowKept || cellFormat.boolProperty(KeepRowTogetherProperty);
            if (block.position() == cell.firstPosition())
                rowTop = std::min(rowTop, box.top() - format.topMargin() - cellFormat.topPadding() - border);
            double y = box.top();
            for (size_t i = 0; i < advances.size(); ++i) {
                rowLines.push_back(CellLine{y, y + advances[i], block.position() + lines->lineAt(int(i)).textStart(),
                                            block.blockNumber()});
                y += advances[i];
            }
            rowBottom = std::max(rowBottom, y + border);
            continue;
        }
        addRow(rowLines, rowTop, rowBottom, rowKept, ++group);
        rowTable = nullptr;
        ++group;
        double y = box.top();
        for (size_t i = 0; i < advances.size(); ++i) {
            Band band;
            band.top = y;
            band.bottom = y + advances[i];
            band.position = block.position() + lines->lineAt(int(i)).textStart();
            band.group = group;
            band.block = block.blockNumber();
            band.line = int(i);
            band.breakBefore = i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            band.keepTogether = format.nonBreakableLines();
            band.keepWithNext = format.boolProperty(KeepWithNextProperty);
            band.widowControl = format.boolProperty(WidowControlProperty);
            bands_.push_back(band);
            y += advances[i];
        }
    }
    addRow(rowLines, rowTop, rowBottom, rowKept, ++group);
    if (bands_.empty()) {
        Band band;
        band.group = 1;
        bands_.push_back(band);
        return;
    }
    // A page starts at the top of its first line, so the space before a paragraph that opens
    // a page is dropped, as word processors drop it; only the document's very first paragraph
    // keeps it (Qt's layout leaves it out at the top of the document).
    const QTextBlock first = document_.begin();
    if (first.isValid() && !qobject_cast<QTextTable*>(document_.frameAt(first.position())))
        bands_.front().top -= std::max(0.0, first.blockFormat().topMargin());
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
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    // Lines are drawn one by one, so that no line of another page is drawn at all (a PDF would
    // keep the text of a line the clip only hides). Table rows are drawn by Qt's layout, with a
    // clip a hair inside their bands.
    for (int i = first; i < end;) {
        const Band& band = bands_[size_t(i)];
        if (band.line < 0) {
            int last = i;
            while (last + 1 < end && bands_[size_t(last + 1)].line < 0)
                ++last;
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            context.clip = QRectF(-width_, band.top + kHair, 3 * width_,
                                  std::max(0.0, bands_[size_t(last)].bottom - band.top - 2 * kHair));
            layout->draw(&painter, context);
            i = last + 1;
            continue;
        }
        const QTextBlock block = document_.findBlockByNumber(band.block);
        if (const QTextLayout* lines = block.layout(); lines && band.line < lines->lineCount()) {
            painter.setPen(Qt::black);
            lines->lineAt(band.line).draw(&painter, layout->blockBoundingRect(block).topLeft());
        }
        ++i;
    }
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
