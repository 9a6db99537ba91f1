#pragma once
#include "TemporaryFolder.h"

#include <QString>

/// Standard input as a file the loaders can read: copied, as it arrives, into a private
/// temporary folder that goes with this object.
class StandardInput {
public:
    /// Copies standard input to a text file and returns its path; empty, with the reason,
    /// when it cannot be read or stored.
    QString saveAsText(QString* error);

private:
    TemporaryFolder dir_;
};

/// A document for standard output: written to a private temporary file first (the writers
/// replace files whole), then copied out.
class StandardOutput {
public:
    /// The path of the temporary file, with the extension of `kind` ("pdf"); empty, with the
    /// reason, when no temporary folder can be made.
    QString temporaryFile(const QString& kind, QString* error);
    /// Copies the written file to standard output; false with the reason when it cannot.
    bool copyOut(QString* error);

private:
    TemporaryFolder dir_;
    QString path_;
};

/// Standard input, output and error that the caller closed (`quireline ... >&-`). The
/// descriptors are taken by /dev/null before anything else opens a file, so that no file the
/// tool opens later gets one of their numbers and receives what was meant for the stream.
class ClosedStreams {
public:
    /// Run first thing in main.
    static void occupy();
    /// Whether descriptor 0, 1 or 2 was closed when the tool started.
    static bool wasClosed(int fd);
};
