#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

/// One column of a report.
struct ReportColumn {
    int32_t nColumn = 0;       ///< 1-based
    QString sHeader;           ///< column name
    QString sFormat;           ///< format of the column's values; "" for none
    int32_t nColType = 0;      ///< ColumnType
    bool bVisible = true;
    int32_t nAlign = 0;        ///< HorzAlignType
    int32_t nSort = 0;         ///< sort priority, 1 most significant; 0 not sorted on
    bool bAscending = true;    ///< the report's direction is column 1's
    int32_t nWidth = 0;        ///< width in characters; never below the length of sFormat
    int32_t nSection = 0;      ///< column section printing the column; 0 when not visible
};

} // namespace quireline
