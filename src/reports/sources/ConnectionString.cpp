/*
 * Turns a semicolon-separated "Key=Value" connection text into a ConnectionString, checks the
 * driver and port, and renders the result for logs with the password masked. The Reader walks the
 * text once with a single cursor. It fills one optional slot per key and records where each key
 * started, so a repeat can name both positions. parse then requires an installed Driver, validates
 * Port and copies the remaining values. Every error goes through fail, so all of them are
 * AutomationError kInvalidConnectionString from "ConnectionString".
 */
#include "reports/sources/ConnectionString.h"

#include <quireline/AutomationError.h>

#include <QDebug>
#include <QSqlDatabase>
#include <algorithm>
#include <array>

namespace quireline {

namespace {

// The order must match ConnectionString::keys(), because keyIndex returns an index into that list
// and it is used as a Key; KeyCount sizes the Reader's arrays.
enum Key { Driver, Host, Port, Database, User, Password, Options, KeyCount };

[[noreturn]] void fail(const QString& what)
{
    throw AutomationError(ConnectionString::kInvalidConnectionString, QStringLiteral("ConnectionString"),
                          QStringLiteral("Connection string: ") + what);
}

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString position(qsizetype index)
{
    // Cursor indexes are 0-based and messages are 1-based: index 0 is reported as "1".
    return QString::number(index + 1);
}

int keyIndex(QStringView name)
{
    const QStringList& names = ConnectionString::keys();
    for (int k = 0; k < names.size(); ++k)
        if (name.compare(names[k], Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

// A driver or port value is repeated in an error only when it looks like one: a value that
// swallowed the next entry (a forgotten ";") may hold a password.
std::optional<QString> shownValue(const QString& value)
{
    if (value.size() > 32)
        return std::nullopt;
    for (const QChar c : value)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'+' || c == u'.') || c.unicode() > 0x7f)
            return std::nullopt;
    // The trailing space lets callers write "%1is": a shown "QPSQL" gives "the driver "QPSQL" is
    // not installed", and a withheld value gives "the driver is not installed".
    return QStringLiteral("\"%1\" ").arg(value);
}

QString installedDriver(const QString& name)
{
    // Returns the installed spelling, so "qsqlite" becomes "QSQLITE"; an empty result means no
    // match.
    for (const QString& driver : QSqlDatabase::drivers())
        if (driver.compare(name, Qt::CaseInsensitive) == 0)
            return driver;
    return QString();
}

class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    /// Every entry's value by key, each key at most once.
    std::array<std::optional<QString>, KeyCount> read()
    {
        // With "Driver=X" (size 8) the last entry leaves i_ at 8 and the final step moves it to 9,
        // ending the loop. With a trailing ";" one more blanks-only entry runs. Empty text also
        // runs once, so every slot stays empty.
        while (i_ <= text_.size())  // past the end once the last entry is read
            readEntry();
        return values_;
    }

private:
    void skipBlanks()
    {
        while (i_ < text_.size() && isSpaceOrTab(text_[i_]))
            ++i_;
    }
    bool atSeparator() const { return i_ >= text_.size() || text_[i_] == u';'; }

    void readEntry()
    {
        skipBlanks();
        // Steps over the ";", or past the end, which ends the loop in read().
        if (atSeparator()) {  // an entry of blanks only
            ++i_;
            return;
        }
        const qsizetype keyStart = i_;
        while (!atSeparator() && text_[i_] != u'=')
            ++i_;
        if (atSeparator())
            fail(QStringLiteral("the entry at position %1 has no \"=\"").arg(position(keyStart)));
        // Leading blanks were skipped already; only trailing ones are chopped here, so " User =x"
        // yields the key "User".
        QStringView name = QStringView(text_).mid(keyStart, i_ - keyStart);
        while (!name.isEmpty() && isSpaceOrTab(name.back()))
            name.chop(1);
        if (name.isEmpty())
            fail(QStringLiteral("the entry at position %1 has no key before \"=\"").arg(position(keyStart)));
        const int key = keyIndex(name);
        if (key < 0) {
            // Text after an unquoted password that held a ";" would be a piece of the password:
            // it is not repeated then.
            if (plainPasswordSeen_)
                fail(QStringLiteral("unknown key at position %1 (a password that holds \";\" must be quoted)")
                         .arg(position(keyStart)));
            fail(QStringLiteral("unknown key \"%1\" at position %2 (known keys: %3)")
                     .arg(name.toString(), position(keyStart), ConnectionString::keys().join(QStringLiteral(", "))));
        }
        const QString& keyName = ConnectionString::keys()[key];
        // A slot holding an empty value still counts as given, so "Host=;Host=a" is a repeat.
        if (values_[key])
            fail(QStringLiteral("%1 is given twice (positions %2 and %3)")
                     .arg(keyName, position(keyPositions_[key]), position(keyStart)));
        keyPositions_[key] = keyStart;
        ++i_;  // "="
        skipBlanks();
        // Only a '"' as the first non-blank character after "=" makes the value quoted; a quote
        // anywhere later in a plain value is an error in readPlain.
        values_[key] = i_ < text_.size() && text_[i_] == u'"' ? readQuoted(keyName) : readPlain(keyName);
        // quotedValue_ was set by whichever reader just ran, so it must be read right after that
        // call.
        if (key == Password && !quotedValue_)
            plainPasswordSeen_ = true;
        ++i_;  // ";" or the end
    }

    QString readQuoted(const QString& keyName)
    {
        quotedValue_ = true;
        const qsizetype quoteStart = i_++;
        QString value;
        for (;;) {
            if (i_ >= text_.size())
                fail(QStringLiteral("the quoted value of %1 that starts at position %2 has no closing quote")
                         .arg(keyName, position(quoteStart)));
            if (text_[i_] == u'"') {
                // A doubled quote inside the value stands for one quote, so "a""b" yields a"b.
                if (i_ + 1 < text_.size() && text_[i_ + 1] == u'"') {
                    value += u'"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            value += text_[i_++];
        }
        // Blanks after the closing quote are allowed; anything else before ";" or the end is an
        // error.
        skipBlanks();
        if (!atSeparator())
            fail(QStringLiteral("unexpected text at position %1 after the closing quote of %2")
                     .arg(position(i_), keyName));
        return value;
    }

    QString readPlain(const QString& keyName)
    {
        quotedValue_ = false;
        const qsizetype start = i_;
        while (!atSeparator()) {
            if (text_[i_] == u'"')
                fail(QStringLiteral("a double quote at position %1 inside the unquoted value of %2 (quote the "
                                    "whole value and write a quote inside it as \"\")")
                         .arg(position(i_), keyName));
            ++i_;
        }
        // Trailing blanks are trimmed. The value can be empty, as in "Host=", which still fills
        // the slot.
        qsizetype end = i_;
        while (end > start && isSpaceOrTab(text_[end - 1]))
            --end;
        return text_.mid(start, end - start);
    }

    // Refers to the caller's string, which must outlive the Reader; parse uses a temporary Reader
    // within one statement.
    const QString& text_;
    qsizetype i_ = 0;
    bool quotedValue_ = false;
    bool plainPasswordSeen_ = false;
    std::array<std::optional<QString>, KeyCount> values_;
    std::array<qsizetype, KeyCount> keyPositions_{};
};

} // namespace

const QStringList& ConnectionString::keys()
{
    static const QStringList names = {QStringLiteral("Driver"), QStringLiteral("Host"),     QStringLiteral("Port"),
                                      QStringLiteral("Database"), QStringLiteral("User"), QStringLiteral("Password"),
                                      QStringLiteral("Options")};
    return names;
}

ConnectionString ConnectionString::parse(const QString& text)
{
    const auto values = Reader(text).read();
    ConnectionString c;
    const QString driver = values[Driver].value_or(QString());
    // An absent Driver and an empty one both fail here.
    if (driver.isEmpty())
        fail(QStringLiteral("Driver is missing (for example Driver=QSQLITE)"));
    c.driver = installedDriver(driver);
    if (c.driver.isEmpty()) {
        const QStringList installed = QSqlDatabase::drivers();
        fail(QStringLiteral("the driver %1is not installed (installed: %2)")
                 .arg(shownValue(driver).value_or(QString()), installed.isEmpty() ? QStringLiteral("none") : installed.join(QStringLiteral(", "))));
    }
    if (values[Port]) {
        bool ok = false;
        const QString& digits = *values[Port];
        // ok rejects text outside int range, such as 99999999999. onlyDigits refuses a sign or any
        // other non-digit character even where toInt would read it. "080" passes as 80, while "0"
        // fails the range check.
        const int port = digits.toInt(&ok);
        const bool onlyDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar ch) {
            return ch >= u'0' && ch <= u'9';
        });
        if (!ok || !onlyDigits || port < 1 || port > 65535)
            fail(QStringLiteral("Port %1is not a number from 1 to 65535").arg(shownValue(digits).value_or(QString())));
        c.port = port;
    }
    // Keys that were not given become empty strings; only port keeps "not given" apart from a
    // value.
    c.host = values[Host].value_or(QString());
    c.database = values[Database].value_or(QString());
    c.user = values[User].value_or(QString());
    c.password = values[Password].value_or(QString());
    c.options = values[Options].value_or(QString());
    return c;
}

QString ConnectionString::describe() const
{
    // The driver always comes first and Options never appears, for example "QPSQL host=localhost
    // port=5432 user=me password=***".
    QStringList parts{driver};
    if (!host.isEmpty())
        parts << QStringLiteral("host=") + host;
    if (port)
        parts << QStringLiteral("port=") + QString::number(*port);
    if (!database.isEmpty())
        parts << QStringLiteral("database=") + database;
    if (!user.isEmpty())
        parts << QStringLiteral("user=") + user;
    if (!password.isEmpty())
        parts << QStringLiteral("password=***");
    return parts.join(u' ');
}

QDebug operator<<(QDebug debug, const ConnectionString& connection)
{
    // Restores the stream's spacing after nospace(), so later output on the same debug stream is
    // unaffected.
    QDebugStateSaver saver(debug);
    debug.nospace() << "ConnectionString(" << qUtf8Printable(connection.describe()) << ')';
    return debug;
}

} // namespace quireline
