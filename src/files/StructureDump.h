#pragma once
#include "recording/DocumentEngine.h"

#include <QIODevice>
#include <QString>

namespace quireline {

/// The readable listing of every record of a document, for inspecting it.
class StructureDump {
public:
    /// Writes the listing of the store (none: an empty document); lines end with CR LF.
    static void write(const Document::RecordStore* store, QIODevice& out);
    /// Writes the listing to a file, replacing it only once complete. Failures raise
    /// AutomationError with the source "Preview.DumpStructure".
    static void writeFile(const Document::RecordStore* store, const QString& path);
    /// A number as listed: a space before a number that is not negative, shortest digits.
    static QString number(double value);
    static QString number(int32_t value);
};

} // namespace quireline
