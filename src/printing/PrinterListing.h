#pragma once
#include "printing/PrinterQueue.h"

#include <QList>
#include <QString>

namespace quireline {

/// A readable description of print queues: for each, whether it is the default, its driver,
/// port and state, its paper sizes (number, name, size and printable area in twips) and paper
/// sources (number and name), and its other options with their values, the defaults marked.
class PrinterListing {
public:
    struct Result {
        QString text;
        QString error; ///< why the print server could not be asked; empty on success
    };
    /// Every queue of the user's print server.
    static Result all();
    static QString describe(const QList<PrinterQueue>& queues);
};

} // namespace quireline
