#include "printing/CupsConnection.h"

#include <cups/cups.h>

#include <QFileInfo>

namespace quireline {

namespace {

// httpConnect2 keeps no reason when it fails.
QString whyNoConnection(const char* server)
{
    if (server[0] == '/' && !QFileInfo::exists(QString::fromLocal8Bit(server)))
        return QStringLiteral("its socket does not exist (is the print server running?)");
    return QStringLiteral("the print server is not running or does not answer");
}

} // namespace

CupsConnection::CupsConnection()
{
    const char* server = cupsServer();
    int cancelled = 0;
    http_ = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(kConnectTimeout.count()), &cancelled);
    if (!http_) {
        error_ = QStringLiteral("cannot reach the print server %1: %2").arg(QString::fromLocal8Bit(server), whyNoConnection(server));
        return;
    }
    // Without a callback, a request whose answer does not come in time fails instead of waiting.
    httpSetTimeout(http_, kAnswerTimeoutSeconds, nullptr, nullptr);
}

CupsConnection::~CupsConnection()
{
    if (http_)
        httpClose(http_);
}

QString CupsConnection::lastServerError()
{
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromUtf8(text) : QString::fromUtf8(ippErrorString(cupsLastError()));
}

} // namespace quireline
