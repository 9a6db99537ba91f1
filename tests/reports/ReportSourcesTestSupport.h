#pragma once
// Helpers of the report data source tests: the test PostgreSQL server that
// scripts/test-postgres.sh starts, a sample table on SQLite or PostgreSQL, and a catcher of Qt's
// messages.
#include "reports/ReportTestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdlib>
#include <memory>
#include <optional>

namespace quireline {

/// Every message Qt prints while the object lives ("category: text" per message); the messages
/// still reach the previous handler.
class MessageCatcher {
public:
    MessageCatcher()
    {
        current() = this;
        previous_ = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    QStringList messages;
    QString all() const { return messages.join(u'\n'); }

private:
    static MessageCatcher*& current()
    {
        static MessageCatcher* catcher = nullptr;
        return catcher;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (MessageCatcher* c = current()) {
            c->messages << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + text;
            if (c->previous_)
                c->previous_(type, context, text);
        }
    }
    QtMessageHandler previous_ = nullptr;
};

/// The server of scripts/test-postgres.sh, as its environment file (named by QUIRELINE_PG_ENV)
/// describes it.
struct PostgresServer {
    QString socketDir;
    int port = 0;
    QString database;
    QString user;
    QString passwordUser;
    QString password;

    /// The server, or nothing when no environment file names one.
    static const std::optional<PostgresServer>& get()
    {
        static const std::optional<PostgresServer> server = read();
        return server;
    }
    /// Whether a missing server fails the test rather than skipping it (set under CTest).
    static bool required() { return std::getenv("QUIRELINE_PG_REQUIRED") != nullptr; }

    /// A connection over the Unix socket, without a password.
    QString connectionString() const
    {
        return QStringLiteral("Driver=QPSQL;Host=%1;Port=%2;Database=%3;User=%4")
            .arg(socketDir)
            .arg(port)
            .arg(database, user);
    }

private:
    static std::optional<PostgresServer> read()
    {
        const char* path = std::getenv("QUIRELINE_PG_ENV");
        if (!path)
            return std::nullopt;
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        PostgresServer s;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray key = line.left(eq);
            const QString value = QString::fromUtf8(line.mid(eq + 1));
            if (key == "QUIRELINE_PG_SOCKET_DIR")
                s.socketDir = value;
            else if (key == "QUIRELINE_PG_PORT")
                s.port = value.toInt();
            else if (key == "QUIRELINE_PG_DATABASE")
                s.database = value;
            else if (key == "QUIRELINE_PG_USER")
                s.user = value;
            else if (key == "QUIRELINE_PG_PASSWORD_USER")
                s.passwordUser = value;
            else if (key == "QUIRELINE_PG_PASSWORD")
                s.password = value;
        }
        if (s.socketDir.isEmpty() || s.port == 0)
            return std::nullopt;
        return s;
    }
};

/// Skips the test (or fails it, under CTest) when the test server does not run.
#define QUIRELINE_REQUIRE_POSTGRES()                                                                    \
    do {                                                                                                \
        if (!PostgresServer::get()) {                                                                   \
            if (PostgresServer::required())                                                             \
                FAIL() << "QUIRELINE_PG_ENV names no running server (scripts/test-postgres.sh start)";  \
            GTEST_SKIP() << "no PostgreSQL test server: run scripts/test-postgres.sh start FILE and "   \
                            "set QUIRELINE_PG_ENV=FILE";                                                \
        }                                                                                               \
    } while (false)

enum class Backend { Sqlite, Postgres };

/// A database of the kind asked for, opened as a host would open it, with the sample table
/// "sales" (three rows of every kind of value) made afresh.
class SampleDatabase {
public:
    explicit SampleDatabase(Backend backend) : backend_(backend), name_(QStringLiteral("host-%1").arg(++counter()))
    {
        if (backend == Backend::Sqlite) {
            file_ = dir_.filePath(QStringLiteral("sales.db"));
            connectionString_ = QStringLiteral("Driver=QSQLITE;Database=\"%1\"").arg(file_);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            db.setDatabaseName(file_);
        } else {
            const PostgresServer& pg = *PostgresServer::get();
            connectionString_ = pg.connectionString();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
            db.setHostName(pg.socketDir);
            db.setPort(pg.port);
            db.setDatabaseName(pg.database);
            db.setUserName(pg.user);
        }
        QSqlDatabase db = database();
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        if (backend == Backend::Postgres)
            exec(QStringLiteral("SET client_min_messages TO warning"));  // no notice for a missing table
        exec(QStringLiteral("DROP TABLE IF EXISTS sales"));
        exec(QStringLiteral("CREATE TABLE sales (id INTEGER, name TEXT, qty BIGINT, price NUMERIC(12,2), "
                            "ratio DOUBLE PRECISION, sold DATE, stamp TIMESTAMP, note TEXT)"));
        insert(1, QStringLiteral("Ελληνικά \"quoted\""), 3, QStringLiteral("12.50"), 0.25, QStringLiteral("2024-03-05"),
               QStringLiteral("2024-03-05 14:30:15"), QVariant());
        insert(2, QStringLiteral("עברית it's"), -9007199254740993LL, QStringLiteral("-1234567.05"), QVariant(),
               QVariant(), QStringLiteral("1999-12-31 23:59:59"), QStringLiteral("x;y"));
        insert(3, QStringLiteral("漢字かな"), 9007199254740993LL, QStringLiteral("0.00"), 1.5e-7,
               QStringLiteral("2000-02-29"), QVariant(), QString(""));
    }
    ~SampleDatabase()
    {
        {
            QSqlDatabase db = database();
            if (backend_ == Backend::Postgres && db.isOpen())
                QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS sales"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    SampleDatabase(const SampleDatabase&) = delete;
    SampleDatabase& operator=(const SampleDatabase&) = delete;

    /// The host's own connection.
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }
    /// A connection string for the same database.
    const QString& connectionString() const { return connectionString_; }
    Backend backend() const { return backend_; }

    void exec(const QString& sql) const
    {
        QSqlQuery q(database());
        if (!q.exec(sql))
            throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    }

private:
    void insert(int id, const QString& name, qlonglong qty, const QString& price, const QVariant& ratio,
                const QVariant& sold, const QVariant& stamp, const QVariant& note)
    {
        // Texts are bound; the decimal goes in as written so that no binary double comes between.
        QSqlQuery q(database());
        const QString date = sold.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(sold.toString());
        const QString time = stamp.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(stamp.toString());
        q.prepare(QStringLiteral("INSERT INTO sales VALUES (%1, ?, %2, %3, ?, %4, %5, ?)")
                      .arg(id)
                      .arg(qty)
                      .arg(price, date, time));
        q.addBindValue(name);
        q.addBindValue(ratio.isNull() ? QVariant(QMetaType::fromType<double>()) : ratio);
        q.addBindValue(note.isNull() ? QVariant(QMetaType::fromType<QString>()) : note);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }

    static int& counter()
    {
        static int n = 0;
        return n;
    }

    Backend backend_;
    QString name_;
    QTemporaryDir dir_;
    QString file_;
    QString connectionString_;
};

} // namespace quireline
