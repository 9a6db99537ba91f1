// Prints what a table view shows: its model becomes a report, one column per column of the
// table, the header labels as column names.
//
//   example_table_view              print on the default printer
//   example_table_view table.pdf    write a PDF file instead
#include <quireline/Preview.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("City"), QStringLiteral("Country"), QStringLiteral("Population")});
    const struct {
        const char* city;
        const char* country;
        const char* population;
    } rows[] = {{"Lisbon", "Portugal", "545,000"}, {"Ljubljana", "Slovenia", "295,000"},
                {"Malmö", "Sweden", "357,000"}, {"Thessaloniki", "Greece", "325,000"}};
    for (const auto& row : rows)
        model.appendRow({new QStandardItem(QString::fromUtf8(row.city)), new QStandardItem(QString::fromUtf8(row.country)),
                         new QStandardItem(QString::fromUtf8(row.population))});
    QTableView view;
    view.setModel(&model);

    quireline::Preview preview;
    preview.setReportTitle(QStringLiteral("Cities"));
    if (argc > 1) {
        preview.setOutputFile(QString::fromLocal8Bit(argv[1]));
        preview.setOutput(quireline::prOTPDFFile);
    } else {
        preview.setOutput(quireline::prOTPrinter);
    }
    bool failed = false;
    QObject::connect(&preview, &quireline::Preview::PrintComplete, [] { std::printf("printed\n"); });
    try {
        preview.GridPreview(*view.model());
    } catch (const quireline::AutomationError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        failed = true;
    }
    if (argc > 1 && !failed)
        std::printf("wrote %s\n", argv[1]);
    return failed ? 1 : 0;
}
