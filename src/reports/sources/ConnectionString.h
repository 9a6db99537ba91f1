#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QDebug;

namespace quireline {

/// A database connection as a person types it: entries "Key=Value" separated by semicolons.
///
///     Driver=QSQLITE;Database=sales.db
///     Driver=QPSQL;Host=localhost;Port=5432;Database=shop;User=me;Password=secret;Options=connect_timeout=5
///
/// Grammar (blanks are spaces and tabs):
///
///     connection = entry *( ";" entry )
///     entry      = *blank / *blank key *blank "=" *blank value *blank
///     key        = Driver / Host / Port / Database / User / Password / Options   (any letter case)
///     value      = plain / quoted
///     plain      = characters other than ";" and '"'; blanks around it are removed
///     quoted     = '"' *( any character other than '"' / '""' ) '"'   ('""' stands for one '"')
///
/// Entries made of blanks only are skipped, so a trailing ";" is allowed. A value that holds a
/// semicolon, a double quote or blanks at its ends must be quoted. Driver is a Qt SQL driver name
/// (QSQLITE, QPSQL, ...), matched in any case, and must be installed. Port is a number from 1 to
/// 65535. Options is handed to the driver as its connection options (QSqlDatabase's
/// setConnectOptions: for QPSQL, libpq parameters separated by ";" inside a quoted value).
///
/// Errors are AutomationError 5 from "ConnectionString" with a description that names the key or
/// the 1-based character position, never a value: unknown, repeated or empty keys, an entry
/// without "=", an unterminated quote, text after a closing quote, a quote inside a plain value,
/// a missing Driver, a driver Qt does not have, a bad Port. The Password value never appears in
/// an error text, in describe() or in a debug print.
class ConnectionString {
public:
    /// The automation error number of a malformed connection string.
    static constexpr int kInvalidConnectionString = 5;

    /// Reads `text`; raises AutomationError kInvalidConnectionString when it is malformed.
    static ConnectionString parse(const QString& text);

    QString driver;     ///< Qt's spelling of the driver name
    QString host;
    std::optional<int> port;
    QString database;
    QString user;
    QString password;
    QString options;

    /// The connection for logs and messages: driver, host, port, database and user; the password
    /// is shown as "***" when one is set, the options are left out.
    QString describe() const;
    /// The key names, in their documented spelling.
    static const QStringList& keys();
};

/// Prints describe(): never the password.
QDebug operator<<(QDebug debug, const ConnectionString& connection);

} // namespace quireline
