// A two-page business letter: a letterhead on the first page, the body flowed into the space
// between the margins, "page n / m" at the foot of every page and a DRAFT watermark.
//
//   example_letter [letter.pdf]
#include <quireline/Preview.h>

#include <QGuiApplication>
#include <cstdio>

using quireline::Preview;

namespace {
constexpr int32_t kInch = 1440;  // coordinates are twips: 1440 to the inch

void letterhead(Preview& p)
{
    const int32_t left = p.PageInsideLeft();
    const int32_t right = p.PageInsideRight();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(20);
    p.setFontBold(true);
    p.setForeColor(QColor(0x1f, 0x4e, 0x79));
    p.AddTextAt(QStringLiteral("Harbour Paper Company"), left, p.PageInsideTop());
    p.setFontSize(9);
    p.setFontBold(false);
    p.setForeColor(Qt::darkGray);
    p.AddTextAt(QStringLiteral("12 Quay Street · Portsmouth PO1 2AB · +44 23 9200 0000"), right, -1, quireline::prRight);
    const int32_t rule = p.CurrentY() + 120;
    p.DrawLine(left, rule, right, rule, QColor(0x1f, 0x4e, 0x79));
    p.setForeColor(Qt::black);
    p.setCurrentY(rule + 600);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("letter.pdf");

    Preview p;
    p.setPageSize(quireline::prPSA4);
    p.setPageMarginLeft(kInch);
    p.setPageMarginRight(kInch);
    p.setPageMarginTop(kInch * 3 / 4);
    p.setPageMarginBottom(kInch);
    p.SetInside();
    // The watermark goes on this page and every page started after it.
    p.Watermark(QStringLiteral("DRAFT"), QColor(235, 235, 235));

    letterhead(p);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(12);
    const int32_t left = p.PageInsideLeft();
    const int32_t addressTop = p.CurrentY();
    p.AddTextAt(QStringLiteral("14 March 2026"), p.PageInsideRight(), addressTop, quireline::prRight);
    p.setCurrentY(addressTop);
    for (const char* line : {"Ms Ada Fernhill", "Fernhill Bookbinders", "3 Mill Lane", "Winchester SO23 8AA"})
        p.AddTextAt(QString::fromUtf8(line), left, -1);
    p.setCurrentY(p.CurrentY() + 400);
    p.setFontBold(true);
    p.AddTextAt(QStringLiteral("Your order of cotton rag paper"), left, -1);
    p.setFontBold(false);
    p.AddTextAt(QStringLiteral("Dear Ms Fernhill,"), left, p.CurrentY() + 240);

    // Each paragraph flows into a box as wide as the space between the margins; a paragraph
    // that reaches the bottom continues on a new page.
    const QString paragraph = QStringLiteral(
        "Thank you for your order of forty reams of cotton rag paper. The paper is made at our mill in "
        "small batches, pressed between felts and dried in the loft, which gives it the soft surface your "
        "binders asked for. We shall deliver the first twenty reams on Tuesday and the rest a week later, "
        "once the second batch has dried. Please keep the paper flat and away from radiators until it is used.");
    const int32_t lineHeight = p.TextHeight(QStringLiteral("Ag"));
    for (int i = 0; i < 7; ++i) {
        int32_t top = p.CurrentY() + lineHeight;
        const int32_t bottom = top + 6 * lineHeight;
        if (bottom > p.PageInsideBottom()) {
            p.NewPage();
            p.SetInside();
            top = p.PageInsideTop();
        }
        p.DrawBoxText(paragraph, left, top, p.PageInsideRight(), top + 6 * lineHeight, quireline::jtJustify);
        p.setCurrentY(top + 6 * lineHeight);
    }
    p.AddTextAt(QStringLiteral("Yours sincerely,"), left, p.CurrentY() + lineHeight);
    p.AddTextAt(QStringLiteral("Tom Harbour, Sales"), left, p.CurrentY() + 3 * lineHeight);

    // Page numbers last, once the number of pages is known: "1 / 2" at the foot of each page.
    for (int32_t page = 1; page <= p.TotalPages(); ++page) {
        p.setPage(page);
        p.AddPageNumber(quireline::prBottom, quireline::prCenter, true);
    }
    p.setOutputFile(output);
    if (!p.EndDocument(quireline::prOTPDFFile))  // the reason went to standard error
        return 1;
    std::printf("wrote %s\n", qPrintable(output));
    return 0;
}
