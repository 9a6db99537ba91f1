#pragma once
#include "reports/ReportCalculation.h"
#include "reports/ReportColumn.h"
#include "reports/ReportRow.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace quireline {

/// The report being defined: columns, rows, sort keys and calculations, and the report
/// properties. One per thread, shared by every Preview object.
class ReportDefinition {
public:
    ReportDefinition();

    // ---- Properties (one value for the thread) --------------------------------------------
    QString reportHeader;
    QString reportTitle;
    bool showDate = true;
    bool showPage = true;
    QDateTime reportDate;
    bool verticalLines = false;
    bool horizontalLines = false;
    int32_t columnSpace = 1;
    /// Copies of the showing object's own settings, taken when a report is shown.
    bool showBoxHeader = true;
    bool showColumnNameUnderLine = false;
    /// The defaults, set whenever a Preview object is created: no header or title, date (today)
    /// and page shown, no lines, column space 1.
    void resetProperties();

    // ---- Definition -----------------------------------------------------------------------
    std::vector<ReportColumn> colColumns;          ///< column n at index n - 1
    std::vector<ReportRow> colRows;               ///< insertion order until sorted
    std::vector<ReportCalculation> colCalculations; ///< definition order, at most one per column
    int32_t nSortCount = 0;
    int32_t nSectionCount = 1;
    /// Whether every row was formatted in the locale that is current now, so that a format
    /// that keeps its results need not be applied to the stored values again.
    bool valuesFormattedInCurrentLocale() const;

    /// The column numbered n (1-based), or nullptr.
    ReportColumn* column(int64_t n);
    const ReportColumn* column(int64_t n) const;
    int32_t columnCount() const { return static_cast<int32_t>(colColumns.size()); }
    /// The report's sort direction: the flag of column 1 (ascending without columns).
    bool ascending() const { return colColumns.empty() || colColumns.front().bAscending; }

    void AddColumnDefinition(const QString& header, const QString& format, int32_t colType, bool visible, int32_t align);
    /// A row from a text holding each value followed by a NUL character; text after the last
    /// NUL is ignored.
    void AddDataRow(const QString& values);
    /// A row from its values as texts, in column order. Values of defined columns that read as
    /// numbers or dates are formatted with the column's format, and widen their column.
    void AddDataValues(QStringList values);
    /// A row from the host's values: the first values, one per defined column, converted to
    /// text and formatted as AddDataValues does. Raises the conversion error of a value that has
    /// no text (a null one); nothing is added then.
    void AddDataArray(const QVariantList& values);
    /// Gives the column the next sort priority; false (nothing changed) for an undefined column.
    bool AddSortColumn(int64_t column);
    /// Sets the direction flag of every column defined so far.
    void SetSortDirection(bool ascending);
    /// Adds a calculation; undefined columns, a calculation other than a count on a column that
    /// is not numeric, and a second calculation on a column are dropped.
    void AddCalculationDefinition(int64_t column, int32_t columnSort, int32_t calculationType);
    /// Empties the definition; the properties keep their values.
    void ResetReport();

    /// Stores a row of values ready to print and widens the columns for them.
    void storeRow(QStringList values);
    /// Widens a column to hold a text of `length` characters (widths never shrink).
    static void widen(ReportColumn& column, int64_t length);
    /// The initial value of a calculation's running result.
    static double initialValue(int32_t calculationType);

private:
    void noteLocale();
    QLocale valuesLocale_;
    bool valuesLocaleKnown_ = false;
    bool valuesLocaleMixed_ = false;
};

} // namespace quireline
