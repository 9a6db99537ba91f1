/*
 * Turns a grid or a query model into columns and rows of a report definition. Each reader fetches
 * every lazy row first and rejects an empty grid before touching the definition. It then adds one
 * column per grid column and one text row per data row. The two ItemModelGrid readers walk the
 * grid through its current cell (setRow, setCol, Text), so the grid's current cell is left moved.
 * The data-bound reader reads the model directly and writes numeric columns through
 * ReportCellText::ofNumberColumn.
 */
#include "reports/sources/GridReportFeed.h"

#include "reports/ReportDefinition.h"
#include "reports/sources/ItemModelGrid.h"
#include "reports/sources/ReportCellText.h"
#include "reports/sources/SqlErrorText.h"
#include "reports/sources/SqlReportFeed.h"

#include <quireline/AutomationError.h>
#include <quireline/Enums.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <vector>

namespace quireline {

namespace {

QString numbered(int column)
{
    // The header for a column without a caption, from its 0-based index: column 2 gives "Col 2".
    return QStringLiteral("Col ") + QString::number(column);
}

void addColumn(ReportDefinition& report, const QString& header)
{
    report.AddColumnDefinition(header, QString(), prString, true, prLeft);
}

// Adds rows firstRow to Rows() - 1 in grid numbering, so with a header row, row 0 is the header
// itself; each row's cells are read left to right through the grid's current cell.
void addRows(ReportDefinition& report, ItemModelGrid& grid, int firstRow)
{
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    for (int r = firstRow; r < rows; ++r) {
        grid.setRow(r);
        QStringList values;  // a list, so that a NUL inside a cell cannot split it
        values.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            grid.setCol(c);
            values << grid.Text();
        }
        report.AddDataValues(std::move(values));
    }
}

} // namespace

bool GridReportFeed::addGrid(ReportDefinition& report, ItemModelGrid& grid)
{
    grid.fetchAll();
    // Any fixed row counts, but only row 0 is used: with FixedRows() of 2, headers come from row 0
    // and row 1 is read as data. A grid of one fixed row and nothing else has Rows() == 1 ==
    // firstRow and returns false before any column is added.
    const bool fixed = grid.FixedRows() > 0;
    const int firstRow = fixed ? 1 : 0;
    if (grid.Rows() <= firstRow || grid.Cols() <= 0)
        return false;
    grid.setRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        addColumn(report, fixed ? grid.Text() : numbered(c));
    }
    addRows(report, grid, firstRow);
    return true;
}

bool GridReportFeed::addFlexGrid(ReportDefinition& report, ItemModelGrid& grid)
{
    grid.fetchAll();
    // Counts only the model's rows: a grid whose model is empty but which shows a header has
    // Rows() == 1 and still gives modelRows 0.
    const int modelRows = grid.Rows() - (grid.hasHeaderRow() ? 1 : 0);
    if (modelRows <= 0 || grid.Cols() <= 0)  // a header alone is no data
        return false;
    grid.setRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        const QString text = grid.Text();
        addColumn(report, text.isEmpty() ? numbered(c) : text);
    }
    // Starts at 0, so with a header row the header texts also become the first data row.
    addRows(report, grid, 0);
    return true;
}

bool GridReportFeed::addDataBoundGrid(ReportDefinition& report, QSqlQueryModel& model)
{
    ItemModelGrid::fetchAll(model);
    // A failed query is raised before any column is added, so the definition stays untouched; the
    // check follows fetchAll so that a failure while fetching is caught too.
    if (model.lastError().type() != QSqlError::NoError)
        throw AutomationError(SqlReportFeed::kDatabaseError, QStringLiteral("GridReportFeed"),
                              SqlErrorText::of(model.lastError()));
    const int rows = model.rowCount();
    const int cols = model.columnCount();
    if (rows <= 0 || cols <= 0)
        return false;
    const QSqlRecord fields = model.record();
    std::vector<bool> numberColumn(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const QString caption = ItemModelGrid::headerText(model, c);
        addColumn(report, caption.isEmpty() ? numbered(c) : caption);
        // A field of type Double marks a numeric column; columns beyond the model's record have no
        // field and are read as plain cells.
        numberColumn[size_t(c)] = c < fields.count() && fields.field(c).metaType().id() == QMetaType::Double;
    }
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        values.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            const QVariant value = model.data(model.index(r, c), Qt::DisplayRole);
            values << (numberColumn[size_t(c)] ? ReportCellText::ofNumberColumn(value) : ReportCellText::of(value));
        }
        report.AddDataValues(std::move(values));
    }
    return true;
}

} // namespace quireline
