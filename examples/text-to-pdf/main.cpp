// A text file as a paginated PDF: the lines set in Courier New inside half-inch margins, a new
// page after 60 lines, and "page n / m" at the foot of each page.
//
//   example_text_to_pdf [input.txt] [text.pdf]
//
// Without an input file the program writes a sample text of 150 lines first.
#include <quireline/Preview.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
bool writeSample(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 1; i <= 150; ++i)
        file.write(QStringLiteral("%1  A line of the sample text; it is long enough to show the margins.\n")
                       .arg(i, 3)
                       .toUtf8());
    return file.error() == QFile::NoError;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString input = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sample.txt");
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("text.pdf");
    if (argc <= 1 && !writeSample(input)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
        return 1;
    }

    quireline::Preview p;
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    // The loader sets half-inch margins and starts a page whenever the next line would pass
    // the inside bottom; 60 lines a page leave room for the page number.
    int16_t linesPerPage = 60;
    if (!p.LoadTextFile(input, linesPerPage))  // MessageReported and standard error say why
        return 1;
    const int32_t pages = p.TotalPages();  // a written document is discarded
    for (int32_t page = 1; page <= pages; ++page) {  // "page n / m" once m is known
        p.setPage(page);
        p.AddPageNumber(quireline::prBottom, quireline::prRight, true);
    }
    p.setOutputFile(output);
    if (!p.EndDocument(quireline::prOTPDFFile))
        return 1;
    std::printf("wrote %s: %d pages from %s\n", qPrintable(output), pages, qPrintable(QFileInfo(input).fileName()));
    return 0;
}
