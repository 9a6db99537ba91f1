#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// A calculation of a report column per group of rows, or the result of one group.
struct ReportCalculation {
    int32_t nColumn = 0;           ///< column calculated; the result prints under it
    int32_t nColumnSort = 0;       ///< column whose changes of value end the groups
    int32_t nCalculationType = 0;  ///< CalcType
    double dCalculation = 0;       ///< running value; the final value in a result
    int32_t nCount = 0;            ///< numbers taken into the group
    QString sCalculation;          ///< the formatted result; "" for a minimum or maximum of no number
    QString sOldKey;               ///< the grouping value of the group
};

} // namespace quireline
