/*
 * Collects a report definition piece by piece: columns numbered in the order they are added, rows
 * whose values are formatted by their column's format and widen the columns, sort priorities, and
 * at most one calculation per column. Every row addition notes the current locale, so the layout
 * can tell whether all stored values were formatted in the locale it runs in. ResetReport empties
 * the definition, while the properties set by resetProperties keep their values.
 */
#include "reports/ReportDefinition.h"

#include "reports/ReportText.h"
#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"

#include <quireline/Enums.h>

#include <algorithm>
#include <limits>

namespace quireline {

namespace {
// Widths are worked out in 64 bits; clamping to the int32 range keeps a huge length from wrapping
// into a negative width.
int32_t clampWidth(int64_t width)
{
    return static_cast<int32_t>(std::clamp<int64_t>(width, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
} // namespace

ReportDefinition::ReportDefinition()
{
    resetProperties();
}

void ReportDefinition::resetProperties()
{
    reportHeader.clear();
    reportTitle.clear();
    showDate = true;
    showPage = true;
    // Today at midnight.
    reportDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    verticalLines = false;
    horizontalLines = false;
    columnSpace = 1;
}

ReportColumn* ReportDefinition::column(int64_t n)
{
    // 1-based: with 3 columns, n = 3 gives index 2, and n = 0 or n = 4 gives nullptr.
    return n >= 1 && n <= int64_t(colColumns.size()) ? &colColumns[size_t(n - 1)] : nullptr;
}

const ReportColumn* ReportDefinition::column(int64_t n) const
{
    return n >= 1 && n <= int64_t(colColumns.size()) ? &colColumns[size_t(n - 1)] : nullptr;
}

void ReportDefinition::widen(ReportColumn& column, int64_t length)
{
    if (length > column.nWidth)
        column.nWidth = clampWidth(length);
}

double ReportDefinition::initialValue(int32_t calculationType)
{
    // A minimum starts from a value near the largest double, so the first number taken is smaller;
    // every other type starts from 0.
    return calculationType == prMin ? 1.79769313486231E+308 : 0.0;
}

void ReportDefinition::AddColumnDefinition(const QString& header, const QString& format, int32_t colType,
                                           bool visible, int32_t align)
{
    ReportColumn c;
    c.nColumn = columnCount() + 1;
    c.sHeader = header;
    c.sFormat = format;
    c.nColType = colType;
    c.bVisible = visible;
    c.nAlign = align;
    c.nSort = 0;
    c.bAscending = true;
    // E.g. header "Qty" with column space 1 gives 3 + 4 = 7, raised to 8 by a format of eight
    // characters.
    const int64_t width = int64_t(header.size()) + 4 * int64_t(columnSpace);
    c.nWidth = clampWidth(std::max<int64_t>(width, format.size()));
    colColumns.push_back(std::move(c));
}

void ReportDefinition::AddDataRow(const QString& values)
{
    QStringList list;
    qsizetype start = 0;
    // Each value ends at a NUL: "a\0b\0c" gives "a" and "b", and a text with no NUL gives a row
    // without values.
    for (qsizetype i = values.indexOf(QChar(0)); i >= 0; i = values.indexOf(QChar(0), start)) {
        list << values.mid(start, i - start);
        start = i + 1;
    }
    AddDataValues(std::move(list));
}

void ReportDefinition::noteLocale()
{
    const QLocale current;
    // The first row fixes the locale; any later row added in a different one marks the values
    // mixed until ResetReport.
    if (!valuesLocaleKnown_) {
        valuesLocale_ = current;
        valuesLocaleKnown_ = true;
    } else if (!valuesLocaleMixed_ && !(current == valuesLocale_)) {
        valuesLocaleMixed_ = true;
    }
}

bool ReportDefinition::valuesFormattedInCurrentLocale() const
{
    // True when no row has been noted, or when every row was noted in the locale current now.
    return !valuesLocaleMixed_ && (!valuesLocaleKnown_ || QLocale() == valuesLocale_);
}

void ReportDefinition::AddDataValues(QStringList values)
{
    noteLocale();
    // Values beyond the defined columns are stored unformatted and widen nothing in storeRow.
    const qsizetype formatted = std::min<qsizetype>(values.size(), columnCount());
    for (qsizetype n = 0; n < formatted; ++n) {
        const QString format = ReportText::Trim(colColumns[size_t(n)].sFormat);
        // A value that reads as neither a number nor a date keeps its text.
        if (!format.isEmpty())
            if (std::optional<QString> text = ValueFormat::tryFormatNumberOrDate(values[n], format))
                values[n] = std::move(*text);
    }
    storeRow(std::move(values));
}

void ReportDefinition::AddDataArray(const QVariantList& values)
{
    noteLocale();
    // Values beyond the defined columns are dropped here, unlike in AddDataValues.
    const qsizetype used = std::min<qsizetype>(values.size(), columnCount());
    QStringList texts;
    texts.reserve(used);
    for (qsizetype n = 0; n < used; ++n) {
        const QVariant& v = values.at(n);
        const QString format = ReportText::Trim(colColumns[size_t(n)].sFormat);
        if (format.isEmpty())  // a text is its own text
            texts << (v.metaType().id() == QMetaType::QString ? v.toString() : ValueConversion::toText(v));
        else
            texts << ValueFormat::formatStandardText(v, format);
    }
    // Reached only if every conversion returned, so a value whose conversion throws adds no row.
    storeRow(std::move(texts));
}

void ReportDefinition::storeRow(QStringList values)
{
    ReportRow row;
    // Rows are numbered 1-based in insertion order; sorting moves rows but keeps their numbers.
    row.nRow = static_cast<int32_t>(colRows.size()) + 1;
    // E.g. a value of 5 characters with column space 1 needs a width of 7.
    const int64_t space = 2 * int64_t(columnSpace);
    const qsizetype widened = std::min<qsizetype>(values.size(), columnCount());
    for (qsizetype n = 0; n < widened; ++n)  // values without a column widen nothing
        widen(colColumns[size_t(n)], int64_t(values[n].size()) + space);
    row.colData = std::move(values);
    colRows.push_back(std::move(row));
}

bool ReportDefinition::AddSortColumn(int64_t n)
{
    ReportColumn* c = column(n);
    if (!c)
        return false;
    // Each call takes the next priority; adding the same column twice gives it the later one.
    nSortCount = clampWidth(int64_t(nSortCount) + 1);
    c->nSort = nSortCount;
    return true;
}

void ReportDefinition::SetSortDirection(bool ascending)
{
    // Columns added afterwards keep the default ascending flag; the report's direction is read
    // from column 1.
    for (ReportColumn& c : colColumns)
        c.bAscending = ascending;
}

void ReportDefinition::AddCalculationDefinition(int64_t n, int32_t columnSort, int32_t calculationType)
{
    const ReportColumn* c = column(n);
    if (!c)
        return;
    if (c->nColType != prNumeric && calculationType != prCount)
        return;
    for (const ReportCalculation& existing : colCalculations)
        if (existing.nColumn == c->nColumn)
            return;  // the first calculation of a column stays
    ReportCalculation calc;
    calc.nColumn = c->nColumn;
    calc.nColumnSort = columnSort;
    calc.nCalculationType = calculationType;
    // The running value starts at initialValue, with no numbers counted yet.
    calc.dCalculation = initialValue(calculationType);
    calc.nCount = 0;
    colCalculations.push_back(std::move(calc));
}

void ReportDefinition::ResetReport()
{
    colColumns.clear();
    colRows.clear();
    colCalculations.clear();
    nSortCount = 0;
    // One section until the layout computes them again; locale tracking starts over with the next
    // row.
    nSectionCount = 1;
    valuesLocaleKnown_ = valuesLocaleMixed_ = false;
}

} // namespace quireline
