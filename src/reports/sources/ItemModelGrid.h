#pragma once
#include <QString>

class QAbstractItemModel;

namespace quireline {

/// A grid over an item model, with the operations the report's grid readers use: rows and
/// columns, fixed rows, a current cell and its text.
///
/// The grid's rows are the model's horizontal header, when the grid has one, followed by the
/// model's top-level rows. The header row is the grid's fixed row. By default the grid has one
/// when the model gives a header text of its own for some column: a horizontal DisplayRole
/// header that is not Qt's default numbering (the integer section + 1 that a model without
/// labels reports, as QStandardItemModel and QTableWidget do). `fixedModelRows` counts further
/// fixed rows at the top of the model's own rows (titles kept in the cells).
class ItemModelGrid {
public:
    enum class HeaderRow { FromModel, Shown, Hidden };

    explicit ItemModelGrid(QAbstractItemModel& model, HeaderRow header = HeaderRow::FromModel, int fixedModelRows = 0);

    /// Fetches every row a lazy model has not fetched yet (fetchMore while canFetchMore and the
    /// rows grow), so that Rows() counts them all.
    void fetchAll();

    int Rows() const;
    int Cols() const;
    int FixedRows() const;
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row) { row_ = row; }
    void setCol(int col) { col_ = col; }
    /// The text of the current cell (ReportCellText of its DisplayRole data); "" outside the grid.
    QString Text() const;

    bool hasHeaderRow() const { return headerRow_; }
    /// Whether the model gives a header text of its own for some column (see above).
    static bool modelHasHeader(const QAbstractItemModel& model);
    /// The model's text for the header of `section`; "" for Qt's default numbering.
    static QString headerText(const QAbstractItemModel& model, int section);
    /// Fetches every row of a lazy model; see fetchAll().
    static void fetchAll(QAbstractItemModel& model);

private:
    QAbstractItemModel& model_;
    bool headerRow_;
    int fixedModelRows_;
    int row_ = 0;
    int col_ = 0;
};

} // namespace quireline
