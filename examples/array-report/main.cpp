// A report from arrays in memory: monthly sales per region, sorted by region and month, with
// the sum of each region's amounts and the count of its months as subtotals.
//
//   example_array_report [sales-report.pdf]
#include <quireline/Preview.h>

#include <QDate>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sales-report.pdf");

    // The host's own data: parallel arrays, as a program might hold them.
    const char* const regions[] = {"North", "South", "North", "East", "South", "East", "North", "South", "East"};
    const int months[] = {1, 1, 2, 1, 2, 2, 3, 3, 3};
    const double amounts[] = {12400.50, 9800.00, 13150.25, 7600.00, 10250.75, 8120.40, 14020.00, 9990.10, 8875.60};
    const int units[] = {310, 245, 329, 190, 256, 203, 351, 250, 222};

    quireline::Preview preview;
    preview.setReportHeader(QStringLiteral("Harbour Paper Company"));
    preview.setReportTitle(QStringLiteral("Sales by region, first quarter 2026"));
    preview.setReportDate(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    preview.setReportHorizontalLines(true);

    // One column per field: kind (text, number, date), display format and alignment.
    preview.ReportAddColumn(QStringLiteral("Region"));
    preview.ReportAddColumn(QStringLiteral("Month"), QStringLiteral("MM/YYYY"), quireline::prDate);
    preview.ReportAddColumn(QStringLiteral("Units"), QStringLiteral("0"), quireline::prNumeric, true, quireline::prRight);
    preview.ReportAddColumn(QStringLiteral("Amount"), QStringLiteral("#,##0.00"), quireline::prNumeric, true,
                            quireline::prRight);
    for (size_t i = 0; i < std::size(regions); ++i)
        preview.ReportAddData({QString::fromLatin1(regions[i]), QDate(2026, months[i], 1), units[i], amounts[i]});

    // Sorted by region, then month; where the region changes, its subtotals are printed.
    preview.ReportAddSort(1, quireline::prAscending);
    preview.ReportAddSort(2);
    preview.ReportAddCalculation(4, 1, quireline::prSum);
    preview.ReportAddCalculation(3, 1, quireline::prSum);
    preview.setOutputFile(output);
    try {
        preview.EndReport(quireline::prOTPDFFile);
    } catch (const quireline::AutomationError& e) {
        std::fprintf(stderr, "the report failed: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("wrote %s: %zu rows\n", qPrintable(output), std::size(regions));
    return 0;
}
