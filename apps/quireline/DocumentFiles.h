#pragma once
#include <QString>

namespace quireline {
class Preview;
}

/// The document kinds the tool reads and writes, chosen by file extension.
class DocumentFiles {
public:
    /// Makes the file the current document; false (after telling why) when it cannot.
    static bool load(quireline::Preview& preview, const QString& input);
    /// Writes the current document to the file, keeping the document; a process exit code.
    static int write(const QString& output, double dpi);
};
