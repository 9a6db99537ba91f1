/*
 * Asks the local CUPS server for the state of one print queue over IPP and turns the answer into a
 * QueueStatus. printerUri builds an ipp URI on localhost at CUPS's configured IPP port, with the
 * queue name under /printers/. read sends a Get-Printer-Attributes request for four attributes
 * through the caller's connection. It copies each attribute it finds into the status, and any
 * attribute that is missing keeps its default. When the server cannot answer, read returns nothing
 * and puts the server's message in `error` if one is given.
 */
#include "printing/QueueStatusQuery.h"

#include "printing/CupsConnection.h"

#include <cups/cups.h>

#include <cstring>
#include <iterator>

namespace quireline {

QByteArray QueueStatusQuery::printerUri(const QString& queue)
{
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL has CUPS encode the URI parts, so a queue name with characters such as
    // spaces still gives a valid resource path.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    return QByteArray(uri);
}

std::optional<QueueStatus> QueueStatusQuery::read(http_t* http, const QString& queue, QString* error)
{
    // Only these four attributes are requested, and each one is treated as optional when the
    // answer is read.
    static const char* const kAttributes[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                              "printer-is-accepting-jobs"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    ipp_t* response = cupsDoRequest(http, request, "/");  // frees the request
    // Status codes up to IPP_STATUS_OK_CONFLICTING are successes, including the "ignored" and
    // "substituted" variants, so those answers are still read; anything higher counts as a
    // failure.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        if (error)
            *error = CupsConnection::lastServerError();
        ippDelete(response);
        return std::nullopt;
    }
    QueueStatus status;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) {
        // Any other state value leaves the state at QueueState::Unknown.
        switch (ippGetInteger(a, 0)) {
        case IPP_PSTATE_IDLE: status.state = QueueState::Idle; break;
        case IPP_PSTATE_PROCESSING: status.state = QueueState::Processing; break;
        case IPP_PSTATE_STOPPED: status.state = QueueState::Stopped; break;
        default: break;
        }
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        status.message = QString::fromUtf8(ippGetString(a, 0, nullptr));
    // "none" is skipped, so a server that reports only "none" gives an empty list; null strings
    // are skipped as well.
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(a); ++i)
            if (const char* reason = ippGetString(a, i, nullptr); reason && strcmp(reason, "none") != 0)
                status.reasons << QString::fromUtf8(reason);
    // When the attribute is missing, acceptingJobs stays false.
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        status.acceptingJobs = ippGetBoolean(a, 0);
    ippDelete(response);
    return status;
}

} // namespace quireline
