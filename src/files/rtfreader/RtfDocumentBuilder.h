#pragma once
#include "files/rtfreader/RtfRowDefinition.h"
#include "files/rtfreader/RtfTextBox.h"
#include "rendering/TextPageFurniture.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quireline {

/// Fills a QTextDocument with the paragraphs, runs, pictures and table rows an RTF reader
/// finds, in reading order.
///
/// A paragraph is collected until it ends, because only then are its properties (and whether
/// it lies in a table cell) known. Table rows are collected until \row and then become a row
/// of a QTextTable (written in batches of rows, so that a long table takes linear time); a row
/// whose cell edges differ from the row before starts a new table. The
/// space after a paragraph is added to the space before the next (QTextDocument would keep only
/// the larger of the two).
class RtfDocumentBuilder {
public:
    explicit RtfDocumentBuilder(QTextDocument& document);
    /// Asked every few thousand rows or paragraphs of a cell while they are written; when it
    /// returns false the rest is left out (the read is being stopped).
    void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }

    /// Text of the open paragraph.
    void addText(const QString& text, const QTextCharFormat& format);
    /// A picture of the open paragraph, drawn at `size` twips.
    void addImage(const QImage& image, QSizeF size, const QTextCharFormat& format);
    /// Text put in front of the open paragraph (a list label made by the reader).
    void prependText(const QString& text, const QTextCharFormat& format);
    /// Gives the open paragraph's last character (or picture) the character format property
    /// `property`; false when the paragraph is empty.
    bool markLastCharacter(int property, const QVariant& value);
    /// Whether the open paragraph has anything in it yet.
    bool paragraphEmpty() const { return paragraph_.runs.empty(); }
    /// Characters of the open paragraph.
    qsizetype paragraphLength() const { return paragraphLength_; }
    /// The width in twips of the open paragraph's text before its first tab (a list label);
    /// -1 when it has no tab.
    qreal widthBeforeFirstTab() const;

    /// Ends the open paragraph: in the body (depth 0), or in the open cell of a table row at
    /// `depth` (1 for a table of the body, 2 for a table inside its cell ...). A paragraph
    /// less deep than tables inside cells ends those tables.
    void endParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth);
    /// Whether cells have been ended since the last row.
    bool rowOpen() const { return !cells_.empty() || !openCell_.items.empty() || !inner_.empty(); }
    /// Ends the open paragraph and the cell at `depth` it belongs to.
    void endCell(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth = 1);
    /// Ends the row at `depth` of the cells ended so far. With `pageBreakBefore` a row of the
    /// body's table starts a new table that begins a page.
    void endRow(const RtfRowLayout& row, bool pageBreakBefore = false, int depth = 1);
    /// Ends the document: a last paragraph that has content is kept, an open row is ended
    /// with `row`.
    void finish(const QTextBlockFormat& format, const QTextCharFormat& mark, int depth, const RtfRowLayout& row);

    /// A page break before the document's first paragraph or table: the first page stays
    /// empty. Does nothing once content has been written.
    void breakBeforeContent();

    /// Characters taken so far (text, pictures and paragraph ends).
    qsizetype characters() const { return characters_; }

    /// The paragraphs of a box of text, collected apart from the body.
    struct BoxText;
    /// Starts collecting the text of a box: paragraphs (and cells) ended from now on go into
    /// it, whatever their depth, and rows are not ended. The open paragraph waits until
    /// endTextBox().
    void beginTextBox();
    /// Whether a box's text is being collected.
    bool inTextBox() const { return !boxes_.empty(); }
    /// Ends the collection and gives the box's paragraphs; its last paragraph, when it has
    /// content, ends with `format`. Null when nothing was collected.
    std::shared_ptr<BoxText> endTextBox(const QTextBlockFormat& format, const QTextCharFormat& mark);
    /// Joins `more` to the end of `text`; either may be null.
    static std::shared_ptr<BoxText> joined(std::shared_ptr<BoxText> text, const std::shared_ptr<BoxText>& more);
    /// Places a box at the anchor, before the open paragraph: in the body as a cell of a table
    /// of one row (boxes placed one after the other that do not overlap across the column share
    /// the row; `text` null for a box without text), in the open cell at `depth` or in a box
    /// being collected as its paragraphs.
    void addTextBox(const std::shared_ptr<BoxText>& text, const RtfTextBox& box, int depth, bool pageBreakBefore);
    /// Ends the open paragraph in a positioned frame of the body: paragraphs ended in a row with
    /// the same `box` and `placement` share one frame. A frame with a placement becomes a placed
    /// box anchored at the next paragraph; one without stands at its place in the text.
    void endFramedParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark, const RtfTextBox& box,
                            const std::optional<TextPageFurniture::BoxPlacement>& placement = std::nullopt);

    /// A box placed on the page out of the text's flow (its width and look from `box`),
    /// anchored at the next paragraph ended in the body or a table cell (the open one, when
    /// the box is read inside it). See TextPageFurniture::PlacedBox.
    void placeBox(const std::shared_ptr<BoxText>& text, const RtfTextBox& box,
                  const TextPageFurniture::BoxPlacement& placement);
    /// The placed boxes so far, in reading order; their documents are in the reader's defaults
    /// of this document.
    std::vector<TextPageFurniture::PlacedBox> takePlacedBoxes() { return std::move(placed_); }

private:
    struct Run {
        QString text;
        QTextCharFormat format;  ///< a QTextImageFormat for a picture
        bool picture = false;
    };
    struct Paragraph {
        std::vector<Run> runs;
        QTextBlockFormat format;
        QTextCharFormat mark;
    };
    struct Table;
    /// A paragraph of a cell, or a table inside the cell.
    struct CellItem {
        Paragraph paragraph;
        std::shared_ptr<Table> table;
    };
    struct Cell {
        std::vector<CellItem> items;
    };
    struct Row {
        std::vector<Cell> cells;
        RtfRowLayout layout;
    };
    struct Table {
        std::vector<Row> rows;
    };
    /// A table inside a cell while it is read: its rows so far and its open row.
    struct InnerTable {
        Table table;
        std::vector<Cell> cells;
        Cell openCell;
    };

    Paragraph takeParagraph(const QTextBlockFormat& format, const QTextCharFormat& mark);
    void writeBodyParagraph(Paragraph paragraph);
    static void writeRuns(QTextCursor& cursor, const std::vector<Run>& runs);
    void writeRow(const RtfRowLayout& row, bool pageBreakBefore);
    /// Whether to write on: asks keepGoing_ every 1,024 rows or cell paragraphs.
    bool goOn();
    void writeRowCells(QTextTable& table, int r, const RtfRowLayout& row, const std::vector<Cell>& cells);
    /// Writes a cell's paragraphs and tables and then gives the cell `cellFormat`.
    void writeCell(QTextTableCell& cell, const std::vector<CellItem>& items,
                   const QTextTableCellFormat& cellFormat);
    static void setBorders(QTextTableCellFormat& format, const RtfCellBorders& borders);
    void writeInnerTable(QTextCursor& cursor, const Table& table);
    static QTextTableFormat tableFormat(const RtfRowLayout& row, int columns);
    static int columnsOf(const RtfRowLayout& row, std::vector<Cell>& cells);
    Cell& openCellAt(int depth);
    void closeInnerTables(int depth);
    void flushRows();
    void collapseFreshBlock();
    /// A box and its text, waiting for the boxes beside it.
    struct PendingBox {
        RtfTextBox box;
        std::vector<CellItem> items;
    };
    void writeBoxRow(std::vector<PendingBox>& boxes, bool pageBreakBefore);
    /// Gives a paragraph of the body or a cell the anchor of the boxes placed before it.
    void anchorPlacedBoxes(Paragraph& paragraph);
    void placeFrame(const std::shared_ptr<BoxText>& text);
    /// The width the paragraphs of `items` take, at most `most` twips.
    double textWidth(const std::vector<CellItem>& items, double most) const;
    void copyPictures(QTextDocument& target, const std::vector<CellItem>& items) const;
    void flushFrame();
    void flushBoxRow();
    /// The text of a box being collected, and the body's paragraph that waits for it.
    struct OpenBox {
        std::vector<CellItem> items;
        Paragraph waiting;
        qsizetype waitingLength = 0;
    };

    QTextDocument& document_;
    QTextCursor cursor_;
    Paragraph paragraph_;
    bool freshBlock_ = true;       ///< the cursor's block holds no paragraph yet
    bool started_ = false;         ///< a paragraph or table has been written
    qreal spaceAfter_ = 0;         ///< space after the last body paragraph
    std::vector<Cell> cells_;      ///< the cells of the open row
    Cell openCell_;
    std::vector<InnerTable> inner_;  ///< tables inside the open cell, from depth 2 on
    QTextTable* table_ = nullptr;  ///< the table the next row joins, if its cells fit
    bool newTable_ = false;        ///< the pending rows begin a table not yet written
    bool newTableBreaksPage_ = false;
    int tableColumns_ = 0;         ///< the columns of that table
    RtfRowLayout tableRow_;        ///< the layout of that table's rows
    std::vector<Row> pendingRows_;  ///< rows ended but not yet written to the document
    QTextTable* box_ = nullptr;    ///< the box just written, when nothing followed it yet
    std::vector<OpenBox> boxes_;   ///< boxes whose text is being collected, innermost last
    std::vector<CellItem> frame_;  ///< the paragraphs of the open positioned frame
    RtfTextBox frameBox_;
    std::optional<TextPageFurniture::BoxPlacement> framePlacement_;
    std::vector<TextPageFurniture::PlacedBox> placed_;
    int anchoredBoxes_ = 0;  ///< placed boxes whose anchor paragraph has been ended
    std::vector<PendingBox> boxRow_;  ///< boxes side by side at the anchor, not yet written
    bool boxRowBreak_ = false;        ///< their row starts a page
    int pictures_ = 0;
    qsizetype characters_ = 0;
    qsizetype paragraphLength_ = 0;
    std::function<bool()> keepGoing_;
    bool stopped_ = false;
    uint32_t writes_ = 0;  ///< rows and cell paragraphs written, for keepGoing_
};

struct RtfDocumentBuilder::BoxText {
    std::vector<CellItem> items;
};

} // namespace quireline
