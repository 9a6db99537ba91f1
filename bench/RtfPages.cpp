// Loads an RTF file with the library's reader, cuts it into pages and lists them: the page
// count and the first words of each page. With --pdf it also draws the pages into a PDF.
//
//   quireline_rtf_pages file.rtf [--words N] [--pdf out.pdf] [--dump]
//                                [--page WIDTH HEIGHT] [--margins LEFT RIGHT TOP BOTTOM]
//                                [--default-margins LEFT RIGHT TOP BOTTOM]
//
// The page size and margins (twips) are the document's own unless given; margins the document
// does not state are RTF's defaults, or the --default-margins.
#include "files/rtfreader/RtfReader.h"
#include "rendering/TextDocumentPages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <cstdio>
#include <cstdlib>

using namespace quireline;

namespace {

// Exit code 2 marks a command-line mistake, apart from 1 for a file that could not be read.
int usage()
{
    std::fprintf(stderr, "usage: quireline_rtf_pages file.rtf [--words N] [--pdf out.pdf] [--page W H] "
                         "[--margins L R T B]\n");
    return 2;
}

// Returns the first count words of the text from position from to position to, joined by single
// spaces.
QString firstWords(QTextDocument& document, int from, int to, int count)
{
    QTextCursor cursor(&document);
    // Both ends are clamped to the last valid cursor position, so a range ending at the document's
    // end does not ask for a position past it.
    cursor.setPosition(std::min(from, document.characterCount() - 1));
    cursor.setPosition(std::min(to, document.characterCount() - 1), QTextCursor::KeepAnchor);
    // Unicode properties make \w include accented letters, so a word such as "café" stays whole;
    // paragraph separators in selectedText are non-word characters and split words too.
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words = cursor.selectedText().split(separators, Qt::SkipEmptyParts);
    return words.mid(0, count).join(u' ');
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the program run with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Font matching uses the configuration file the build names instead of the system's.
    setenv("FONTCONFIG_FILE", QUIRELINE_BENCH_FONTCONFIG, 1);
    // Qt is given only the program name, so none of the options below are taken or changed by Qt;
    // qtArgc must outlive app because QGuiApplication keeps a reference to it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // The arguments are rebuilt from argv directly, with the program name first, so index 1 onward
    // are the user's options.
    const QStringList args = app.arguments().mid(0, 1) + [&] {
        QStringList rest;
        for (int i = 1; i < argc; ++i)
            rest << QString::fromLocal8Bit(argv[i]);
        return rest;
    }();
    if (args.size() < 2)
        return usage();
    QString input;
    QString pdf;
    bool dump = false;
    int words = 6;
    std::optional<QSizeF> paper;
    std::optional<QList<double>> margins;
    std::optional<QList<double>> defaultMargins;
    // Each option is taken only if enough values follow it; otherwise, like an unknown option or a
    // second file name, it falls through to usage. For example "--page 12240" alone prints usage.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--words") && i + 1 < args.size())
            words = args[++i].toInt();
        else if (a == QLatin1String("--dump"))
            dump = true;
        else if (a == QLatin1String("--pdf") && i + 1 < args.size())
            pdf = args[++i];
        else if (a == QLatin1String("--page") && i + 2 < args.size()) {
            paper = QSizeF(args[i + 1].toDouble(), args[i + 2].toDouble());
            i += 2;
        } else if (a == QLatin1String("--margins") && i + 4 < args.size()) {
            margins = QList<double>{args[i + 1].toDouble(), args[i + 2].toDouble(), args[i + 3].toDouble(),
                                    args[i + 4].toDouble()};
            i += 4;
        } else if (a == QLatin1String("--default-margins") && i + 4 < args.size()) {
            defaultMargins = QList<double>{args[i + 1].toDouble(), args[i + 2].toDouble(), args[i + 3].toDouble(),
                                           args[i + 4].toDouble()};
            i += 4;
        } else if (input.isEmpty() && !a.startsWith(QLatin1String("--")))
            input = a;
        else
            return usage();
    }

    // restart() returns the time since the last start and starts again, so readMs covers only
    // reading and paginateMs only layout and pagination.
    QElapsedTimer timer;
    timer.start();
    RtfDocument document;
    RtfReadError error;
    if (!RtfReader::readFile(input, document, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        return 1;
    }
    const qint64 readMs = timer.restart();
    const RtfPageGeometry& g = document.page;
    // A --page size replaces the document's; otherwise the document's paper is used.
    const QSizeF page = paper.value_or(QSizeF(g.paperWidthOr(), g.paperHeightOr()));
    // Margins the file does not state are RTF's defaults, or the ones given for that case.
    const QList<double> fallback = defaultMargins.value_or(QList<double>{double(g.marginLeftOr()), double(g.marginRightOr()),
                                                                         double(g.marginTopOr()), double(g.marginBottomOr())});
    // Per side, --margins wins for all four; failing that, each side the file states; failing
    // that, the fallback side. E.g. a file stating only a left margin of 1800 with
    // --default-margins 720 720 720 720 gives 1800, 720, 720, 720.
    const QList<double> m = margins.value_or(QList<double>{double(g.marginLeft.value_or(fallback[0])),
                                                           double(g.marginRight.value_or(fallback[1])),
                                                           double(g.marginTop.value_or(fallback[2])),
                                                           double(g.marginBottom.value_or(fallback[3]))});
    // Letter paper 12240 x 15840 with 1440 margins gives a 9360 x 12960 text area at (1440, 1440).
    const QRectF inside(m[0], m[2], page.width() - m[0] - m[1], page.height() - m[2] - m[3]);
    // Text is laid out at the area's width first; paginate then cuts it by the area's height.
    TextDocumentPages pages(*document.text, inside.width());
    pages.paginate(inside.height());
    const qint64 paginateMs = timer.restart();

    std::printf("file: %s\n", qPrintable(input));
    std::printf("paper: %.0f x %.0f twips, inside %.0f x %.0f at (%.0f, %.0f)\n", page.width(), page.height(),
                inside.width(), inside.height(), inside.left(), inside.top());
    std::printf("read: %lld ms, layout and pages: %lld ms\n", qlonglong(readMs), qlonglong(paginateMs));
    std::printf("pages: %d\n", pages.pageCount());
    for (int p = 0; p < pages.pageCount(); ++p) {
        const int from = pages.pageStarts()[size_t(p)];
        // A page spans from its start to the next page's start; the last page runs to
        // endPosition().
        const int to = p + 1 < pages.pageCount() ? pages.pageStarts()[size_t(p + 1)] : pages.endPosition();
        std::printf("page %d: %s\n", p + 1, firstWords(*document.text, from, to, words).toUtf8().constData());
    }

    if (dump) {
        for (QTextBlock b = document.text->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            const QRectF box = document.text->documentLayout()->blockBoundingRect(b);
            // Per block: position, layout top and height, whether it sits in a table, its margins
            // and indents, its line count (-1 if it has no layout) and its first 40 characters.
            std::printf("block %d at %.1f+%.1f %s margins %.0f/%.0f indent %.0f/%.0f/%.0f lines %d: %s\n", b.position(),
                        box.top(), box.height(), qobject_cast<QTextTable*>(document.text->frameAt(b.position())) ? "cell" : "body",
                        f.topMargin(), f.bottomMargin(), f.leftMargin(), f.textIndent(), f.rightMargin(),
                        b.layout() ? b.layout()->lineCount() : -1, qPrintable(b.text().left(40)));
        }
    }
    if (!pdf.isEmpty()) {
        QPdfWriter writer(pdf);
        // At 1440 dots per inch one device unit is one twip, so the layout's twip coordinates need
        // no conversion.
        writer.setResolution(1440);
        // The page size goes from twips to inches, e.g. 12240 / 1440 = 8.5.
        writer.setPageSize(QPageSize(QSizeF(page.width() / 1440.0, page.height() / 1440.0), QPageSize::Inch));
        // With no page margins the painter's origin is the paper's corner, so inside.topLeft()
        // puts the text at the document's margins.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // 1.0 when the writer keeps the resolution set above; it maps twips to whatever resolution
        // the writer reports.
        const double scale = writer.resolution() / 1440.0;
        for (int p = 0; p < pages.pageCount(); ++p) {
            // The writer starts with one page open, so a new page is needed only before the second
            // and later pages.
            if (p > 0)
                writer.newPage();
            // save and restore keep the scale from compounding from one page to the next.
            painter.save();
            painter.scale(scale, scale);
            pages.drawPage(painter, p, inside.topLeft());
            painter.restore();
        }
    }
    return 0;
}
