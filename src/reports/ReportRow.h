#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quireline {

/// One row of a report: its values as they are printed, in column order.
struct ReportRow {
    int32_t nRow = 0;          ///< 1-based, in insertion order
    QStringList colData;       ///< the n-th value belongs to column n
    QString sKey;              ///< sort key; "" until computed

    /// The value at a 1-based position, "" where the row has none.
    QString value(int32_t position) const
    {
        return position >= 1 && position <= colData.size() ? colData.at(position - 1) : QString();
    }
    bool hasValue(int32_t position) const { return position >= 1 && position <= colData.size(); }
};

} // namespace quireline
