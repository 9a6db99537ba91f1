#pragma once
#include "printing/PrinterQueue.h"

#include <QStringList>
#include <optional>

typedef struct _http_s http_t;

namespace quireline {

/// The state of a queue as the print server sees it now.
struct QueueStatus {
    QueueState state = QueueState::Unknown;
    QString message;      ///< printer-state-message, e.g. the reason given when it was stopped
    QStringList reasons;  ///< printer-state-reasons other than "none"
    bool acceptingJobs = false;
};

class QueueStatusQuery {
public:
    /// Asks the server; nothing, with the server's reason in `error`, when it cannot answer.
    static std::optional<QueueStatus> read(http_t* http, const QString& queue, QString* error);
    /// The IPP URI of a queue on the connected server.
    static QByteArray printerUri(const QString& queue);
};

} // namespace quireline
