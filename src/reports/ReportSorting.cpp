/*
 * Builds a text sort key for each report row and orders the rows by those keys. BuildSortKeys
 * takes the columns with nSort of 1 or more, sorts them by priority, and appends to each row the
 * sortPart of each of its values. sortPart fills numbers with zeros, writes dates year first and
 * right-aligns other text, so comparing keys as plain text in CompareSortKeys gives the wanted
 * order. OrderRows reads only sKey, so BuildSortKeys must run first.
 */
#include "reports/ReportSorting.h"

#include "reports/ReportText.h"
#include "reports/TextMemo.h"
#include "reports/ValueConversion.h"
#include "reports/ValueFormat.h"

#include <quireline/Enums.h>

#include <algorithm>

namespace quireline {

namespace {
// Keeps only the ASCII digits: "-1,234.50" gives "123450". Signs, separators and the decimal point
// are all dropped.
QString digitsOf(const QString& v)
{
    QString digits;
    digits.reserve(v.size());
    for (const QChar c : v)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}
} // namespace

QString ReportSorting::sortPart(const ReportColumn& c, const QString& v)
{
    switch (c.nColType) {
    case prNumeric:
        // "42" in width 5 gives "00042". A text that does not read as a number is zero-filled as
        // it stands. FitRightFill trims blanks first and keeps the last nWidth characters of a
        // longer text.
        return ReportText::FitRightFill(ValueConversion::toNumber(v) ? digitsOf(v) : v, c.nWidth, u'0');
    case prDate: {
        const QVariant date = ValueConversion::toDate(v);
        // A date text that cannot be read becomes its own key part, unchanged.
        if (!date.isValid())
            return v;
        // Year first with fixed-width fields, so text order matches date order. The raw text is
        // used when formatting fails.
        return ValueFormat::tryFormat(date, QStringLiteral("YYYY/MM/DD")).value_or(v);
    }
    default:
        // Any other column type: trimmed and padded with blanks on the left to nWidth.
        return ReportText::FitRight(v, c.nWidth);
    }
}

void ReportSorting::BuildSortKeys(ReportDefinition& report)
{
    struct SortColumn {
        const ReportColumn* column;
        int32_t priority;
    };
    std::vector<SortColumn> sortColumns;
    for (const ReportColumn& c : report.colColumns)
        if (c.nSort >= 1)
            sortColumns.push_back({&c, c.nSort});
    // Parts are joined by priority; a row's parts are filed under their column's priority.
    std::sort(sortColumns.begin(), sortColumns.end(),
              [](const SortColumn& a, const SortColumn& b) { return a.priority < b.priority; });
    // One memo per sort column, indexed like sortColumns, so a date text that repeats in a column
    // is converted only once.
    std::vector<TextMemo> dateParts(sortColumns.size());  // dates repeat: read each one once

    for (auto it = report.colRows.begin(); it != report.colRows.end(); ++it) {
        ReportRow& row = *it;
        // parts counts the sort columns this row has a value for.
        int32_t parts = 0;
        for (const SortColumn& s : sortColumns)
            if (row.hasValue(s.column->nColumn))
                ++parts;
        // Only the priorities 1 to the number of parts count: a priority left without a column
        // (a column named twice) leaves the highest-numbered part out.
        QString key;
        for (size_t i = 0; i < sortColumns.size(); ++i) {
            const ReportColumn& c = *sortColumns[i].column;
            if (sortColumns[i].priority > parts || !row.hasValue(c.nColumn))
                continue;
            const QString& v = row.colData.at(c.nColumn - 1);
            key += c.nColType == prDate ? dateParts[i].get(v, [&c](const QString& t) { return sortPart(c, t); })
                                        : sortPart(c, v);
        }
        // Clearing also removes any keys left on these rows by an earlier call.
        if (key.isEmpty()) {
            for (; it != report.colRows.end(); ++it)
                it->sKey.clear();
            return;
        }
        row.sKey = std::move(key);
    }
}

int ReportSorting::CompareSortKeys(const QString& a, const QString& b, bool ascending)
{
    // Case-sensitive comparison by UTF-16 code unit, with no locale collation.
    const int order = QString::compare(a, b, Qt::CaseSensitive);
    if (order == 0)
        return 0;
    // For a descending sort the sign is turned round: order below 0 with ascending false gives 1.
    return (order < 0) == ascending ? -1 : 1;
}

void ReportSorting::OrderRows(std::vector<ReportRow>& rows, bool ascending)
{
    // stable_sort keeps rows with equal keys in their current order. In ascending order an empty
    // key sorts before any other key.
    std::stable_sort(rows.begin(), rows.end(), [ascending](const ReportRow& a, const ReportRow& b) {
        return CompareSortKeys(a.sKey, b.sKey, ascending) < 0;
    });
}

} // namespace quireline
