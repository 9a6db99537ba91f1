#include "printing/CupsConnection.h"

#include <cups/cups.h>

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace quireline {

namespace {

// How often a silent server is checked on: the answer time is counted in these steps.
constexpr std::chrono::milliseconds kTick{1000};

std::atomic<int64_t> chosenTimeout{0};  // ms; 0 when the program chose none
constexpr double kAfterSilenceSeconds = 0.05;  // how long later requests wait on a silent connection
thread_local bool lastConnectionGaveUp = false;
thread_local QString lastSilentServer;

// The server that last kept silent in this process, not waited for again until `until` (an
// answer time later): a command asks it several times, and each would wait the whole time.
struct SilentServer {
    QString server;
    std::chrono::steady_clock::time_point until;
};
std::mutex silentMutex;
SilentServer silentServer;

QString seconds(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0, 'g', 6);
}

// httpConnect2 keeps no reason when it fails.
QString whyNoConnection(const char* server)
{
    if (server[0] == '/' && !QFileInfo::exists(QString::fromLocal8Bit(server)))
        return QStringLiteral("its socket does not exist (is the print server running?)");
    return QStringLiteral("the print server is not running or does not answer");
}

} // namespace

void CupsConnection::setAnswerTimeout(std::chrono::milliseconds timeout)
{
    chosenTimeout.store(std::max<int64_t>(timeout.count(), 0));
}

std::chrono::milliseconds CupsConnection::answerTimeout()
{
    if (const int64_t chosen = chosenTimeout.load())
        return std::chrono::milliseconds(chosen);
    if (const char* text = std::getenv("QUIRELINE_PRINT_TIMEOUT")) {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end != text && *end == '\0' && std::isfinite(value) && value > 0 && value <= 86400)
            return std::chrono::milliseconds(std::max<int64_t>(1, std::llround(value * 1000)));
    }
    return kDefaultAnswerTimeout;
}

CupsConnection::CupsConnection()
{
    lastConnectionGaveUp = false;
    const char* server = cupsServer();
    server_ = QString::fromLocal8Bit(server);
    const std::chrono::milliseconds timeout = answerTimeout();
    {
        std::lock_guard lock(silentMutex);
        if (silentServer.server == server_ && std::chrono::steady_clock::now() < silentServer.until) {
            lastConnectionGaveUp = true;
            lastSilentServer = QStringLiteral("the print server %1 did not answer within %2 s").arg(server_, seconds(timeout));
            error_ = lastSilentServer;
            return;
        }
    }
    int cancelled = 0;
    http_ = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(std::min(kConnectTimeout, timeout).count()), &cancelled);
    if (!http_) {
        error_ = QStringLiteral("cannot reach the print server %1: %2").arg(server_, whyNoConnection(server));
        return;
    }
    // The callback hears of every step of silence; it counts them and gives up when they add up
    // to the answer time, so that a series of requests cannot wait that long each.
    lastTick_ = std::chrono::steady_clock::now();
    httpSetTimeout(http_, double(std::min(kTick, timeout).count()) / 1000.0, &CupsConnection::onSilence, this);
}

int CupsConnection::onSilence(http_t* http, void* data)
{
    auto* self = static_cast<CupsConnection*>(data);
    if (self->gaveUp_)
        return 0;
    const std::chrono::milliseconds timeout = answerTimeout();
    const std::chrono::milliseconds step = std::min(kTick, timeout);
    const auto now = std::chrono::steady_clock::now();
    // A step that began long after the last one ended means the server spoke in between.
    if (now - self->lastTick_ > step + step / 2)
        self->silence_ = std::chrono::milliseconds(0);
    self->lastTick_ = now;
    self->silence_ += step;
    if (self->silence_ < timeout)
        return 1;
    self->gaveUp_ = true;
    lastConnectionGaveUp = true;
    lastSilentServer = QStringLiteral("the print server %1 did not answer within %2 s").arg(self->server_, seconds(timeout));
    {
        std::lock_guard lock(silentMutex);
        silentServer = SilentServer{self->server_, now + timeout};
    }
    // The requests still to come on this connection fail at once.
    httpSetTimeout(http, kAfterSilenceSeconds, &CupsConnection::onSilence, self);
    return 0;
}

bool CupsConnection::serverSilent()
{
    return lastConnectionGaveUp;
}

CupsConnection::~CupsConnection()
{
    if (http_)
        httpClose(http_);
}

QString CupsConnection::lastServerError()
{
    if (lastConnectionGaveUp)
        return lastSilentServer;
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromUtf8(text) : QString::fromUtf8(ippErrorString(cupsLastError()));
}

} // namespace quireline
