#pragma once
#include <QString>

namespace quireline {

struct PrinterQueue;

/// A printer's name, driver and port: what a host reads as DeviceName, DriverName and Port.
struct PrinterDevice {
    QString deviceName;
    QString driverName;
    QString port;

    bool operator==(const PrinterDevice&) const = default;

    /// The queue's name, make and model, and device URI.
    static PrinterDevice ofQueue(const PrinterQueue& queue);
    /// The user's default queue, each piece that is empty (or all of them, when there is no
    /// default queue) taken from `current`, the printer in use.
    static PrinterDevice ofDefaultQueue(const PrinterDevice& current);

    /// "name,driver,port", the default-printer text.
    QString text() const;
    /// The pieces of a default-printer text: NUL characters and outer blanks are removed, then
    /// fields 1, 2 and 3 are taken; the whole text, or a field, that is empty is replaced by the
    /// same piece of `current`.
    static PrinterDevice fromText(const QString& text, const PrinterDevice& current);
    /// Field n (from 1) of the text split at the separator (the last field ends with the text);
    /// empty when there are fewer fields. A text without separator is its own field 1.
    static QString nthField(const QString& text, QChar separator, int n);
};

} // namespace quireline
