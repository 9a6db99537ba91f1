#pragma once
#include "reports/ReportDefinition.h"

#include <QString>
#include <vector>

namespace quireline {

/// Sort keys of report rows and the ordering of rows by them.
///
/// A key joins one part per sort column in priority order: numbers as their digits right-aligned
/// in the column's width with zeros, dates as year/month/day, other values right-aligned with
/// blanks. Keys compare as plain text, character code by character code.
class ReportSorting {
public:
    /// Fills the key of every row. A row whose key is empty stops the work: it and every row
    /// after it keep the empty key.
    static void BuildSortKeys(ReportDefinition& report);
    /// The key part of value v in column c.
    static QString sortPart(const ReportColumn& c, const QString& v);
    /// 0 when a equals b; -1 when a comes first in the direction asked, 1 when b does.
    static int CompareSortKeys(const QString& a, const QString& b, bool ascending);
    /// Puts the rows in key order; rows with equal keys keep their order.
    static void OrderRows(std::vector<ReportRow>& rows, bool ascending);
};

} // namespace quireline
