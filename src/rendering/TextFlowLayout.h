#pragma once
#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QLineF>
#include <QRectF>
#include <QTextBlockFormat>
#include <QTextOption>
#include <functional>
#include <vector>

class QTextBlock;
class QTextTable;
class QTextTableCell;
class QTextTableFormat;

namespace quireline {

/// Lays a QTextDocument out as one long column of lines, for TextDocumentPages to cut into
/// pages.
///
/// Installed as the document's layout, it lays out each paragraph's QTextLayout itself: lines
/// broken at the column's width (less indents), stacked by the paragraph's line spacing, with
/// the spacing before and after paragraphs added. Tables are laid out with fixed, percentage or
/// shared column widths, their cells' padding and vertical alignment, and a border: the sides a
/// cell's format names (QTextTableCellFormat's per-side borders), else the table's all around.
/// A cell with a fill (TextDocumentPages::CellFillProperty) has its box filled; a cell with a
/// least height (CellMinimumHeightProperty) makes its row that high at least. A table inside a
/// cell is laid out as a table in the cell's width, its lines part of the outer row. Every
/// position is kept in double precision by this layout, not in the lines: Qt's own document
/// layout holds positions in 26.6 fixed point, which in twips ends after some 2,300 pages.
///
/// What it records: the bands a page break may fall between (a line, or the lines of a table
/// row that stand side by side) with their character positions and the properties that keep
/// them together, the lines to draw for each band, and the boxes of table rows.
class TextFlowLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    /// A line of a paragraph, where it is drawn.
    struct Line {
        int block = 0;  ///< block number
        int line = 0;   ///< line of the block's layout
        double y = 0;   ///< where the line's own position (x in the line, y 0) is drawn
    };
    /// A strip that a page break may not cut.
    struct Band {
        double top = 0;
        double bottom = 0;
        int position = 0;   ///< its first character
        int group = 0;      ///< the paragraph (or table row) it belongs to
        int groupFirst = 0; ///< the first band of the group
        int groupEnd = 0;   ///< the band after the group's last
        int firstLine = 0;  ///< its lines: [firstLine, endLine) of lines()
        int endLine = 0;
        int row = -1;       ///< the table row it belongs to, -1 for none
        bool breakBefore = false;
        bool keepTogether = false;
        bool keepWithNext = false;
        bool widowControl = false;
    };
    /// A line of a cell's border.
    struct BorderLine {
        QLineF line;
        double width = 0;
        QBrush brush;
    };
    /// A table row: its cells' boxes and the lines of their borders (with those of tables
    /// inside its cells).
    struct Row {
        std::vector<QRectF> cells;
        std::vector<BorderLine> borders;
        std::vector<std::pair<QRectF, QBrush>> fills;  ///< cells with a background, drawn first
    };

    explicit TextFlowLayout(QTextDocument* document);
    ~TextFlowLayout() override;

    /// From character `position` on, the paragraphs and tables of the document's top level are
    /// laid out `width` twips wide (a part of the text with columns of its own). A change inside
    /// a paragraph applies to its lines from the one that starts at `position` on (a paragraph
    /// that goes on into a column of another width).
    struct WidthChange {
        int position = 0;
        double width = 0;
        bool operator==(const WidthChange&) const = default;
    };

    /// Lays the whole document out `width` twips wide; lines that overshoot by `tolerance`
    /// still fit.
    void layOut(double width, double tolerance);
    /// The widths that differ from layOut()'s in parts of the document, by position; they
    /// apply from the next layOut() on.
    void setWidthChanges(std::vector<WidthChange> changes) { widthChanges_ = std::move(changes); }
    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<Band>& bands() const { return bands_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Row>& rows() const { return rows_; }
    /// Whether the document changed since the last layOut().
    bool changed() const { return changed_; }
    /// Asked now and then while laying out (every 64 lines, paragraphs or table rows); when it
    /// returns false the layout stops where it is, and stopped() says so.
    void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }
    /// Whether the last layOut() was stopped before the document's end.
    bool stopped() const { return stopped_; }

    /// Draws bands [first, end) with their lines and table borders; positions as laid out.
    void drawBands(QPainter& painter, int first, int end) const;

    // QAbstractTextDocumentLayout
    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct PendingLine;
    /// Lays out one paragraph from `y` on in the column [left, left + width); returns its lines.
    /// With `followChanges`, a width change inside the paragraph gives the lines from it on
    /// its width.
    std::vector<PendingLine> layOutBlock(const QTextBlock& block, double left, double width, double& y,
                                         bool followChanges = false);
    /// The paragraph's tab stops for a line of `width` twips.
    static QList<QTextOption::Tab> endingTabs(const QTextBlockFormat& format, double width);
    void addParagraph(const QTextBlock& block, const std::vector<PendingLine>& lines);
    void layOutTable(QTextTable* table, double left, double width, double& y);
    /// Lays out the content of a cell from `y` on: its paragraphs and the tables inside it.
    void layOutCellContent(const QTextTableCell& cell, double left, double width, double& y,
                           std::vector<PendingLine>& lines, std::vector<BorderLine>& borders);
    /// Lays out a table inside a cell from `y` on, all its rows, fitted into `width`.
    void layOutInnerTable(QTextTable* table, double left, double width, double& y,
                          std::vector<PendingLine>& lines, std::vector<BorderLine>& borders);
    /// The left edges of a table's columns and its right edge.
    std::vector<double> columnEdges(const QTextTableFormat& format, int columns, double left, double width,
                                    bool fit) const;
    void layOutFrame(QTextFrame* frame, double left, double width, double& y);
    /// The width of the top level's paragraph or table that begins at `position`.
    double widthAt(int position) const;
    /// Whether the layout is to stop here (asks the keep-going hook now and then).
    bool stopHere();

    double width_ = 0;
    double tolerance_ = 0;
    double height_ = 0;
    int groups_ = 0;
    int nesting_ = 0;  ///< how deep in tables inside cells the layout is
    bool changed_ = true;
    bool stopped_ = false;
    unsigned polls_ = 0;
    std::function<bool()> keepGoing_;
    std::vector<WidthChange> widthChanges_;
    std::vector<Band> bands_;
    std::vector<Line> lines_;
    std::vector<Row> rows_;
    std::vector<QRectF> blockBoxes_;  ///< by block number
    std::vector<QRectF> tableBoxes_;
    std::vector<QTextTable*> tables_;
};

} // namespace quireline
