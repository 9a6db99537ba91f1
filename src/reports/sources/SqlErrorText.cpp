/*
 * Picks the message for a failed database operation, preferring the database's text, then the
 * driver's, then a fixed fallback.
 */
#include "reports/sources/SqlErrorText.h"

namespace quireline {

QString SqlErrorText::of(const QSqlError& error)
{
    const QString database = error.databaseText().trimmed();
    if (!database.isEmpty())
        return database;
    const QString driver = error.driverText().trimmed();
    return driver.isEmpty() ? QStringLiteral("unknown database error") : driver;
}

} // namespace quireline
