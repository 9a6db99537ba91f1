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

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, bool inTable)
{
    if (inTable) {
        openCell_.paragraphs.push_back(takeParagraph(format, mark));
        return;
    }
    writeBodyParagraph(takeParagraph(format, mark));
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat& format, const QTextCharFormat& mark)
{
    openCell_.paragraphs.push_back(takeParagraph(format, mark));
    cells_.push_back(std::move(openCell_));
    openCell_ = Cell();
}

void RtfDocumentBuilder::endRow(const RtfRowLayout& row, bool pageBreakBefore)
{
    if (!openCell_.paragraphs.empty()) {
        cells_.push_back(std::move(openCell_));
        openCell_ = Cell();
    }
    if (!cells_.empty() || !row.cellRightEdges.isEmpty())
        writeRow(row, pageBreakBefore);
    cells_.clear();
}

void RtfDocumentBuilder::finish(const QTextBlockFormat& format, const QTextCharFormat& mark, bool inTable,
                                const RtfRowLayout& row)
{
    if (!paragraph_.runs.empty()) {
        if (!inTable && rowOpen())
            endRow(row);
        endParagraph(format, mark, inTable);
    }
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

    QTextTableFormat format;
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    const qreal border = row.borders ? kDefaultBorderWidth : 0;
    format.setBorder(border);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setAlignment(row.alignment);
    format.setTopMargin(spaceAfter_);
    format.setLeftMargin(row.left);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QList<QTextLength> widths;
    int32_t edge = row.left;
    for (int i = 0; i < columns; ++i) {
        const int32_t right = i < row.cellRightEdges.size() ? row.cellRightEdges[i] : edge + kDefaultCellWidth;
        widths.append(QTextLength(QTextLength::FixedLength, std::max(right - edge, 1)));
        edge = std::max(right, edge + 1);
    }
    format.setColumnWidthConstraints(widths);
    table_ = cursor_.insertTable(1, columns, format);
    tableRow_ = row;
    spaceAfter_ = 0;
    return table_;
}

void RtfDocumentBuilder::writeRow(const RtfRowLayout& row, bool pageBreakBefore)
{
    // Cells beyond what a row can hold go into its last cell, so no text is lost.
    const int columns = std::clamp<int>(int(std::max<qsizetype>(cells_.size(), row.cellRightEdges.size())), 1, kMaxColumns);
    while (int(cells_.size()) > columns) {
        Cell extra = std::move(cells_.back());
        cells_.pop_back();
        for (Paragraph& p : extra.paragraphs)
            cells_.back().paragraphs.push_back(std::move(p));
    }
    QTextTable* table = tableFor(row, columns, pageBreakBefore);
    const int r = table->rows() - 1;
    for (int i = 0; i < columns; ++i) {
        QTextTableCell cell = table->cellAt(r, i);
        const std::vector<Paragraph>* paragraphs = size_t(i) < cells_.size() ? &cells_[size_t(i)].paragraphs : nullptr;
        // The space after a cell's last paragraph stays inside the cell (Qt would drop a last
        // block's bottom margin): it becomes padding.
        const qreal lastSpace = paragraphs && !paragraphs->empty() ? paragraphs->back().format.bottomMargin() : 0;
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
        if (paragraphs)
            writeCell(cell, *paragraphs);
        // The cell's format shares its place with the first paragraph's mark: set it last.
        QTextCharFormat merged = cell.format();
        merged.merge(cellFormat);
        cell.setFormat(merged);
    }
    cursor_.movePosition(QTextCursor::End);
    freshBlock_ = true;
}

void RtfDocumentBuilder::writeCell(QTextTableCell& cell, const std::vector<Paragraph>& paragraphs)
{
    QTextCursor c = cell.firstCursorPosition();
    qreal spaceAfter = 0;
    bool first = true;
    for (const Paragraph& paragraph : paragraphs) {
        QTextBlockFormat format = paragraph.format;
        const qreal after = format.bottomMargin();
        format.setTopMargin(format.topMargin() + spaceAfter);
        format.setBottomMargin(0);
        spaceAfter = after;
        if (first) {
            c.setBlockFormat(format);
            c.setBlockCharFormat(paragraph.mark);
            first = false;
        } else {
            c.insertBlock(format, paragraph.mark);
        }
        writeRuns(c, paragraph.runs);
    }
}

} // namespace quireline
