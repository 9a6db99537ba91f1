#pragma once
#include "printing/PrinterQueue.h"

#include <QStringList>
#include <optional>

namespace quireline {

/// The print queues of the user's print server and what each offers. Nothing is kept between
/// calls: every answer is read afresh. The default queue is the one libcups gives the user:
/// LPDEST, then PRINTER, then the user's saved default (~/.cups/lpoptions), then the server's.
class PrinterCatalogue {
public:
    enum class PaperSource {
        Automatic, ///< the queue's PPD file, or the server's IPP answer for a queue without one
        Ipp,       ///< the server's IPP answer even when there is a PPD file
    };

    struct QueueNames {
        QStringList names;   ///< queue names in the server's order
        QString defaultName; ///< empty when there is no default
        QString error;       ///< why the server could not be asked; empty on success
    };
    struct Lookup {
        std::optional<PrinterQueue> queue;
        QString error;
    };
    struct Queues {
        QList<PrinterQueue> queues;
        QString error;
    };

    static QueueNames queueNames();
    /// The user's default queue name; empty when there is none or the server cannot be asked.
    static QString defaultQueueName();
    static Lookup queue(const QString& name, PaperSource source = PaperSource::Automatic);
    static Lookup defaultQueue();
    /// Every queue with everything it offers (for listings).
    static Queues queues();
    /// Makes `name` the user's default queue (saved in the user's lpoptions file, as lpoptions -d
    /// does). Returns an empty text on success; otherwise the reason, and the default is
    /// unchanged (an unknown queue, a file that cannot be written).
    static QString setUserDefault(const QString& name);

    /// A device URI with the password of its user information left out.
    static QString withoutPassword(const QString& uri);
};

} // namespace quireline
