// An invoice report from an SQLite file: the lines of every invoice with a subtotal per
// invoice, written to a PDF file.
//
//   example_invoice_report [sales.db] [invoices.pdf]
//
// Without a database file the program creates one with a few invoices first.
#include <quireline/Preview.h>

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// CREATE TABLE IF NOT EXISTS followed by DELETE, so a rerun leaves just the six sample lines and
// does not add them twice.
bool createSampleDatabase(QSqlDatabase& db)
{
    QSqlQuery q(db);
    const char* const statements[] = {
        "CREATE TABLE IF NOT EXISTS lines (invoice TEXT, customer TEXT, item TEXT, quantity INTEGER, price REAL)",
        "DELETE FROM lines",
        "INSERT INTO lines VALUES ('2026-001', 'Bakery Miller', 'Flour 25 kg', 4, 18.40)",
        "INSERT INTO lines VALUES ('2026-001', 'Bakery Miller', 'Yeast 500 g', 10, 2.15)",
        "INSERT INTO lines VALUES ('2026-002', 'Café Nord', 'Coffee beans 1 kg', 12, 14.90)",
        "INSERT INTO lines VALUES ('2026-002', 'Café Nord', 'Milk 1 l', 40, 0.95)",
        "INSERT INTO lines VALUES ('2026-002', 'Café Nord', 'Sugar 1 kg', 6, 1.20)",
        "INSERT INTO lines VALUES ('2026-003', 'Hotel Aurora', 'Linen set', 25, 31.00)",
    };
    // Statements run in order on one query; the first failure prints the driver's error and stops,
    // and the statements before it stay applied.
    for (const char* statement : statements) {
        if (!q.exec(QString::fromUtf8(statement))) {
            std::fprintf(stderr, "cannot create the sample database: %s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString databaseFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sales.db");
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("invoices.pdf");

    // The default connection with the Qt SQLite driver; SQLite creates the named file if it does
    // not exist.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(databaseFile);
    if (!db.open()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(databaseFile), qPrintable(db.lastError().text()));
        return 1;
    }
    // The sample is written only when no database is named; a named file is queried as it is and
    // must already hold a lines table.
    if (argc <= 1 && !createSampleDatabase(db))
        return 1;

    quireline::Preview preview;
    preview.setReportTitle(QStringLiteral("Invoices"));
    preview.setReportHeader(QStringLiteral("Quireline Trading"));
    preview.setOrientation(quireline::prORLandscape);  // six columns side by side
    preview.setOutputFile(output);
    preview.setOutput(quireline::prOTPDFFile);

    // The columns come from the query; the amount is summed per invoice.
    QSqlQuery rows(db);
    // SQLite computes the amount, and ordering by invoice then item keeps each invoice's lines
    // together; for 2026-001 the amounts are 4 × 18.40 = 73.60 and 10 × 2.15 = 21.50.
    if (!rows.exec(QStringLiteral("SELECT invoice, customer, item, quantity, price, quantity * price AS amount "
                                  "FROM lines ORDER BY invoice, item"))) {
        std::fprintf(stderr, "query failed: %s\n", qPrintable(rows.lastError().text()));
        return 1;
    }
    // The six columns are added in the order of the query's fields, the order the value lists
    // below follow.
    preview.ReportAddColumn(QStringLiteral("Invoice"));
    preview.ReportAddColumn(QStringLiteral("Customer"));
    preview.ReportAddColumn(QStringLiteral("Item"));
    preview.ReportAddColumn(QStringLiteral("Qty"), QStringLiteral("0"), quireline::prNumeric, true, quireline::prRight);
    preview.ReportAddColumn(QStringLiteral("Price"), QStringLiteral("0.00"), quireline::prNumeric, true, quireline::prRight);
    preview.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("0.00"), quireline::prNumeric, true, quireline::prRight);
    int count = 0;
    while (rows.next()) {
        QVariantList values;
        // Fields 0 to 5 by position: invoice, customer, item, quantity, price, amount.
        for (int field = 0; field < 6; ++field)
            values << rows.value(field);
        preview.ReportAddData(values);
        ++count;
    }
    // Column numbers count from 1, so column 1 is Invoice; column 6, Amount, is summed wherever
    // the invoice changes, giving 95.10 for 2026-001 and 224.00 for 2026-002.
    preview.ReportAddSort(1, quireline::prAscending);
    preview.ReportAddCalculation(6, 1, quireline::prSum);
    // EndReport reports failure by throwing AutomationError; its description is printed and the
    // program exits with 1.
    try {
        preview.EndReport(quireline::prOTPDFFile);
    } catch (const quireline::AutomationError& e) {
        std::fprintf(stderr, "the report failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    // count is the number of rows read from the query, each added as one report row.
    std::printf("wrote %s: %d invoice lines\n", qPrintable(output), count);
    return 0;
}
