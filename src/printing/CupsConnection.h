#pragma once
#include <QString>
#include <chrono>

typedef struct _http_s http_t;

namespace quireline {

/// A connection to the user's print server (the CUPS_SERVER environment variable, the client
/// configuration, or the local scheduler), with time limits so that a server that does not
/// answer cannot block the caller: connecting may take a few seconds, each answer thirty.
class CupsConnection {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr double kAnswerTimeoutSeconds = 30.0;

    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    bool isOpen() const { return http_ != nullptr; }
    http_t* http() const { return http_; }
    /// Why the connection could not be made; empty when it is open.
    QString error() const { return error_; }
    /// The server's reason for the last request that failed on this thread.
    static QString lastServerError();

private:
    http_t* http_ = nullptr;
    QString error_;
};

} // namespace quireline
