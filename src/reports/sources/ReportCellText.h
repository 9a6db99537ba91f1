#pragma once
#include <QString>
#include <QVariant>

namespace quireline {

/// The text of one cell that a query, a recordset or a grid hands to a report.
class ReportCellText {
public:
    /// A null or invalid value gives ""; a text is itself; a byte array is its UTF-8 text, or
    /// "0x" and its bytes in hexadecimal when it is not UTF-8; numbers, booleans, dates and times
    /// get the report's standard value-to-text conversion (ValueConversion::toText, in the
    /// default locale); other values their QVariant text.
    static QString of(const QVariant& value);
    /// The same for a database field whose column holds numbers: an exact decimal that the driver
    /// delivers as text in the C form ("-12.50", a NUMERIC read with QSql::HighPrecision) is
    /// written as the general number form writes numbers (locale's decimal separator and minus
    /// sign, no trailing zeros after the point) with every digit kept.
    static QString ofNumberColumn(const QVariant& value);
};

} // namespace quireline
