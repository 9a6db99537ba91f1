#pragma once

class QSqlQueryModel;

namespace quireline {

class ItemModelGrid;
class ReportDefinition;

/// Fills a report definition from a grid: one column per grid column (no format, text, visible,
/// left aligned), after the columns already defined, and one row per data row, each cell's text
/// as the grid shows it. Each reader first fetches every row a lazy model holds back, and
/// returns false, adding nothing, for a grid without columns or without data rows (so that no
/// column of an empty grid is left in the definition for the next report).
class GridReportFeed {
public:
    /// A grid with fixed rows: headers from row 0 when the grid has fixed rows, else "Col " and
    /// the column's number from 0; the data rows from row 1 when it has fixed rows (one row is
    /// skipped, however many are fixed), else from row 0.
    static bool addGrid(ReportDefinition& report, ItemModelGrid& grid);
    /// A data-bound grid over a query model: headers from the model's captions (headerData),
    /// "Col " and the column's number where a caption is empty; every row of the model, after
    /// fetching them all. A query model whose query failed raises AutomationError 440 with the
    /// database's text.
    static bool addDataBoundGrid(ReportDefinition& report, QSqlQueryModel& model);
    /// A flexible grid: headers from row 0 ("Col " and the number where its text is empty), and
    /// every row a data row, row 0 included. A grid whose model has no rows is empty, even with
    /// a header row.
    static bool addFlexGrid(ReportDefinition& report, ItemModelGrid& grid);
};

} // namespace quireline
