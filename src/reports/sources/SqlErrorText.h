#pragma once
#include <QSqlError>
#include <QString>

namespace quireline {

/// The text a database failure is reported with.
class SqlErrorText {
public:
    /// The database's own message (blanks and line ends around it removed); the driver's text
    /// when the database gave none; "unknown database error" when neither did.
    static QString of(const QSqlError& error);
};

} // namespace quireline
