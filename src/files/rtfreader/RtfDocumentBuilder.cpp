#include "files/rtfreader/RtfDocumentBuilder.h"

#include "rendering/TextDocumentPages.h"

#include <QTextTableCellFormat>
#include <QUrl>
#include <algorithm>

namespace quireline {

namespace {
constexpr int kMaxColumns = 63;           // as many as word processors allow in a row
constexpr int32_t kDefaultCellWidth = 1440;
constexpr qreal kDefaultBorderWidth = 10;  // half a point
} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document)
    : document_(document), cursor_(&document)
{
}

void RtfDocumentBuilder::addText(const QString& text, const QTextCharFormat& format)
{
    if (text.isEmpty())
        return;
    characters_ += text.size();
    paragraphLength_ += text.size();
    std::vector<Run>& runs = paragraph_.runs;
    if (!runs.empty() && !runs.back().picture && runs.back().format == format) {
        runs.back().text += text;
        return;
    }
    runs.push_back(Run{text, format, false});
}

void RtfDocumentBuilder::addImage(const QImage& image, QSizeF size, const QTextCharFormat& format)
{
    const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat picture;
    picture.merge(format);
    picture.setName(name);
    picture.setWidth(size.width());
    picture.setHeight(size.height());
    ++characters_;
    ++paragraphLength_;
    paragraph_.runs.push_back(Run{QString(), picture, true});
}

bool RtfDocumentBuilder::markLastCharacter(int property, const QVariant& value)
{
    std::vector<Run>& runs = paragraph_.runs;
    while (!runs.empty() && !runs.back().picture && runs.back().text.isEmpty())
        runs.pop_back();
    if (runs.empty())
        return false;
    Run& last = runs.back();
    if (last.picture || last.text.size() == 1 ||
        (last.text.size() == 2 && last.text.back().isLowSurrogate() && last.text.front().isHighSurrogate())) {
        last.format.setProperty(property, value);
        return true;
    }
    // The character alone gets the property, so that it marks its own place.
    const qsizetype size = last.text.back().isLowSurrogate() && last.text.at(last.text.size() - 2).isHighSurrogate() ? 2 : 1;
    Run marked{last.text.right(size), last.format, false};
    marked.format.setProperty(property, value);
    last.text.chop(size);
    runs.push_back(std::move(marked));
    return true;
}

void RtfDocumentBuilder::prependText(const QString& text, const QTextCharFormat& format)
{
    characters_ += text.size();
    paragraphLength_ += text.size();
    paragraph_.runs.insert(paragraph_.runs.begin(), Run{text, format, false});
}

RtfDocumentBuilder::Paragraph RtfDocumentBuilder::takeParagraph(const QTextBlockFormat& format,
                                                                const QTextCharFormat& mark)
{
    Paragraph taken = std::move(paragraph_);
    paragraph_ = Paragraph();
    paragraphLength_ = 0;
    taken.format = format;
    taken.mark = mark;
    ++characters_;
    return taken;
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth)
{
    if (depth > 0) {
        Cell& cell = openCellAt(depth);
        cell.items.push_back(CellItem{takeParagraph(format, mark), nullptr});
        return;
    }
    writeBodyParagraph(takeParagraph(format, mark));
}

RtfDocumentBuilder::Cell& RtfDocumentBuilder::openCellAt(int depth)
{
    closeInnerTables(depth);
    while (int(inner_.size()) + 1 < depth)
        inner_.emplace_back();
    return depth <= 1 ? openCell_ : inner_[size_t(depth - 2)].openCell;
}

void RtfDocumentBuilder::closeInnerTables(int depth)
{
    // A table inside a cell ends where the text goes back to a lesser depth; a row it never
    // ended still belongs to it.
    while (!inner_.empty() && int(inner_.size()) + 1 > std::max(depth, 1)) {
        InnerTable inner = std::move(inner_.back());
        inner_.pop_back();
        if (!inner.openCell.items.empty())
            inner.cells.push_back(std::move(inner.openCell));
        if (!inner.cells.empty())
            inner.table.rows.push_back(Row{std::move(inner.cells), RtfRowLayout()});
        if (inner.table.rows.empty())
            continue;
        Cell& outer = inner_.empty() ? openCell_ : inner_.back().openCell;
        outer.items.push_back(CellItem{Paragraph(), std::make_shared<Table>(std::move(inner.table))});
    }
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth)
{
    depth = std::max(depth, 1);
    Cell& cell = openCellAt(depth);
    cell.items.push_back(CellItem{takeParagraph(format, mark), nullptr});
    std::vector<Cell>& cells = depth == 1 ? cells_ : inner_[size_t(depth - 2)].cells;
    cells.push_back(std::move(cell));
    cell = Cell();
}

void RtfDocumentBuilder::endRow(const RtfRowLayout& row, bool pageBreakBefore, int depth)
{
    if (depth >= 2) {
        Cell& open = openCellAt(depth);
        InnerTable& inner = inner_[size_t(depth - 2)];
        if (!open.items.empty()) {
            inner.cells.push_back(std::move(open));
            open = Cell();
        }
        if (!inner.cells.empty() || !row.cellRightEdges.isEmpty())
            inner.table.rows.push_back(Row{std::move(inner.cells), row});
        inner.cells.clear();
        return;
    }
    closeInnerTables(1);
    if (!openCell_.items.empty()) {
        cells_.push_back(std::move(openCell_));
        openCell_ = Cell();
    }
    if (!cells_.empty() || !row.cellRightEdges.isEmpty())
        writeRow(row, pageBreakBefore);
    cells_.clear();
}

void RtfDocumentBuilder::finish(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth,
                                const RtfRowLayout& row)
{
    if (!paragraph_.runs.empty()) {
        if (depth == 0 && rowOpen())
            endRow(row);
        endParagraph(format, mark, depth);
    }
    closeInnerTables(1);
    if (rowOpen())
        endRow(row);
    if (freshBlock_ && document_.blockCount() > 1)
        collapseFreshBlock();  // the empty block Qt keeps after a last table
}

void RtfDocumentBuilder::writeRuns(QTextCursor& cursor, const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.picture)
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
}

void RtfDocumentBuilder::writeBodyParagraph(Paragraph paragraph)
{
    QTextBlockFormat format = paragraph.format;
    const qreal after = format.bottomMargin();
    format.setTopMargin(format.topMargin() + spaceAfter_);
    format.setBottomMargin(0);
    spaceAfter_ = after;
    started_ = true;
    if (table_) {
        // A paragraph outside the table ends it. Qt drops the top margin of a block that
        // follows a table: the space goes below the table instead.
        QTextTableFormat tableFormat = table_->format();
        tableFormat.setBottomMargin(format.topMargin());
        table_->setFormat(tableFormat);
        format.setTopMargin(0);
        table_ = nullptr;
    }
    if (freshBlock_) {
        cursor_.setBlockFormat(format);
        cursor_.setBlockCharFormat(paragraph.mark);
        freshBlock_ = false;
    } else {
        cursor_.insertBlock(format, paragraph.mark);
    }
    writeRuns(cursor_, paragraph.runs);
}

void RtfDocumentBuilder::collapseFreshBlock()
{
    QTextBlockFormat none;
    none.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cursor_.setBlockFormat(none);
}

void RtfDocumentBuilder::breakBeforeContent()
{
    if (started_)
        return;
    // Pages are cut before characters: an empty paragraph stands on the empty first page.
    cursor_.setBlockFormat(QTextBlockFormat());
    freshBlock_ = false;
    started_ = true;
}

QTextTableFormat RtfDocumentBuilder::tableFormat(const RtfRowLayout& row, int columns)
{
    QTextTableFormat format;
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    const qreal border = row.borders ? kDefaultBorderWidth : 0;
    format.setBorder(border);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setAlignment(row.alignment);
    format.setLeftMargin(row.left);
    QList<QTextLength> widths;
    int32_t edge = row.left;
    int32_t last = kDefaultCellWidth;  // cells past the last edge are as wide as the last cell
    for (int i = 0; i < columns; ++i) {
        const int32_t right = i < row.cellRightEdges.size() ? row.cellRightEdges[i] : edge + last;
        last = std::max(right - edge, 1);
        widths.append(QTextLength(QTextLength::FixedLength, last));
        edge = std::max(right, edge + 1);
    }
    format.setColumnWidthConstraints(widths);
    return format;
}

QTextTable* RtfDocumentBuilder::tableFor(const RtfRowLayout& row, int columns, bool pageBreakBefore)
{
    if (!pageBreakBefore && table_ && table_->columns() == columns && tableRow_.sameColumns(row)) {
        table_->appendRows(1);
        return table_;
    }
    // A new table. After a paragraph it starts a block of its own; an empty block the cursor
    // stands in (at the start, or after another table) stays before it, with no height.
    started_ = true;
    if (freshBlock_)
        collapseFreshBlock();

    QTextTableFormat format = tableFormat(row, columns);
    format.setTopMargin(spaceAfter_);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    table_ = cursor_.insertTable(1, columns, format);
    tableRow_ = row;
    spaceAfter_ = 0;
    return table_;
}

int RtfDocumentBuilder::columnsOf(const RtfRowLayout& row, std::vector<Cell>& cells)
{
    // Cells beyond what a row can hold go into its last cell, so no text is lost.
    const int columns = std::clamp<int>(int(std::max<qsizetype>(cells.size(), row.cellRightEdges.size())), 1, kMaxColumns);
    while (int(cells.size()) > columns) {
        Cell extra = std::move(cells.back());
        cells.pop_back();
        for (CellItem& item : extra.items)
            cells.back().items.push_back(std::move(item));
    }
    return columns;
}

void RtfDocumentBuilder::writeRow(const RtfRowLayout& row, bool pageBreakBefore)
{
    const int columns = columnsOf(row, cells_);
    QTextTable* table = tableFor(row, columns, pageBreakBefore);
    writeRowCells(*table, table->rows() - 1, row, cells_);
    cursor_.movePosition(QTextCursor::End);
    freshBlock_ = true;
}

void RtfDocumentBuilder::writeRowCells(QTextTable& table, int r, const RtfRowLayout& row, const std::vector<Cell>& cells)
{
    for (int i = 0; i < table.columns(); ++i) {
        QTextTableCell cell = table.cellAt(r, i);
        const Cell* content = size_t(i) < cells.size() ? &cells[size_t(i)] : nullptr;
        // The space after a cell's last paragraph stays inside the cell (Qt would drop a last
        // block's bottom margin): it becomes padding.
        const qreal lastSpace = content && !content->items.empty() && !content->items.back().table
                                    ? content->items.back().paragraph.format.bottomMargin()
                                    : 0;
        QTextTableCellFormat cellFormat;
        cellFormat.setLeftPadding(std::max<int32_t>(row.paddingLeft, 0));
        cellFormat.setRightPadding(std::max<int32_t>(row.paddingRight, 0));
        cellFormat.setTopPadding(std::max<int32_t>(row.paddingTop, 0));
        cellFormat.setBottomPadding(std::max<int32_t>(row.paddingBottom, 0) + lastSpace);
        const Qt::Alignment vertical = i < row.cellAlignments.size() ? row.cellAlignments[i] : Qt::AlignTop;
        cellFormat.setVerticalAlignment(vertical == Qt::AlignVCenter ? QTextCharFormat::AlignMiddle
                                        : vertical == Qt::AlignBottom ? QTextCharFormat::AlignBottom
                                                                      : QTextCharFormat::AlignTop);
        if (row.keepTogether)
            cellFormat.setProperty(TextDocumentPages::KeepRowTogetherProperty, true);
        if (!row.cellBorders.isEmpty())
            setBorders(cellFormat, row.cellBorders[std::min<qsizetype>(i, row.cellBorders.size() - 1)]);
        if (content)
            writeCell(cell, content->items);
        // The cell's format shares its place with the first paragraph's mark: set it last.
        QTextCharFormat merged = cell.format();
        merged.merge(cellFormat);
        cell.setFormat(merged);
    }
}

void RtfDocumentBuilder::setBorders(QTextTableCellFormat& format, const RtfCellBorders& borders)
{
    // Every side is set, drawn or not: a cell's sides are only those it names.
    const auto brush = [](const RtfBorderSide& side) { return QBrush(side.color.isValid() ? side.color : QColor(Qt::black)); };
    format.setLeftBorder(borders[0].width);
    format.setLeftBorderBrush(brush(borders[0]));
    format.setTopBorder(borders[1].width);
    format.setTopBorderBrush(brush(borders[1]));
    format.setRightBorder(borders[2].width);
    format.setRightBorderBrush(brush(borders[2]));
    format.setBottomBorder(borders[3].width);
    format.setBottomBorderBrush(brush(borders[3]));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
}

void RtfDocumentBuilder::writeCell(QTextTableCell& cell, const std::vector<CellItem>& items)
{
    QTextCursor c = cell.firstCursorPosition();
    qreal spaceAfter = 0;
    bool fresh = true;  // the cursor's block holds no paragraph yet
    for (const CellItem& item : items) {
        if (item.table) {
            if (fresh) {  // an empty block stays before the table: it takes no room
                QTextBlockFormat none;
                none.setLineHeight(0, QTextBlockFormat::FixedHeight);
                c.setBlockFormat(none);
            }
            writeInnerTable(c, *item.table);
            fresh = true;
            spaceAfter = 0;
            continue;
        }
        const Paragraph& paragraph = item.paragraph;
        QTextBlockFormat format = paragraph.format;
        const qreal after = format.bottomMargin();
        format.setTopMargin(format.topMargin() + spaceAfter);
        format.setBottomMargin(0);
        spaceAfter = after;
        if (fresh) {
            c.setBlockFormat(format);
            c.setBlockCharFormat(paragraph.mark);
            fresh = false;
        } else {
            c.insertBlock(format, paragraph.mark);
        }
        writeRuns(c, paragraph.runs);
    }
    if (fresh && !items.empty() && items.back().table) {  // nothing follows the inner table
        QTextBlockFormat none;
        none.setLineHeight(0, QTextBlockFormat::FixedHeight);
        c.setBlockFormat(none);
    }
}

void RtfDocumentBuilder::writeInnerTable(QTextCursor& cursor, const Table& table)
{
    std::vector<std::vector<Cell>> rows;
    int columns = 1;
    for (const Row& row : table.rows) {
        rows.push_back(row.cells);
        columns = std::max(columns, columnsOf(row.layout, rows.back()));
    }
    const RtfRowLayout& first = table.rows.front().layout;
    QTextTable* inner = cursor.insertTable(int(rows.size()), columns, tableFormat(first, columns));
    for (size_t r = 0; r < rows.size(); ++r)
        writeRowCells(*inner, int(r), table.rows[r].layout, rows[r]);
    cursor.setPosition(inner->lastPosition() + 1);
}

} // namespace quireline
