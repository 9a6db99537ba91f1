// Report data sources: 100,000 rows of 8 columns read from a query into the report definition,
// on SQLite (a temporary file) and on PostgreSQL (the server of scripts/test-postgres.sh, named
// by QUIRELINE_PG_ENV), beside the same rows added from arrays. Rows per second is the
// items_per_second figure, on the wall clock (the server works in its own process).
#include "reports/ReportDefinition.h"
#include "reports/sources/SqlReportFeed.h"

#include <quireline/Enums.h>

#include <benchmark/benchmark.h>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantList>
#include <cstdlib>
#include <optional>
#include <random>

using namespace quireline;

namespace {

// Used by both SQL fills and the array version, so all three sources hold the same number of rows.
constexpr int kRows = 100'000;

// The column order matches the CREATE TABLE statements and the column names of the array
// benchmark.
const QString kSelect = QStringLiteral("SELECT region, sold, customer, product, qty, price, amount, note FROM bench_sales");

// The same sales rows on both databases, made by the database itself.
const QString kSqliteFill = QStringLiteral(
    "INSERT INTO bench_sales WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < %1) "
    "SELECT 'Region ' || substr('0' || (g % 20), -2), date('2020-01-01', '+' || (g % 1500) || ' days'), "
    "'Customer ' || (g % 5000), 'Product ' || (g % 300), 1 + g % 50, (g % 100000) / 100.0, "
    "(1 + g % 50) * ((g % 100000) / 100.0), CASE WHEN g % 7 = 0 THEN 'priority' ELSE '-' END FROM n").arg(kRows);
// generate_series gives g from 1 to kRows like the recursive query above, lpad pads the region as
// substr does there, and adding an integer to a date adds days, so both databases hold the same
// values.
const QString kPostgresFill = QStringLiteral(
    "INSERT INTO bench_sales SELECT 'Region ' || lpad((g % 20)::text, 2, '0'), date '2020-01-01' + g % 1500, "
    "'Customer ' || g % 5000, 'Product ' || g % 300, 1 + g % 50, (g % 100000) / 100.0, "
    "(1 + g % 50) * ((g % 100000) / 100.0), CASE WHEN g % 7 = 0 THEN 'priority' ELSE '-' END "
    "FROM generate_series(1, %1) AS g").arg(kRows);

// Returns false on the first failing statement, so the && chains in the callers stop there.
bool exec(const QSqlDatabase& db, const QString& sql, benchmark::State& state)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    // The skip message holds the first 40 characters of the statement and the driver's error.
    state.SkipWithError((sql.left(40) + QStringLiteral("...: ") + q.lastError().text()).toUtf8().constData());
    return false;
}

// Reads the query into a fresh definition each iteration.
void readQuery(benchmark::State& state, const QSqlDatabase& db)
{
    // Same default locale as the array benchmark, so both convert values under one locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int64_t rows = 0;
    for (auto _ : state) {
        ReportDefinition report;
        // A fresh definition each iteration, so rows never pile up across iterations; the returned
        // count feeds the rate.
        rows = SqlReportFeed::addQuery(report, db, kSelect);
        // Keeps the filled rows observable so the work cannot be dropped as unused.
        benchmark::DoNotOptimize(report.colRows.data());
    }
    // Makes items_per_second the rows read per second.
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
}

void BM_SqliteQuery100kRowsIntoDefinition(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("bench-sqlite");
    {
        // A named connection leaves Qt's default connection untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        // The query is read only after the table is created and filled.
        if (db.open() &&
            exec(db, QStringLiteral("CREATE TABLE bench_sales (region TEXT, sold DATE, customer TEXT, product TEXT, "
                                    "qty INTEGER, price REAL, amount REAL, note TEXT)"), state) &&
            exec(db, kSqliteFill, state))
            readQuery(state, db);
        db.close();
    }
    // The database file goes when dir is destroyed at the end of the function.
    QSqlDatabase::removeDatabase(name);
}
BENCHMARK(BM_SqliteQuery100kRowsIntoDefinition)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The server's settings from the environment file of scripts/test-postgres.sh.
std::optional<QHash<QString, QString>> postgresSettings()
{
    // Unset variable or unreadable file both mean no server; the benchmark is then skipped.
    const char* path = std::getenv("QUIRELINE_PG_ENV");
    if (!path)
        return std::nullopt;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QString> settings;
    // Lines are split at the first '=' only, so "A=b=c" gives key "A" and value "b=c"; lines with
    // no '=' or starting with '=' are ignored.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            settings.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    return settings;
}

void BM_PostgresQuery100kRowsIntoDefinition(benchmark::State& state)
{
    const std::optional<QHash<QString, QString>> pg = postgresSettings();
    if (!pg) {
        state.SkipWithError("no PostgreSQL server: scripts/test-postgres.sh start FILE; QUIRELINE_PG_ENV=FILE");
        // Enters the state loop, which ends at once after SkipWithError, so the library sees the
        // run as finished before the function returns.
        for (auto _ : state) {
        }
        return;
    }
    const QString name = QStringLiteral("bench-postgres");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // The socket directory is given as the host name, which libpq reads as a directory when it
        // is an absolute path.
        db.setHostName(pg->value(QStringLiteral("QUIRELINE_PG_SOCKET_DIR")));
        db.setPort(pg->value(QStringLiteral("QUIRELINE_PG_PORT")).toInt());
        db.setDatabaseName(pg->value(QStringLiteral("QUIRELINE_PG_DATABASE")));
        db.setUserName(pg->value(QStringLiteral("QUIRELINE_PG_USER")));
        if (!db.open())
            state.SkipWithError(db.lastError().text().toUtf8().constData());
        else if (exec(db, QStringLiteral("DROP TABLE IF EXISTS bench_sales"), state) &&
                 exec(db, QStringLiteral("CREATE TABLE bench_sales (region TEXT, sold DATE, customer TEXT, "
                                         "product TEXT, qty INTEGER, price NUMERIC(10,2), amount NUMERIC(12,2), "
                                         "note TEXT)"), state) &&
                 exec(db, kPostgresFill, state)) {
            readQuery(state, db);
            // The table is removed only after a successful fill and read.
            exec(db, QStringLiteral("DROP TABLE bench_sales"), state);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // After an error the state loop may not have run; running it here ends it for the same reason
    // as above.
    if (state.error_occurred())
        for (auto _ : state) {
        }
}
BENCHMARK(BM_PostgresQuery100kRowsIntoDefinition)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same rows handed over as arrays of values, for comparison.
void BM_ArrayRows100kIntoDefinition(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    const QDate first(2020, 1, 1);
    // g starts at 1, as in both SQL fills, so each row matches its database counterpart.
    for (int g = 1; g <= kRows; ++g) {
        const int qty = 1 + g % 50;
        const double price = (g % 100000) / 100.0;
        // addDays(g % 1500) gives the same dates as the fills' day offsets from 2020-01-01.
        rows.push_back({QStringLiteral("Region %1").arg(g % 20, 2, 10, QLatin1Char('0')), first.addDays(g % 1500),
                        QStringLiteral("Customer %1").arg(g % 5000), QStringLiteral("Product %1").arg(g % 300), qty,
                        price, qty * price, g % 7 == 0 ? QStringLiteral("priority") : QStringLiteral("-")});
    }
    // The names of the SELECT's columns, in its order.
    const char* names[] = {"region", "sold", "customer", "product", "qty", "price", "amount", "note"};
    for (auto _ : state) {
        ReportDefinition report;
        for (const char* n : names)
            report.AddColumnDefinition(QString::fromLatin1(n), QString(), prString, true, prLeft);
        for (const QVariantList& row : rows)
            report.AddDataArray(row);
        benchmark::DoNotOptimize(report.colRows.data());
    }
    // Each iteration adds kRows rows, so the rate compares directly with the two query benchmarks.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ArrayRows100kIntoDefinition)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
