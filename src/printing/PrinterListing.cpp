/*
 * Turns print queues into a plain-text listing: all asks the catalogue for every queue and, on
 * success, passes them to describe, which writes one block per queue through a QTextStream into a
 * string. A queue whose paper capabilities could not be read shows the reason instead of its
 * resolution, sizes, sources and options. When the catalogue reports an error, all returns that
 * error with an empty text.
 */
#include "printing/PrinterListing.h"

#include "printing/PrinterCatalogue.h"

#include <QTextStream>

namespace quireline {

namespace {

// The names and values a print job can give (the tool's print -o NAME=VALUE).
void describeOptions(QTextStream& out, const QList<QueueOption>& options)
{
    // A queue without options gets no Options heading at all.
    if (options.isEmpty())
        return;
    out << "  Options (name: values; * the default):\n";
    for (const QueueOption& option : options) {
        out << "    " << option.keyword << ':';
        // Only the choice equal to the option's default is starred, e.g. with default B the line
        // reads "    X: A *B C".
        for (const OptionChoice& choice : option.choices)
            out << ' ' << (choice.keyword == option.defaultChoice ? "*" : "") << choice.keyword;
        out << '\n';
    }
}

void describeQueue(QTextStream& out, const PrinterQueue& queue)
{
    out << queue.name << (queue.isDefault ? " (default)" : "") << '\n';
    out << "  Driver:     " << queue.makeAndModel << '\n';
    out << "  Port:       " << queue.deviceUri << '\n';
    out << "  State:      " << queueStateText(queue.state) << (queue.acceptingJobs ? "" : ", not accepting jobs");
    if (!queue.stateMessage.isEmpty())
        out << " - " << queue.stateMessage;
    out << '\n';
    if (!queue.paperError.isEmpty()) {
        out << "  Paper:      " << queue.paperError << '\n';
        // The block ends here, so a queue without paper capabilities also lists no resolution,
        // sizes, sources or options.
        return;
    }
    // Each axis falls back on 300 dpi, so the printable areas below are computed with a positive
    // resolution.
    const auto [dpiX, dpiY] = queue.resolution();
    out << "  Resolution: " << dpiX << 'x' << dpiY << " dpi\n";
    out << "  Paper sizes (number, name, queue name, width x height, printable left,top width x height; twips):\n";
    for (const PaperSize& size : queue.paper.sizes) {
        const PrintableArea area = size.printableArea(dpiX, dpiY);
        // The code is right-aligned in five columns and the field width is set back to 0 right
        // after, so the items that follow are not padded.
        out << (size.queueName == queue.paper.defaultSize ? "  * " : "    ") << qSetFieldWidth(5) << Qt::right
            << size.code << qSetFieldWidth(0) << "  " << size.name << " [" << size.queueName << "]  "
            << size.widthTwips() << " x " << size.heightTwips() << ", printable " << area.offsetX << ','
            << area.offsetY << ' ' << area.width << " x " << area.height << '\n';
    }
    if (queue.paper.sources.isEmpty()) {
        out << "  Paper sources: none\n";
    } else {
        out << "  Paper sources (number, name, queue name):\n";
        for (const PaperSource& source : queue.paper.sources)
            out << (source.queueName == queue.paper.defaultSource ? "  * " : "    ") << qSetFieldWidth(5) << Qt::right
                << source.code << qSetFieldWidth(0) << "  " << source.name << " [" << source.queueName << "]\n";
    }
    describeOptions(out, queue.options);
}

} // namespace

QString PrinterListing::describe(const QList<PrinterQueue>& queues)
{
    QString text;
    QTextStream out(&text);
    if (queues.isEmpty())
        out << "No printers.\n";
    for (const PrinterQueue& queue : queues)
        describeQueue(out, queue);
    // The stream buffers its output, so it is flushed before the string is returned.
    out.flush();
    return text;
}

PrinterListing::Result PrinterListing::all()
{
    const PrinterCatalogue::Queues found = PrinterCatalogue::queues();
    if (!found.error.isEmpty())
        return Result{QString(), found.error};
    return Result{describe(found.queues), QString()};
}

} // namespace quireline
