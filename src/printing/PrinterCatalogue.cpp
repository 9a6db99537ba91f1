/*
 * Lists the print server's queues and describes them through libcups. Each public call opens its
 * own CupsConnection, loads the destinations with the user's saved options into a Destinations
 * object, and works on that. describe takes a queue's name, model, device URI without password and
 * live state. It then reads the paper from the queue's PPD file when the server has one, otherwise
 * from the IPP capabilities. setUserDefault writes the changed default back with the whole
 * destination list.
 */
#include "printing/PrinterCatalogue.h"

#include "printing/CupsConnection.h"
#include "printing/IppCapabilities.h"
#include "printing/PpdCapabilities.h"
#include "printing/QueueStatusQuery.h"

// cupsGetPPD3 is declared with the (deprecated) PPD interface.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace quireline {

namespace {

// The destinations of the server with the user's saved options and default, freed on exit.
class Destinations {
public:
    explicit Destinations(http_t* http)
    {
        count_ = cupsGetDests2(http, &dests_);
        // No queue at all is no failure; a server that did not answer is (libcups may then
        // still say "successful").
        const ipp_status_t status = cupsLastError();
        // An empty list counts as a failure only when the server was silent or reported an error
        // other than not found; a non-empty list is never an error.
        if (count_ == 0
            && (CupsConnection::serverSilent() || (status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND)))
            error_ = CupsConnection::lastServerError();
    }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int count() const { return count_; }
    cups_dest_t* at(int i) const { return &dests_[i]; }
    cups_dest_t* find(const QString& name) const
    {
        // A null instance name finds the queue itself, not one of its instances.
        return cupsGetDest(name.toUtf8().constData(), nullptr, count_, dests_);
    }
    // A null name makes cupsGetDest return the default destination, or null when there is none.
    cups_dest_t* defaultDest() const { return cupsGetDest(nullptr, nullptr, count_, dests_); }
    QString error() const { return error_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
    QString error_;
};

QString option(cups_dest_t* dest, const char* name)
{
    // An option the destination lacks gives an empty text.
    return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

QueueState stateFromOption(const QString& value)
{
    // A value that is no number reads as 0 and so becomes Unknown.
    switch (value.toInt()) {
    case IPP_PSTATE_IDLE: return QueueState::Idle;
    case IPP_PSTATE_PROCESSING: return QueueState::Processing;
    case IPP_PSTATE_STOPPED: return QueueState::Stopped;
    default: return QueueState::Unknown;
    }
}

// The PPD file of a queue, copied to a temporary file that is removed with this object.
class QueuePpd {
public:
    QueuePpd(http_t* http, const QString& queue)
    {
        time_t modified = 0;
        char path[1024] = "";
        // Only an OK status keeps the path, so the destructor removes only a file that was
        // written.
        status_ = cupsGetPPD3(http, queue.toUtf8().constData(), &modified, path, sizeof path);
        if (status_ == HTTP_STATUS_OK)
            path_ = QString::fromLocal8Bit(path);
    }
    ~QueuePpd()
    {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    QueuePpd(const QueuePpd&) = delete;
    QueuePpd& operator=(const QueuePpd&) = delete;

    bool exists() const { return !path_.isEmpty(); }
    // Not found means the queue has no PPD, which readPaper treats differently from a failed
    // fetch.
    bool missing() const { return status_ == HTTP_STATUS_NOT_FOUND; }
    QString path() const { return path_; }

private:
    http_status_t status_ = HTTP_STATUS_ERROR;
    QString path_;
};

void readPaper(http_t* http, cups_dest_t* dest, PrinterQueue& queue, PrinterCatalogue::PaperSource source)
{
    // Automatic tries the PPD first, read with the destination's options so that its defaults are
    // the user's. Without a PPD it falls through to the IPP path, and any other fetch failure ends
    // with an error.
    if (source == PrinterCatalogue::PaperSource::Automatic) {
        QueuePpd ppd(http, queue.name);
        if (ppd.exists()) {
            PpdCapabilities::Result read = PpdCapabilities::read(ppd.path(), dest->num_options, dest->options);
            queue.paper = read.paper;
            queue.options = read.options;
            // A PPD that cannot be parsed leaves the paper and options empty and keeps the parse
            // error.
            queue.paperError = read.error;
            return;
        }
        if (!ppd.missing()) {
            queue.paperError = QStringLiteral("cannot get the printer description: %1")
                                   .arg(CupsConnection::lastServerError());
            return;
        }
    }
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    if (!info) {
        queue.paperError = QStringLiteral("cannot get the paper sizes: %1").arg(CupsConnection::lastServerError());
        return;
    }
    queue.paper = IppCapabilities::read(http, dest, info);
    queue.options = IppCapabilities::readOptions(http, dest, info);
    // The destination info is freed only after both IPP reads have used it.
    cupsFreeDestInfo(info);
}

PrinterQueue describe(http_t* http, cups_dest_t* dest, PrinterCatalogue::PaperSource source)
{
    PrinterQueue queue;
    queue.name = QString::fromUtf8(dest->name);
    queue.isDefault = dest->is_default != 0;
    queue.makeAndModel = option(dest, "printer-make-and-model");
    queue.deviceUri = PrinterCatalogue::withoutPassword(option(dest, "device-uri"));
    queue.state = stateFromOption(option(dest, "printer-state"));
    queue.acceptingJobs = option(dest, "printer-is-accepting-jobs") == QLatin1String("true");
    // The destination's cached values are overridden when a live status query answers.
    if (const auto status = QueueStatusQuery::read(http, queue.name, nullptr)) {
        queue.state = status->state;
        queue.stateMessage = status->message;
        queue.acceptingJobs = status->acceptingJobs;
    }
    readPaper(http, dest, queue, source);
    return queue;
}

} // namespace

PrinterCatalogue::QueueNames PrinterCatalogue::queueNames()
{
    QueueNames result;
    CupsConnection connection;
    if (!connection.isOpen()) {
        result.error = connection.error();
        return result;
    }
    Destinations dests(connection.http());
    result.error = dests.error();
    for (int i = 0; i < dests.count(); ++i)
        if (!dests.at(i)->instance)
            result.names << QString::fromUtf8(dests.at(i)->name);
    if (cups_dest_t* def = dests.defaultDest())
        result.defaultName = QString::fromUtf8(def->name);
    return result;
}

QString PrinterCatalogue::defaultQueueName() { return queueNames().defaultName; }

PrinterCatalogue::Lookup PrinterCatalogue::queue(const QString& name, PaperSource source)
{
    Lookup result;
    CupsConnection connection;
    if (!connection.isOpen()) {
        result.error = connection.error();
        return result;
    }
    Destinations dests(connection.http());
    if (!dests.error().isEmpty()) {
        result.error = dests.error();
        return result;
    }
    // An empty name is looked up as no queue and reported as not found.
    cups_dest_t* dest = name.isEmpty() ? nullptr : dests.find(name);
    if (!dest) {
        result.error = QStringLiteral("no printer named \"%1\"").arg(name);
        return result;
    }
    result.queue = describe(connection.http(), dest, source);
    return result;
}

PrinterCatalogue::Lookup PrinterCatalogue::defaultQueue()
{
    const QueueNames names = queueNames();
    if (!names.error.isEmpty())
        return Lookup{std::nullopt, names.error};
    if (names.defaultName.isEmpty())
        return Lookup{std::nullopt, QStringLiteral("there is no default printer")};
    // The default is found on one connection and described on a second, through queue().
    return queue(names.defaultName);
}

PrinterCatalogue::Queues PrinterCatalogue::queues()
{
    Queues result;
    CupsConnection connection;
    if (!connection.isOpen()) {
        result.error = connection.error();
        return result;
    }
    Destinations dests(connection.http());
    result.error = dests.error();
    for (int i = 0; i < dests.count(); ++i)
        if (!dests.at(i)->instance)
            result.queues << describe(connection.http(), dests.at(i), PaperSource::Automatic);
    return result;
}

QString PrinterCatalogue::setUserDefault(const QString& name)
{
    CupsConnection connection;
    if (!connection.isOpen())
        return connection.error();
    Destinations dests(connection.http());
    if (!dests.error().isEmpty())
        return dests.error();
    cups_dest_t* chosen = name.isEmpty() ? nullptr : dests.find(name);
    if (!chosen || chosen->instance)
        return QStringLiteral("no printer named \"%1\"").arg(name);
    // Exactly the chosen destination is flagged as the default, and every other one is cleared.
    for (int i = 0; i < dests.count(); ++i)
        dests.at(i)->is_default = dests.at(i) == chosen;
    // errno is cleared first, so a value left afterwards comes from the save; when there is none,
    // the server's reason is used.
    errno = 0;
    // The whole list is saved, with dests.at(0) as the start of the array.
    if (cupsSetDests2(connection.http(), dests.count(), dests.at(0)) != 0) {
        const int code = errno;
        return QStringLiteral("cannot save the default printer: %1")
            .arg(code ? QString::fromLocal8Bit(std::strerror(code)) : CupsConnection::lastServerError());
    }
    return QString();
}

QString PrinterCatalogue::withoutPassword(const QString& uri)
{
    const qsizetype scheme = uri.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return uri;
    const qsizetype authorityStart = scheme + 3;
    qsizetype authorityEnd = uri.indexOf(QLatin1Char('/'), authorityStart);
    if (authorityEnd < 0)
        authorityEnd = uri.size();
    const qsizetype at = uri.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return uri;
    const qsizetype colon = uri.indexOf(QLatin1Char(':'), authorityStart);
    if (colon < 0 || colon > at)
        return uri;
    return uri.left(colon) + uri.mid(at);
}

} // namespace quireline
