// A sheet of product labels, three across and seven down on A4: each label has a name, a price
// and an EAN-13 barcode (the encoder adds the check digit to the twelve digits given, and all
// thirteen are written under the bars).
//
//   example_barcode_labels [labels.pdf]
#include <quireline/Preview.h>

#include <QGuiApplication>
#include <cstdio>

using quireline::Preview;

namespace {
constexpr int32_t kMm = 1440 * 10 / 254;  // twips per millimetre, rounded down: 56

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("labels.pdf");

    const struct {
        const char* name;
        const char* price;
        const char* code;  // twelve digits
    } products[] = {
        {"Notebook A5, ruled", "3.20", "501234567001"}, {"Notebook A5, squared", "3.20", "501234567002"},
        {"Fountain pen, blue", "14.90", "501234567003"}, {"Ink, 30 ml, black", "4.50", "501234567004"},
        {"Pencil HB, box of 12", "5.10", "501234567005"}, {"Eraser, soft", "0.90", "501234567006"},
        {"Ruler 30 cm", "1.80", "501234567007"},          {"Sketchbook A4", "8.40", "501234567008"},
    };

    Preview p;
    // A barcode that cannot be encoded is not recorded; the signal says why.
    QObject::connect(&p, &Preview::MessageReported,
                     [](quireline::MessageKindType, const QString& title, const QString& text, int32_t) {
                         std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
                     });
    p.setPageSize(quireline::prPSA4);
    // A label sheet: 3 by 7 labels of 70 by 42.3 mm, no gaps, 4.5 mm top margin.
    const int32_t labelWidth = 70 * kMm;
    const int32_t labelHeight = 423 * kMm / 10;
    const int32_t top = 45 * kMm / 10;
    int failed = 0;
    for (int i = 0; i < 21; ++i) {
        const auto& product = products[i % 8];
        const int32_t x = (i % 3) * labelWidth;
        const int32_t y = top + (i / 3) * labelHeight;
        // A light frame shows where the sheet will be cut.
        p.DrawLine(x, y, x + labelWidth, y + labelHeight, QColor(210, 210, 210), 1);
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        p.setFontBold(true);
        p.AddTextAt(QString::fromUtf8(product.name), x + 5 * kMm, y + 3 * kMm);
        p.setFontBold(false);
        p.setFontSize(14);
        p.AddTextAt(QStringLiteral("€ %1").arg(QString::fromUtf8(product.price)), x + labelWidth - 5 * kMm, y + 3 * kMm,
                    quireline::prRight);
        if (!p.AddBarCode(QString::fromUtf8(product.code), quireline::prEAN13, x + 10 * kMm, y + 12 * kMm, 50 * kMm, 26 * kMm))
            ++failed;
    }
    if (failed) {
        std::fprintf(stderr, "%d barcodes could not be recorded\n", failed);
        return 1;
    }
    p.setOutputFile(output);
    if (!p.EndDocument(quireline::prOTPDFFile))
        return 1;
    std::printf("wrote %s: 21 labels\n", qPrintable(output));
    return 0;
}
