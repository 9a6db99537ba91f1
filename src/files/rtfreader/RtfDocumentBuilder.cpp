#include "files/rtfreader/RtfDocumentBuilder.h"

#include "rendering/TextDocumentPages.h"

#include <QFontMetricsF>
#include <QTextTableCellFormat>
#include <QUrl>
#include <algorithm>

namespace quireline {

namespace {
constexpr int kMaxColumns = 63;           // as many as word processors allow in a row
constexpr int32_t kDefaultCellWidth = 1440;
constexpr qreal kDefaultBorderWidth = 10;  // half a point
constexpr size_t kRowBatch = 4096;         // table rows written to the document at once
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

qreal RtfDocumentBuilder::widthBeforeFirstTab() const
{
    qreal width = 0;
    for (const Run& run : paragraph_.runs) {
        if (run.picture)
            return -1;  // a label is text
        const qsizetype tab = run.text.indexOf(u'\t');
        width += QFontMetricsF(run.format.font()).horizontalAdvance(tab < 0 ? run.text : run.text.left(tab));
        if (tab >= 0)
            return width;
    }
    return -1;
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
    if (!boxes_.empty()) {
        boxes_.back().items.push_back(CellItem{takeParagraph(format, mark), nullptr});
        return;
    }
    if (depth > 0) {
        Cell& cell = openCellAt(depth);
        cell.items.push_back(CellItem{takeParagraph(format, mark), nullptr});
        anchorPlacedBoxes(cell.items.back().paragraph);
        return;
    }
    flushFrame();
    Paragraph paragraph = takeParagraph(format, mark);
    anchorPlacedBoxes(paragraph);
    writeBodyParagraph(std::move(paragraph));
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
    if (!boxes_.empty()) {  // a box's text is kept as its paragraphs
        endParagraph(format, mark, 0);
        return;
    }
    depth = std::max(depth, 1);
    Cell& cell = openCellAt(depth);
    cell.items.push_back(CellItem{takeParagraph(format, mark), nullptr});
    anchorPlacedBoxes(cell.items.back().paragraph);
    std::vector<Cell>& cells = depth == 1 ? cells_ : inner_[size_t(depth - 2)].cells;
    cells.push_back(std::move(cell));
    cell = Cell();
}

void RtfDocumentBuilder::endRow(const RtfRowLayout& row, bool pageBreakBefore, int depth)
{
    if (!boxes_.empty())
        return;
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
    flushFrame();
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
    while (!boxes_.empty())  // a box the data never ended: its text stays where it is
        addTextBox(endTextBox(format, mark), RtfTextBox(), depth, false);
    if (!paragraph_.runs.empty()) {
        if (depth == 0 && rowOpen())
            endRow(row);
        endParagraph(format, mark, depth);
    }
    flushFrame();
    flushBoxRow();
    closeInnerTables(1);
    if (rowOpen())
        endRow(row);
    flushRows();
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
    flushRows();
    flushBoxRow();
    QTextBlockFormat format = paragraph.format;
    const qreal after = format.bottomMargin();
    format.setTopMargin(format.topMargin() + spaceAfter_);
    format.setBottomMargin(0);
    spaceAfter_ = after;
    started_ = true;
    if (QTextTable* before = table_ ? table_ : box_) {
        // A paragraph outside the table ends it. Qt drops the top margin of a block that
        // follows a table: the space goes below the table instead.
        QTextTableFormat tableFormat = before->format();
        tableFormat.setBottomMargin(format.topMargin());
        before->setFormat(tableFormat);
        format.setTopMargin(0);
        table_ = nullptr;
        box_ = nullptr;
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

void RtfDocumentBuilder::flushRows()
{
    if (pendingRows_.empty())
        return;
    const int count = int(pendingRows_.size());
    int first = 0;
    if (newTable_) {
        // After a paragraph the table starts a block of its own; an empty block the cursor
        // stands in (at the start, or after another table) stays before it, with no height.
        if (freshBlock_)
            collapseFreshBlock();
        QTextTableFormat format = tableFormat(tableRow_, tableColumns_);
        format.setTopMargin(spaceAfter_);
        if (newTableBreaksPage_)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table_ = cursor_.insertTable(count, tableColumns_, format);
        box_ = nullptr;
        spaceAfter_ = 0;
        newTable_ = false;
    } else {
        first = table_->rows();
        table_->appendRows(count);
    }
    for (int r = 0; r < count && goOn(); ++r)
        writeRowCells(*table_, first + r, pendingRows_[size_t(r)].layout, pendingRows_[size_t(r)].cells);
    pendingRows_.clear();
    cursor_.movePosition(QTextCursor::End);
    freshBlock_ = true;
}

int RtfDocumentBuilder::columnsOf(const RtfRowLayout& row, std::vector<Cell>& cells)
{
    // Cells beyond what a row can hold go into its last cell, in their order, so no text is
    // lost.
    const int columns = std::clamp<int>(int(std::max<qsizetype>(cells.size(), row.cellRightEdges.size())), 1, kMaxColumns);
    if (int(cells.size()) > columns) {
        std::vector<CellItem>& last = cells[size_t(columns - 1)].items;
        for (size_t i = size_t(columns); i < cells.size(); ++i)
            std::move(cells[i].items.begin(), cells[i].items.end(), std::back_inserter(last));
        cells.resize(size_t(columns));
    }
    return columns;
}

void RtfDocumentBuilder::writeRow(const RtfRowLayout& row, bool pageBreakBefore)
{
    // Rows are written to the document in batches: Qt's table rescans all its cells after each
    // change of its rows, so a row at a time would take time in the square of the rows.
    flushBoxRow();
    const int columns = columnsOf(row, cells_);
    const bool joins = !pageBreakBefore && (table_ || newTable_) && tableColumns_ == columns && tableRow_.sameColumns(row);
    if (!joins) {
        flushRows();
        newTable_ = true;
        newTableBreaksPage_ = pageBreakBefore;
        tableColumns_ = columns;
        tableRow_ = row;
        started_ = true;
    }
    pendingRows_.push_back(Row{std::move(cells_), row});
    if (pendingRows_.size() >= kRowBatch)
        flushRows();
}

bool RtfDocumentBuilder::goOn()
{
    // A row of a hundred thousand cells, or a batch of rows, is written at one token of the
    // input: the read's own progress checks would come only after it.
    if (!stopped_ && keepGoing_ && (++writes_ & 1023u) == 0 && !keepGoing_())
        stopped_ = true;
    return !stopped_;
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
        writeCell(cell, content ? content->items : std::vector<CellItem>(), cellFormat);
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

void RtfDocumentBuilder::writeCell(QTextTableCell& cell, const std::vector<CellItem>& items,
                                   const QTextTableCellFormat& cellFormat)
{
    // The cell's format shares its place with the first paragraph's mark: the two are merged
    // and set once, at the end (each change of a cell's format costs a pass over the table).
    QTextCharFormat merged = items.empty() || items.front().table ? cell.format() : items.front().paragraph.mark;
    merged.merge(cellFormat);
    QTextCursor c = cell.firstCursorPosition();
    qreal spaceAfter = 0;
    bool fresh = true;  // the cursor's block holds no paragraph yet
    for (const CellItem& item : items) {
        if (!goOn())
            break;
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
            if (&item != &items.front())  // the first paragraph's mark is in `merged`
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
    cell.setFormat(merged);
}

void RtfDocumentBuilder::beginTextBox()
{
    OpenBox box;
    box.waiting = std::move(paragraph_);
    box.waitingLength = paragraphLength_;
    paragraph_ = Paragraph();
    paragraphLength_ = 0;
    boxes_.push_back(std::move(box));
}

std::shared_ptr<RtfDocumentBuilder::BoxText> RtfDocumentBuilder::endTextBox(const QTextBlockFormat& format,
                                                                            const QTextCharFormat& mark)
{
    if (boxes_.empty())
        return nullptr;
    if (!paragraph_.runs.empty())
        boxes_.back().items.push_back(CellItem{takeParagraph(format, mark), nullptr});
    OpenBox box = std::move(boxes_.back());
    boxes_.pop_back();
    paragraph_ = std::move(box.waiting);
    paragraphLength_ = box.waitingLength;
    if (box.items.empty())
        return nullptr;
    auto text = std::make_shared<BoxText>();
    text->items = std::move(box.items);
    return text;
}

std::shared_ptr<RtfDocumentBuilder::BoxText> RtfDocumentBuilder::joined(std::shared_ptr<BoxText> text,
                                                                        const std::shared_ptr<BoxText>& more)
{
    if (!text)
        return more;
    if (more)
        text->items.insert(text->items.end(), more->items.begin(), more->items.end());
    return text;
}

void RtfDocumentBuilder::addTextBox(const std::shared_ptr<BoxText>& text, const RtfTextBox& box, int depth,
                                    bool pageBreakBefore)
{
    if (!boxes_.empty() || depth > 0) {
        if (!text)
            return;  // a rectangle inside a box or a cell is left out
        std::vector<CellItem>& items = !boxes_.empty() ? boxes_.back().items : openCellAt(depth).items;
        items.insert(items.end(), text->items.begin(), text->items.end());
        return;
    }
    flushFrame();
    // Boxes that follow each other side by side share a row; one that overlaps another across
    // the column by more than a quarter of the narrower one, or starts a page, starts a row of
    // its own. (Boxes a little wider than the column overlap once they are moved into it.)
    const bool overlaps = std::any_of(boxRow_.begin(), boxRow_.end(), [&box](const PendingBox& other) {
        const int64_t overlap = std::min<int64_t>(box.left + box.width, other.box.left + other.box.width) -
                                std::max(box.left, other.box.left);
        return overlap > std::min(box.width, other.box.width) / 4;
    });
    if (overlaps || pageBreakBefore)
        flushBoxRow();
    PendingBox pending{box, {}};
    if (text) {
        pending.items = text->items;
    } else {
        Paragraph empty;  // a box without text: a line that takes no room
        empty.format.setLineHeight(1, QTextBlockFormat::FixedHeight);
        pending.items.push_back(CellItem{empty, nullptr});
    }
    boxRow_.push_back(std::move(pending));
    boxRowBreak_ = boxRowBreak_ || pageBreakBefore;
    started_ = true;
}

void RtfDocumentBuilder::endFramedParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark,
                                            const RtfTextBox& box,
                                            const std::optional<TextPageFurniture::BoxPlacement>& placement)
{
    if (!boxes_.empty()) {
        endParagraph(format, mark, 0);
        return;
    }
    // A page break before a paragraph starts a frame of its own.
    if (!frame_.empty() && (!(frameBox_ == box) || framePlacement_ != placement ||
                            (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)))
        flushFrame();
    frameBox_ = box;
    framePlacement_ = placement;
    frame_.push_back(CellItem{takeParagraph(format, mark), nullptr});
}

void RtfDocumentBuilder::flushFrame()
{
    if (frame_.empty())
        return;
    if (framePlacement_) {
        auto text = std::make_shared<BoxText>();
        text->items = std::move(frame_);
        frame_.clear();
        placeFrame(text);
        return;
    }
    flushBoxRow();
    std::vector<PendingBox> frame(1);
    frame.front().box = frameBox_;
    frame.front().items = std::move(frame_);
    frame_.clear();
    const bool pageBreakBefore =
        frame.front().items.front().paragraph.format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    writeBoxRow(frame, pageBreakBefore);
}

void RtfDocumentBuilder::flushBoxRow()
{
    if (boxRow_.empty())
        return;
    std::vector<PendingBox> row = std::move(boxRow_);
    boxRow_.clear();
    const bool pageBreakBefore = boxRowBreak_;
    boxRowBreak_ = false;
    writeBoxRow(row, pageBreakBefore);
}

void RtfDocumentBuilder::writeBoxRow(std::vector<PendingBox>& boxes, bool pageBreakBefore)
{
    // A table of one row: a cell for each box, empty cells for the gaps between them. An empty
    // block the cursor stands in stays before it, with no height. Rows ended before the boxes
    // go into the document first.
    flushRows();
    started_ = true;
    if (freshBlock_)
        collapseFreshBlock();
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const PendingBox& a, const PendingBox& b) { return a.box.left < b.box.left; });
    QList<QTextLength> widths;
    std::vector<const PendingBox*> cells;
    int32_t edge = boxes.front().box.left;
    for (const PendingBox& b : boxes) {
        if (b.box.left > edge) {
            widths.append(QTextLength(QTextLength::FixedLength, b.box.left - edge));
            cells.push_back(nullptr);
        }
        // A box that overlaps the one before a little starts where that one ends.
        const int32_t start = std::max(edge, b.box.left);
        const int32_t end = std::max(b.box.left + b.box.width, start + 1);
        widths.append(QTextLength(QTextLength::FixedLength, end - start));
        cells.push_back(&b);
        edge = end;
    }
    QTextTableFormat format;
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setBorder(0);
    const RtfTextBox& first = boxes.front().box;
    // A box alone keeps its alignment; side by side they keep their places from the left.
    format.setAlignment(boxes.size() == 1 ? first.alignment : Qt::AlignLeft);
    format.setLeftMargin(std::max(first.left, 0));
    format.setColumnWidthConstraints(widths);
    format.setTopMargin(spaceAfter_);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextTable* table = cursor_.insertTable(1, int(cells.size()), format);
    for (int c = 0; c < int(cells.size()); ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        QTextTableCellFormat cellFormat;
        RtfCellBorders sides;  // none for a gap
        const PendingBox* b = cells[size_t(c)];
        if (b) {
            const RtfTextBox& box = b->box;
            cellFormat.setLeftPadding(std::max(box.paddingLeft, 0));
            cellFormat.setRightPadding(std::max(box.paddingRight, 0));
            cellFormat.setTopPadding(std::max(box.paddingTop, 0));
            cellFormat.setBottomPadding(std::max(box.paddingBottom, 0));
            cellFormat.setProperty(TextDocumentPages::CellMinimumHeightProperty, qreal(std::max(box.height, 0)));
            if (box.fill.isValid())
                cellFormat.setProperty(TextDocumentPages::CellFillProperty, QBrush(box.fill));
            sides.fill(RtfBorderSide{std::max(box.borderWidth, 0), box.borderColor});
        }
        setBorders(cellFormat, sides);
        writeCell(cell, b ? b->items : std::vector<CellItem>(), cellFormat);
    }
    cursor_.movePosition(QTextCursor::End);
    freshBlock_ = true;
    spaceAfter_ = 0;
    table_ = nullptr;
    box_ = table;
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
