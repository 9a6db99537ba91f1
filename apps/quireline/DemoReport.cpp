/*
 * Records a fixed sales report into a Preview. It sets the header, title, date and grid lines,
 * declares ten columns, adds one data row for each entry of kSales, then asks for two sorts and
 * three calculations. EndReport writes the finished report as a structured file into a temporary
 * folder, and LoadStructured reads that file back into the same Preview, so the caller gets the
 * report as the current document.
 */
#include "DemoReport.h"

#include "TemporaryFolder.h"

#include <quireline/Preview.h>

#include <QDate>
#include <QVariantList>

using namespace quireline;

namespace {

// One sale of the sample data; qty times price gives its Amount value.
struct Sale {
    const char* branch;
    int month, day;
    const char* customer;
    const char* product;
    int qty;
    double price;
};

// A small, fixed set of sales: the demo looks the same every time.
constexpr Sale kSales[] = {
    {"Bergen", 1, 12, "Harbour Foods", "Oat flakes 1 kg", 40, 2.35},
    {"Bergen", 1, 30, "Miller & Sons", "Rye bread", 120, 1.10},
    {"Bergen", 2, 3, "Harbour Foods", "Apple juice 1 l", 60, 1.45},
    {"Bergen", 2, 17, "Polar Market", "Oat flakes 1 kg", 25, 2.35},
    {"Bergen", 3, 9, "Polar Market", "Honey 500 g", 18, 4.90},
    {"Naples", 1, 5, "Sunny Grocer", "Olive oil 0.5 l", 30, 6.80},
    {"Naples", 1, 22, "Casa Verde", "Tomatoes 1 kg", 200, 1.95},
    {"Naples", 2, 11, "Sunny Grocer", "Apple juice 1 l", 75, 1.45},
    {"Naples", 3, 2, "Casa Verde", "Olive oil 0.5 l", 12, 6.80},
    {"Lisbon", 1, 8, "Riverside Deli", "Honey 500 g", 22, 4.90},
    {"Lisbon", 2, 26, "Riverside Deli", "Rye bread", 90, 1.10},
    {"Lisbon", 3, 15, "Lakeview Store", "Tomatoes 1 kg", 140, 1.95},
    {"Lisbon", 3, 28, "Lakeview Store", "Oat flakes 1 kg", 35, 2.35},
    {"Zurich", 1, 19, "Hilltop Farm Shop", "Honey 500 g", 10, 4.90},
    {"Zurich", 2, 7, "Hilltop Farm Shop", "Apple juice 1 l", 48, 1.45},
    {"Zurich", 2, 21, "Coastal Co-op", "Olive oil 0.5 l", 26, 6.80},
    {"Zurich", 3, 4, "Coastal Co-op", "Rye bread", 150, 1.10},
};

} // namespace

bool DemoReport::record(Preview& p, QString* error)
{
    p.setFontSize(10);
    p.setReportHeader(QStringLiteral("Quireline showcase"));
    p.setReportTitle(QStringLiteral("Sales by branch, first quarter"));
    p.setReportDate(QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
    p.setReportHorizontalLines(true);
    p.setReportVerticalLines(true);

    p.ReportAddColumn(QStringLiteral("Branch"));
    p.ReportAddColumn(QStringLiteral("Date"), QStringLiteral("YYYY/MM/DD"), prDate);
    p.ReportAddColumn(QStringLiteral("Customer"));
    p.ReportAddColumn(QStringLiteral("Product"));
    p.ReportAddColumn(QStringLiteral("Qty"), QStringLiteral("0"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Unit price"), QStringLiteral("0.00"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("#,##0.00"), prNumeric, true, prRight);
    p.ReportAddColumn(QStringLiteral("Internal code"), QString(), prString, false);
    p.ReportAddColumn(QStringLiteral("Sales person"));
    p.ReportAddColumn(QStringLiteral("Delivery note"), QString(), prString, true, prCenter);
    // n counts the rows from 1: it numbers the internal code and the delivery note (sale 1 gives
    // X-1 and DN-1001) and picks between the two sales person names by odd or even.
    int n = 0;
    for (const Sale& s : kSales) {
        ++n;
        // The values follow the order in which the columns were added; the first sale's amount is
        // 40 * 2.35 = 94.0.
        p.ReportAddData({QString::fromLatin1(s.branch), QDate(2024, s.month, s.day), QString::fromLatin1(s.customer),
                         QString::fromLatin1(s.product), s.qty, s.price, s.qty * s.price,
                         QStringLiteral("X-%1").arg(n), n % 2 ? QStringLiteral("A. Moreau") : QStringLiteral("K. Berg"),
                         QStringLiteral("DN-%1").arg(1000 + n)});
    }
    p.ReportAddSort(1);
    p.ReportAddSort(2);
    p.ReportAddCalculation(7, 1, prSum);
    p.ReportAddCalculation(5, 1, prSum);
    p.ReportAddCalculation(10, 1, prCount);

    // The folder object lives until the function returns, which is after LoadStructured has read
    // the file.
    TemporaryFolder dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("cannot create a temporary folder: %1").arg(dir.errorString());
        return false;
    }
    const QString file = dir.filePath(QStringLiteral("report.str"));
    p.setOutputFile(file);
    // The report goes to the file set just above, in the structured format.
    p.EndReport(prOTStructured);
    // Loads the written file into the same Preview; a failed load returns false with the file
    // named in error.
    if (!p.LoadStructured(file)) {
        *error = QStringLiteral("cannot read the report back from %1").arg(file);
        return false;
    }
    return true;
}
