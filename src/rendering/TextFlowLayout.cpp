/*
 * Lays a QTextDocument out as one continuous flow and records the result as bands: runs of lines a
 * page may break between, kept in document order with their top, bottom, first character and keep
 * or break flags. layOut clears all state and walks the root frame. A paragraph goes through
 * layOutBlock, which sets each line's width and height from the block format, then through
 * addParagraph; a table goes through layOutTable, which lays out each cell, aligns the cells in
 * the row, and splits the row into pieces where no line straddles the gap. lines_ maps every band
 * to the (block, line, y) entries that drawBands draws, and rows_ hold each table row's fills and
 * borders. documentChanged only sets changed_, and draw draws nothing until the next layOut.
 */
#include "rendering/TextFlowLayout.h"

#include "rendering/LinkAreaReceiver.h"
#include "rendering/TabLeaders.h"
#include "rendering/TextDocumentPages.h"
#include "rendering/TextImageObject.h"
#include "rendering/TextLinkAreas.h"
#include "rendering/UnbrokenRuns.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableCell>
#include <QTextTableCellFormat>
#include <algorithm>
#include <cmath>
#include <span>

namespace quireline {

namespace {

// Layout positions are sums of fractions of a twip; this much overlap is no overlap.
constexpr double kOverlapTolerance = 0.01;
constexpr double kMinimumWidth = 1;
// A table may reach this far past its column's right edge (into the page's margin) before it
// is narrowed to fit.
constexpr double kWideTableAllowance = 1440;
// Tables nested in cells deeper than this are not laid out and take no room.
constexpr int kMaxNesting = 16;
// A word of more characters than this is broken at the line's width wherever a line starts in
// it (no line holds this many characters of a printable size).
constexpr int kLongestWord = 1000;
// A row made taller than its text (a box as high as its shape) is never taller than this.
constexpr double kMaxMinimumHeight = 31680 * 4;

// Values read from formats may be NaN or infinite; they become the fallback, which is 0 unless
// given.
double finite(double value, double fallback = 0)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

/// A laid-out line before it is put in a band: where its box lies and where it is drawn.
struct TextFlowLayout::PendingLine {
    // Top and bottom of the line's box, in layout y, which grows downward from the document's top.
    double top;
    double bottom;
    // The y the line is drawn at. It differs from top by the shift that line spacing gives.
    double drawY;
    // The document position of the line's first character.
    int position;
    // The block number and the line's index in that block's QTextLayout, used to find the line
    // again when drawing.
    int block;
    int line;
};

TextFlowLayout::TextFlowLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
    // Inline images are sized and drawn by TextImageObject.
    registerHandler(QTextFormat::ImageObject, new TextImageObject(this));
}

TextFlowLayout::~TextFlowLayout() = default;

void TextFlowLayout::documentChanged(int, int, int)
{
    // Only marks the layout stale; bands keep their old positions until layOut runs again.
    changed_ = true;
}

void TextFlowLayout::layOut(double width, double tolerance)
{
    width_ = width;
    tolerance_ = tolerance;
    // A new layout clears any earlier stop; the group counter restarts, so group numbers start at
    // 1.
    stopped_ = false;
    groups_ = 0;
    bands_.clear();
    lines_.clear();
    rows_.clear();
    tableBoxes_.clear();
    tables_.clear();
    // One box per block, so blockBoundingRect can index by block number; blocks that are never
    // laid out keep an empty rectangle.
    blockBoxes_.assign(size_t(std::max(document()->blockCount(), 0)), QRectF());
    double y = 0;
    // y is a running cursor; each layout step adds the height it uses.
    layOutFrame(document()->rootFrame(), 0, width_, y);
    height_ = y;
    changed_ = false;
    if (!bands_.empty()) {
        // The document's first paragraph keeps the space before it: the first band reaches to
        // the top of the document.
        bands_.front().top = std::min(bands_.front().top, 0.0);
    }
}

bool TextFlowLayout::stopHere()
{
    // The hook is asked on every 64th poll only. Once stopped, the layout stays stopped until the
    // next layOut, and every loop that polls ends early.
    if (!stopped_ && keepGoing_ && (++polls_ & 63u) == 0 && !keepGoing_())
        stopped_ = true;
    return stopped_;
}

double TextFlowLayout::widthAt(int position) const
{
    // widthChanges_ is searched as sorted by position; the last change at or before the position
    // applies.
    const auto after = std::upper_bound(widthChanges_.begin(), widthChanges_.end(), position,
                                        [](int p, const WidthChange& change) { return p < change.position; });
    if (after == widthChanges_.begin())
        return width_;
    const double width = std::prev(after)->width;
    // A width below 1 or not finite falls back to the main width. For changes at 0 (5000) and 300
    // (8000), position 299 gets 5000 and position 300 gets 8000.
    return std::isfinite(width) && width >= 1 ? width : width_;
}

void TextFlowLayout::layOutFrame(QTextFrame* frame, double left, double width, double& y)
{
    // Width changes apply only to the root frame's direct children; nested frames keep the width
    // they were given.
    const bool top = frame == document()->rootFrame() && !widthChanges_.empty();
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd() && !stopHere(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            const double w = top ? widthAt(child->firstPosition()) : width;
            if (auto* table = qobject_cast<QTextTable*>(child))
                layOutTable(table, left, w, y);
            else
                layOutFrame(child, left, w, y);
        } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            // At the top level each paragraph takes the width at its own first character.
            addParagraph(block, layOutBlock(block, left, top ? widthAt(block.position()) : width, y, top));
        }
    }
}

QList<QTextOption::Tab> TextFlowLayout::endingTabs(const QTextBlockFormat& format, double width)
{
    // A right stop past the end of the line (set for a wider page) ends its text at the line's
    // end, where it still fits, instead of pushing it onto the next line.
    QList<QTextOption::Tab> tabs = format.tabPositions();
    // The text's room is the width minus the margins and the first-line indent. For 9000 - 720 - 0
    // - 0 = 8280, a right stop at 10000 is moved to 8280.
    const double room = width - finite(format.leftMargin()) - finite(format.rightMargin()) - finite(format.textIndent());
    for (QTextOption::Tab& tab : tabs)
        if (tab.type == QTextOption::RightTab && tab.position > room && room > kMinimumWidth)
            tab.position = room;
    return tabs;
}

std::vector<TextFlowLayout::PendingLine> TextFlowLayout::layOutBlock(const QTextBlock& block, double left,
                                                                       double width, double& y, bool followChanges)
{
    std::vector<PendingLine> placed;
    QTextLayout* layout = block.layout();
    // A hidden block, or one with no layout, gets no lines and no box, and y does not change.
    if (!layout || !block.isVisible())
        return placed;
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = document()->defaultTextOption();
    Qt::Alignment alignment = format.alignment();
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    option.setAlignment(alignment);
    if (format.nonBreakableLines())
        option.setWrapMode(QTextOption::ManualWrap);
    if (!format.tabPositions().isEmpty())
        option.setTabs(endingTabs(format, width));
    layout->setTextOption(option);
    // The layout stays at the origin. Each line carries its own x, and its y is passed in when it
    // is drawn.
    layout->setPosition(QPointF(0, 0));
    const bool breaksWords = option.wrapMode() == QTextOption::WordWrap || option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    // The text is handed over only for a long paragraph that wraps at words. The option is then
    // switched line by line, so a line that starts inside a very long run wraps anywhere.
    UnbrokenRuns longWords(breaksWords && block.length() > kLongestWord ? block.text() : QString(), kLongestWord);
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    int lineStart = 0;

    const double leftMargin = finite(format.leftMargin());
    const double rightMargin = finite(format.rightMargin());
    // The space before is added first, so the block's box starts below it.
    y += std::max(0.0, finite(format.topMargin()));
    const double top = y;
    // The glyphs stay with the layout: drawing would shape every line again (and keep that),
    // about a fifth of the time of writing a document's pages.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    // Lines are made until Qt has no text left or the hook stops the layout.
    for (int i = 0; !stopHere(); ++i) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const double indent = i == 0 ? finite(format.textIndent()) : 0;
        if (!longWords.empty())
            layout->setTextOption(longWords.inside(lineStart) ? anywhere : option);
        // A paragraph that goes on into a column of another width takes that width from the
        // line that starts there on.
        const double lineWidth = followChanges && i > 0 ? widthAt(block.position() + line.textStart()) : width;
        // The tolerance lets a line overshoot by a few twips. With width 9000, margins 720 and 0,
        // and a first-line indent of 360, the line gets 9000 - 720 - 360 + 4 = 7924; it is never
        // narrower than 1.
        line.setLineWidth(std::max(lineWidth - leftMargin - rightMargin - indent + tolerance_, kMinimumWidth));
        // The next line starts where this one ends.
        lineStart = line.textStart() + line.textLength();
        // The line's y stays 0; its vertical place is kept in the PendingLine and used when it is
        // drawn.
        line.setPosition(QPointF(left + leftMargin + indent, 0));
        // A line takes the height its paragraph's line spacing gives it. An exact height puts
        // the baseline four fifths down; an "at least" height puts the text at its bottom.
        const double natural = std::ceil(line.ascent() + line.descent() + line.leading());
        // Worked example: ascent 180, descent 60, leading 0 gives natural 240. A fixed height of
        // 300 gives an advance of 300 and a shift of 0.8 * 300 - 180 = 60, which puts the baseline
        // at 240. A minimum height of 360 gives a shift of 120.
        const double advance = std::max(0.0, finite(format.lineHeight(natural, 1.0)));
        double shift = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            shift = 0.8 * advance - line.ascent() - std::max(line.leading(), 0.0);
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            shift = advance - natural;
        // The box runs from y to y + advance; the glyphs are drawn at y + shift.
        placed.push_back(PendingLine{y, y + advance, y + shift, block.position() + line.textStart(),
                                     block.blockNumber(), i});
        y += advance;
    }
    layout->endLayout();
    // Per-line switching left the last line's option set; the block's own option is put back.
    if (!longWords.empty())
        layout->setTextOption(option);
    const double bottom = y;
    // The space after goes into y but not into the box, which spans the lines only.
    y += std::max(0.0, finite(format.bottomMargin()));
    if (size_t(block.blockNumber()) < blockBoxes_.size())
        blockBoxes_[size_t(block.blockNumber())] = QRectF(left, top, width, bottom - top);
    return placed;
}

void TextFlowLayout::addParagraph(const QTextBlock& block, const std::vector<PendingLine>& placed)
{
    // A paragraph without lines adds no band and uses up no group number.
    if (placed.empty())
        return;
    const QTextBlockFormat format = block.blockFormat();
    // Each paragraph is a group of its own; keptBreak compares group numbers to tell whether a
    // break falls inside a paragraph.
    const int group = ++groups_;
    const int first = int(bands_.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const PendingLine& p = placed[i];
        Band band;
        band.top = p.top;
        band.bottom = p.bottom;
        band.position = p.position;
        band.group = group;
        band.groupFirst = first;
        // groupEnd is the exclusive band index after the paragraph's last line.
        band.groupEnd = first + int(placed.size());
        band.firstLine = int(lines_.size());
        band.endLine = band.firstLine + 1;
        // Only the first line carries a page break before it.
        band.breakBefore = i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        // The keep flags are copied onto every line of the paragraph, because keptBreak reads them
        // from whichever band follows the break.
        band.keepTogether = format.boolProperty(TextDocumentPages::KeepTogetherProperty);
        band.keepWithNext = format.boolProperty(TextDocumentPages::KeepWithNextProperty);
        band.widowControl = format.boolProperty(TextDocumentPages::WidowControlProperty);
        // A paragraph band holds exactly one line.
        lines_.push_back(Line{p.block, p.line, p.drawY});
        bands_.push_back(band);
    }
    // The first line of the document's first paragraph starts at the top of its space before.
    if (first == 0)
        bands_.front().top = 0;
}

namespace {

/// The lines of a cell's border: the sides its format gives it, or else the table's border all
/// around.
void addCellBorder(const QTextTableCellFormat& f, const QRectF& box, double tableBorder, const QBrush& tableBrush,
                   std::vector<TextFlowLayout::BorderLine>& out)
{
    // A table border with no brush is drawn in black.
    const QBrush fallback = tableBrush.style() == Qt::NoBrush ? QBrush(Qt::black) : tableBrush;
    // The sides run left, top, right, bottom, in the same order as the two property arrays below.
    const QLineF sides[] = {QLineF(box.topLeft(), box.bottomLeft()), QLineF(box.topLeft(), box.topRight()),
                            QLineF(box.topRight(), box.bottomRight()), QLineF(box.bottomLeft(), box.bottomRight())};
    const QTextFormat::Property widths[] = {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellTopBorder,
                                            QTextFormat::TableCellRightBorder, QTextFormat::TableCellBottomBorder};
    const QTextFormat::Property brushes[] = {QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellTopBorderBrush,
                                             QTextFormat::TableCellRightBorderBrush,
                                             QTextFormat::TableCellBottomBorderBrush};
    for (int side = 0; side < 4; ++side) {
        const bool own = f.hasProperty(widths[side]);
        // A side with its own width uses it even when that width is 0, which turns off that side.
        const double width = own ? std::max(0.0, finite(f.doubleProperty(widths[side]))) : tableBorder;
        if (width <= 0)
            continue;
        // The side's own brush counts only when the side also has its own width; otherwise the
        // table's brush is used.
        QBrush brush = own && f.hasProperty(brushes[side]) ? f.brushProperty(brushes[side]) : fallback;
        if (brush.style() == Qt::NoBrush)
            brush = fallback;
        out.push_back(TextFlowLayout::BorderLine{sides[side], width, brush});
    }
}

} // namespace

std::vector<double> TextFlowLayout::columnEdges(const QTextTableFormat& format, int columns, double left,
                                                double width, bool fit) const
{
    // Column widths: fixed ones as given, percentages of the column, the rest shared.
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // -1 marks a column whose width is shared out from what is left.
    std::vector<double> widths(size_t(columns), -1);
    double fixed = 0;
    int shared = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[size_t(c)] = std::max(finite(length.rawValue()), kMinimumWidth);
        else if (length.type() == QTextLength::PercentageLength)
            widths[size_t(c)] = std::max(finite(length.rawValue()) * width / 100, kMinimumWidth);
        if (widths[size_t(c)] < 0)
            ++shared;
        else
            fixed += widths[size_t(c)];
    }
    for (double& w : widths)
        if (w < 0)
            w = std::max((width - fixed) / shared, kMinimumWidth);
    double tableWidth = 0;
    for (double w : widths)
        tableWidth += w;
    const double leftMargin = finite(format.leftMargin());
    // A table much wider than its column (or a table in a cell wider than the cell) is
    // narrowed to fit: its last columns would be cut off.
    const double room = fit ? width - std::max(leftMargin, 0.0) : width + kWideTableAllowance;
    if (tableWidth > room && room > kMinimumWidth) {
        // A top-level table past its allowance is scaled down to the width itself, not to the
        // allowance. For width 9000 with no margin, 11000 is scaled by 9000/11000, while 10000
        // stays as it is.
        const double scale = (fit ? room : width - std::max(leftMargin, 0.0)) / tableWidth;
        for (double& w : widths)
            w = std::max(w * scale, kMinimumWidth);
        tableWidth = 0;
        for (double w : widths)
            tableWidth += w;
    }
    double x = left + leftMargin;
    // A centered table ignores its left margin; a right-aligned table keeps its right margin
    // clear.
    if (format.alignment() & Qt::AlignHCenter)
        x = left + (width - tableWidth) / 2;
    else if (format.alignment() & Qt::AlignRight)
        x = left + width - tableWidth - finite(format.rightMargin());
    // Returns columns + 1 x positions: the edges of every column, left to right.
    std::vector<double> columnX(size_t(columns) + 1, x);
    for (int c = 0; c < columns; ++c)
        columnX[size_t(c) + 1] = columnX[size_t(c)] + widths[size_t(c)];
    return columnX;
}

void TextFlowLayout::layOutCellContent(const QTextTableCell& cell, double left, double width, double& y,
                                       std::vector<PendingLine>& lines, std::vector<BorderLine>& borders)
{
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd() && !stopHere(); ++it) {
        if (QTextFrame* inner = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(inner)) {
                // The inner table's lines and borders go into this cell's own lists, so they move
                // with the cell and share its bands.
                layOutInnerTable(table, left, width, y, lines, borders);
                continue;
            }
            // Another frame inside a cell is read as the cell's paragraphs.
            for (QTextBlock b = document()->findBlock(inner->firstPosition());
                 b.isValid() && b.position() < inner->lastPosition(); b = b.next()) {
                std::vector<PendingLine> placed = layOutBlock(b, left, width, y);
                lines.insert(lines.end(), placed.begin(), placed.end());
            }
        } else if (const QTextBlock b = it.currentBlock(); b.isValid()) {
            std::vector<PendingLine> placed = layOutBlock(b, left, width, y);
            lines.insert(lines.end(), placed.begin(), placed.end());
        }
    }
}

void TextFlowLayout::layOutInnerTable(QTextTable* table, double left, double width, double& y,
                                      std::vector<PendingLine>& lines, std::vector<BorderLine>& borders)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    // An empty table, or one nested too deep, returns before adding its margins, so it takes no
    // room.
    if (columns <= 0 || table->rows() <= 0 || ++nesting_ > kMaxNesting) {
        --nesting_;
        return;
    }
    y += std::max(0.0, finite(format.topMargin()));
    const std::vector<double> columnX = columnEdges(format, columns, left, width, true);
    const double border = std::max(0.0, finite(format.border()));
    // Collapsed borders are shared by neighbouring cells, so only half a border lies inside each
    // cell.
    const double inset = format.borderCollapse() ? border / 2 : border;
    const double defaultPadding = std::max(0.0, finite(format.cellPadding()));
    const auto padding = [defaultPadding](const QTextTableCellFormat& f, QTextFormat::Property property) {
        return f.hasProperty(property) ? std::max(0.0, finite(f.doubleProperty(property))) : defaultPadding;
    };
    for (int r = 0; r < table->rows(); ++r) {
        const double rowTop = y;
        double rowHeight = 0;
        struct Placed {
            std::vector<PendingLine> lines;
            std::vector<BorderLine> borders;
            QTextTableCellFormat format;
            double left;
            double width;
            double height;
        };
        std::vector<Placed> cells;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A cell that another cell spans over is skipped; only the cell's own first slot lays
            // it out.
            if (!cell.isValid() || cell.row() != r || cell.column() != c)
                continue;
            // The span is kept within the table, so columnX[c + span] stays in range.
            const int span = std::clamp(cell.columnSpan(), 1, columns - c);
            Placed placed;
            placed.format = cell.format().toTableCellFormat();
            placed.left = columnX[size_t(c)];
            placed.width = columnX[size_t(c + span)] - placed.left;
            const double padLeft = padding(placed.format, QTextFormat::TableCellLeftPadding);
            const double padRight = padding(placed.format, QTextFormat::TableCellRightPadding);
            // Content starts below the border inset and the top padding; cy comes back below the
            // content's last line.
            double cy = rowTop + inset + padding(placed.format, QTextFormat::TableCellTopPadding);
            layOutCellContent(cell, placed.left + inset + padLeft,
                              std::max(placed.width - 2 * inset - padLeft - padRight, kMinimumWidth), cy, placed.lines,
                              placed.borders);
            // The cell's height from the row's top, including the bottom padding and the inset.
            placed.height = cy - rowTop + padding(placed.format, QTextFormat::TableCellBottomPadding) + inset;
            rowHeight = std::max(rowHeight, placed.height);
            cells.push_back(std::move(placed));
        }
        for (Placed& cell : cells) {
            double shift = 0;
            // Cells that are shorter than the row move down by half the difference (middle) or all
            // of it (bottom).
            if (cell.format.verticalAlignment() == QTextCharFormat::AlignMiddle)
                shift = (rowHeight - cell.height) / 2;
            else if (cell.format.verticalAlignment() == QTextCharFormat::AlignBottom)
                shift = rowHeight - cell.height;
            for (PendingLine line : cell.lines) {
                line.top += shift;
                line.bottom += shift;
                line.drawY += shift;
                lines.push_back(line);
            }
            for (BorderLine b : cell.borders) {
                b.line.translate(0, shift);
                borders.push_back(b);
            }
            // Each cell's border takes the full row height, whatever the height of its content.
            addCellBorder(cell.format, QRectF(cell.left, rowTop, cell.width, rowHeight), border, format.borderBrush(),
                          borders);
        }
        // The next row starts right below the tallest cell.
        y = rowTop + rowHeight;
    }
    y += std::max(0.0, finite(format.bottomMargin()));
    --nesting_;
}

void TextFlowLayout::layOutTable(QTextTable* table, double left, double width, double& y)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const int rowCount = table->rows();
    if (columns <= 0 || rowCount <= 0)
        return;
    y += std::max(0.0, finite(format.topMargin()));
    const double tableTop = y;
    // A top-level table is not forced to fit; it may reach into the margin.
    const std::vector<double> columnX = columnEdges(format, columns, left, width, false);
    const double tableWidth = columnX.back() - columnX.front();

    const double border = std::max(0.0, finite(format.border()));
    // Collapsed borders are shared by neighbouring cells: half of one lies in each.
    const double inset = format.borderCollapse() ? border / 2 : border;
    const double defaultPadding = std::max(0.0, finite(format.cellPadding()));
    const auto padding = [defaultPadding](const QTextTableCellFormat& f, QTextFormat::Property property) {
        return f.hasProperty(property) ? std::max(0.0, finite(f.doubleProperty(property))) : defaultPadding;
    };

    // The hook is polled once per row; a stop leaves the rows laid out so far.
    for (int r = 0; r < rowCount && !stopHere(); ++r) {
        const double rowTop = y;
        struct CellLines {
            std::vector<PendingLine> lines;
            std::vector<BorderLine> borders;
            QTextTableCellFormat format;
            double height = 0;
            QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignTop;
        };
        std::vector<CellLines> cells;
        Row row;
        double rowHeight = 0;
        // When any cell of the row asks for it, the whole row is kept together.
        bool kept = false;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c)
                continue;  // covered by a cell that spans it
            const int span = std::clamp(cell.columnSpan(), 1, columns - c);
            const double cellLeft = columnX[size_t(c)];
            const double cellWidth = columnX[size_t(c + span)] - cellLeft;
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            kept = kept || f.boolProperty(TextDocumentPages::KeepRowTogetherProperty);
            const double padLeft = padding(f, QTextFormat::TableCellLeftPadding);
            const double padRight = padding(f, QTextFormat::TableCellRightPadding);
            const double padTop = padding(f, QTextFormat::TableCellTopPadding);
            const double padBottom = padding(f, QTextFormat::TableCellBottomPadding);
            CellLines content;
            content.format = f;
            content.alignment = f.verticalAlignment();
            double cy = rowTop + inset + padTop;
            const double contentLeft = cellLeft + inset + padLeft;
            const double contentWidth = std::max(cellWidth - 2 * inset - padLeft - padRight, kMinimumWidth);
            layOutCellContent(cell, contentLeft, contentWidth, cy, content.lines, content.borders);
            content.height = cy - rowTop + padBottom + inset;
            // The row is as tall as its tallest cell or the largest minimum height asked for. A
            // minimum height that is not finite counts as 0, and one above kMaxMinimumHeight is
            // cut down to it.
            rowHeight = std::max({rowHeight, content.height,
                                  std::clamp(finite(f.doubleProperty(TextDocumentPages::CellMinimumHeightProperty)), 0.0,
                                             kMaxMinimumHeight)});
            // The height is set once the row's height is known; row.cells and cells grow together,
            // so their indices match.
            row.cells.push_back(QRectF(cellLeft, rowTop, cellWidth, 0));
            cells.push_back(std::move(content));
        }
        // Cells aligned to the middle or the bottom move down in the row's height.
        std::vector<PendingLine> rowLines;
        size_t lineCount = 0;
        for (const CellLines& cell : cells)
            lineCount += cell.lines.size();
        rowLines.reserve(lineCount);
        // textBottom is the lowest line bottom after the shifts, used for the last band's bottom.
        double textBottom = rowTop;
        for (CellLines& cell : cells) {
            double shift = 0;
            if (cell.alignment == QTextCharFormat::AlignMiddle)
                shift = (rowHeight - cell.height) / 2;
            else if (cell.alignment == QTextCharFormat::AlignBottom)
                shift = rowHeight - cell.height;
            for (PendingLine line : cell.lines) {
                line.top += shift;
                line.bottom += shift;
                line.drawY += shift;
                textBottom = std::max(textBottom, line.bottom);
                rowLines.push_back(line);
            }
            for (BorderLine b : cell.borders) {
                b.line.translate(0, shift);
                row.borders.push_back(b);
            }
        }
        for (size_t c = 0; c < row.cells.size(); ++c) {
            row.cells[c].setHeight(rowHeight);
            // Not the cell's background property: a cell shares its format with its first
            // paragraph's mark, whose background is the text's highlight.
            const QBrush fill = cells[c].format.brushProperty(TextDocumentPages::CellFillProperty);
            if (fill.style() != Qt::NoBrush)
                row.fills.emplace_back(row.cells[c], fill);
            addCellBorder(cells[c].format, row.cells[c], border, format.borderBrush(), row.borders);
        }
        // Bands of this row point back to its fills and borders by this index.
        const int rowIndex = int(rows_.size());
        rows_.push_back(std::move(row));

        // The row may break between two lines of its cells wherever no line of another cell
        // straddles the break; each piece between such breaks is a band. The space below the
        // last line (padding, a paragraph's space after) may run past a page's end.
        std::stable_sort(rowLines.begin(), rowLines.end(),
                         [](const PendingLine& a, const PendingLine& b) { return a.top < b.top; });
        struct Piece {  // the lines [first, end) of rowLines
            double top;
            double bottom;
            size_t first;
            size_t end;
        };
        const auto linesOf = [&rowLines](const Piece& piece) {
            return std::span<const PendingLine>(rowLines).subspan(piece.first, piece.end - piece.first);
        };
        std::vector<Piece> pieces;
        for (size_t i = 0; i < rowLines.size(); ++i) {
            const PendingLine& line = rowLines[i];
            if (!pieces.empty() && line.top < pieces.back().bottom - kOverlapTolerance) {
                pieces.back().bottom = std::max(pieces.back().bottom, line.bottom);
                pieces.back().end = i + 1;
            } else {
                pieces.push_back(Piece{line.top, line.bottom, i, i + 1});
            }
        }
        // A page that starts inside the row starts at a character of the piece, after those of
        // the pieces before: a piece whose characters all come earlier (a cell aligned lower
        // than the next) cannot start a page and joins the piece before it.
        const int group = ++groups_;
        const int first = int(bands_.size());
        int lastPosition = -1;
        for (const Piece& piece : pieces) {
            if (stopHere())
                return;  // the layout is being given up
            // The piece's band position is the smallest character position of its lines that lies
            // after the previous band's, which keeps positions rising across the row.
            int position = -1;
            for (const PendingLine& line : linesOf(piece))
                if (line.position > lastPosition && (position < 0 || line.position < position))
                    position = line.position;
            // No line of this piece starts after the last band's position, so the piece is drawn
            // as part of the band before it and gets no break point.
            if (position < 0 && int(bands_.size()) > first) {
                Band& band = bands_.back();
                band.bottom = std::max(band.bottom, piece.bottom);
                for (const PendingLine& line : linesOf(piece))
                    lines_.push_back(Line{line.block, line.line, line.drawY});
                band.endLine = int(lines_.size());
                continue;
            }
            Band band;
            band.top = piece.top;
            band.bottom = piece.bottom;
            // When no position is found, the band starts at its first line's character.
            band.position = position < 0 ? linesOf(piece).front().position : position;
            band.group = group;
            band.row = rowIndex;
            band.keepTogether = kept;
            band.firstLine = int(lines_.size());
            for (const PendingLine& line : linesOf(piece))
                lines_.push_back(Line{line.block, line.line, line.drawY});
            band.endLine = int(lines_.size());
            bands_.push_back(band);
            lastPosition = band.position;
        }
        if (int(bands_.size()) == first) {  // a row without lines still takes its room
            Band band;
            band.top = rowTop;
            band.bottom = rowTop + rowHeight;
            // The row's position is its first cell's first character.
            band.position = table->cellAt(r, 0).firstPosition();
            band.group = group;
            band.row = rowIndex;
            band.firstLine = band.endLine = int(lines_.size());
            bands_.push_back(band);
        }
        // The row's first band reaches up to the row's top, so the border and padding above the
        // first line go with it.
        bands_[size_t(first)].top = rowTop;
        if (r == 0)
            bands_[size_t(first)].breakBefore = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        // The last band reaches down to the lowest text plus the inset.
        bands_.back().bottom = std::max(bands_.back().bottom, textBottom + inset);
        // All bands of the row form one group, so a kept row moves to the next page as a whole in
        // keptBreak.
        for (size_t i = size_t(first); i < bands_.size(); ++i) {
            bands_[i].groupFirst = first;
            bands_[i].groupEnd = int(bands_.size());
        }
        y = rowTop + rowHeight;
    }
    // tables_ and tableBoxes_ are parallel; frameBoundingRect finds a table's box by its index.
    tables_.push_back(table);
    tableBoxes_.push_back(QRectF(columnX.front(), tableTop, tableWidth, y - tableTop));
    y += std::max(0.0, finite(format.bottomMargin()));
}

void TextFlowLayout::drawBands(QPainter& painter, int first, int end) const
{
    // lastRow makes each row's fills and borders draw once, when its first band in the range is
    // drawn. They are drawn for the whole row; the caller's clip cuts off the part on another
    // page.
    int lastRow = -1;
    // When this painter has a link-area receiver, the link areas of each drawn line are reported
    // to it.
    LinkAreaReceiver* links = LinkAreaReceiver::of(painter);
    for (int i = std::max(first, 0); i < end && i < int(bands_.size()); ++i) {
        const Band& band = bands_[size_t(i)];
        if (band.row >= 0 && band.row != lastRow && size_t(band.row) < rows_.size()) {
            const Row& row = rows_[size_t(band.row)];
            for (const auto& [box, brush] : row.fills)
                painter.fillRect(box, brush);
            if (!row.borders.empty()) {
                painter.save();
                painter.setBrush(Qt::NoBrush);
                for (const BorderLine& b : row.borders) {
                    // Square caps make the lines of neighbouring sides meet at the corners.
                    painter.setPen(QPen(b.brush, b.width, Qt::SolidLine, Qt::SquareCap));
                    painter.drawLine(b.line);
                }
                painter.restore();
            }
            lastRow = band.row;
        }
        for (int l = band.firstLine; l < band.endLine; ++l) {
            const Line& line = lines_[size_t(l)];
            // The block is looked up by number on each line; a line index that the block's layout
            // no longer has is skipped.
            const QTextBlock block = document()->findBlockByNumber(line.block);
            const QTextLayout* layout = block.layout();
            if (!layout || line.line >= layout->lineCount())
                continue;
            // The pen is reset before each line, so a border's pen does not carry over into the
            // text.
            painter.setPen(Qt::black);
            // x is 0 because each line already holds its x; y is where the line was placed, with
            // its line-spacing shift included.
            layout->lineAt(line.line).draw(&painter, QPointF(0, line.y));
            TabLeaders::draw(painter, block, layout->lineAt(line.line), QPointF(0, line.y));
            if (links)
                TextLinkAreas::report(*links, painter, block, layout->lineAt(line.line), QPointF(0, line.y));
        }
    }
}

void TextFlowLayout::draw(QPainter* painter, const PaintContext& context)
{
    // A stale layout draws nothing: its band and line indices may no longer match the blocks.
    if (changed_ || !painter)
        return;
    int first = 0;
    int end = int(bands_.size());
    if (context.clip.isValid()) {
        // Bands that end above the clip are skipped, and the range stops at the first band that
        // starts below it. For a clip from 1000 to 2000, a band from 900 to 1100 is drawn and a
        // band starting at 2001 ends the range.
        while (first < end && bands_[size_t(first)].bottom < context.clip.top())
            ++first;
        int last = first;
        while (last < end && bands_[size_t(last)].top <= context.clip.bottom())
            ++last;
        end = last;
    }
    drawBands(*painter, first, end);
}

int TextFlowLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy) const
{
    // Only y is tested; the first band whose span holds the point gives its first character, and
    // -1 means no band does.
    for (const Band& band : bands_)
        if (point.y() >= band.top && point.y() < band.bottom)
            return band.position;
    return -1;
}

int TextFlowLayout::pageCount() const
{
    // The whole flow is one tall page; TextDocumentPages cuts it into printed pages.
    return 1;
}

QSizeF TextFlowLayout::documentSize() const
{
    return QSizeF(width_, height_);
}

QRectF TextFlowLayout::frameBoundingRect(QTextFrame* frame) const
{
    // Only the root frame and tables have boxes; any other frame gives an empty rectangle.
    if (frame == document()->rootFrame())
        return QRectF(0, 0, width_, height_);
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i] == frame)
            return tableBoxes_[i];
    return QRectF();
}

QRectF TextFlowLayout::blockBoundingRect(const QTextBlock& block) const
{
    const int number = block.blockNumber();
    // A block that was not laid out, or whose number is out of range, gives an empty rectangle.
    return number >= 0 && size_t(number) < blockBoxes_.size() ? blockBoxes_[size_t(number)] : QRectF();
}

} // namespace quireline
