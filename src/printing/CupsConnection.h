#pragma once
#include <QString>
#include <chrono>

typedef struct _http_s http_t;

namespace quireline {

/// A connection to the user's print server (the CUPS_SERVER environment variable, the client
/// configuration, or the local scheduler), with time limits so that a server that does not
/// answer cannot block the caller: connecting may take a few seconds, and a connection waits for
/// the server at most the answer time in all (30 s unless the program or the environment
/// variable QUIRELINE_PRINT_TIMEOUT, in seconds, says otherwise). A server that kept silent
/// that long is not waited for again, on that connection nor by the connections the process
/// makes to it within the next answer time: their requests fail at once with "the print
/// server ... did not answer within N s".
class CupsConnection {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout{30000};

    /// How long a connection waits for the server's answers; for every connection made after
    /// it (0: QUIRELINE_PRINT_TIMEOUT, else kDefaultAnswerTimeout).
    static void setAnswerTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds answerTimeout();

    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    bool isOpen() const { return http_ != nullptr; }
    http_t* http() const { return http_; }
    /// Why the connection could not be made; empty when it is open.
    QString error() const { return error_; }
    /// The server's reason for the last request that failed on this thread: that the server
    /// did not answer in time when the last connection of this thread gave up waiting.
    static QString lastServerError();
    /// Whether the last connection made on this thread gave up waiting for the server.
    static bool serverSilent();

private:
    static int onSilence(http_t* http, void* connection);

    http_t* http_ = nullptr;
    QString error_;
    QString server_;
    std::chrono::steady_clock::time_point lastTick_;
    std::chrono::milliseconds silence_{0};
    bool gaveUp_ = false;
};

} // namespace quireline
