/*
 * Builds the three pieces a host reads as a printer (name, driver, port) from a print queue, from
 * the user's default queue, or from a comma-joined text, and joins them back with text. Whenever
 * ofDefaultQueue or fromText gets an empty piece, it takes that piece from the printer in use, so
 * a partial answer never blanks a piece that was set.
 */
#include "printing/PrinterDevice.h"

#include "printing/PrinterCatalogue.h"

namespace quireline {

namespace {

QString orElse(const QString& piece, const QString& fallback) { return piece.isEmpty() ? fallback : piece; }

} // namespace

PrinterDevice PrinterDevice::ofQueue(const PrinterQueue& queue)
{
    return PrinterDevice{queue.name, queue.makeAndModel, queue.deviceUri};
}

PrinterDevice PrinterDevice::ofDefaultQueue(const PrinterDevice& current)
{
    const PrinterCatalogue::Lookup found = PrinterCatalogue::defaultQueue();
    if (!found.queue)
        return current;
    // The pieces come straight from the queue: a driver name with a comma in it (make and
    // model texts often have one) would split wrongly if it went through the joined text.
    const PrinterDevice device = ofQueue(*found.queue);
    // Each piece falls back on its own: a default queue with no device URI keeps the current port
    // but still brings its own name and driver.
    return PrinterDevice{orElse(device.deviceName, current.deviceName), orElse(device.driverName, current.driverName),
                         orElse(device.port, current.port)};
}

QString PrinterDevice::text() const
{
    return deviceName + QLatin1Char(',') + driverName + QLatin1Char(',') + port;
}

PrinterDevice PrinterDevice::fromText(const QString& text, const PrinterDevice& current)
{
    QString cleaned = text;
    // NULs go before trimming, so blanks followed by NULs at the end are still trimmed.
    cleaned.remove(QChar(u'\0'));
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        return current;
    const QChar comma(u',');
    return PrinterDevice{orElse(nthField(cleaned, comma, 1), current.deviceName),
                         orElse(nthField(cleaned, comma, 2), current.driverName),
                         orElse(nthField(cleaned, comma, 3), current.port)};
}

QString PrinterDevice::nthField(const QString& text, QChar separator, int n)
{
    if (n < 1)
        return QString();
    qsizetype start = 0;
    // Steps past n - 1 separators: for "a,b,c" and n 2 the separator at 1 makes field 2 start at 2
    // and end at the separator at 3, giving "b"; n 4 finds no third separator and gives an empty
    // text.
    for (int field = 1; field < n; ++field) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

} // namespace quireline
