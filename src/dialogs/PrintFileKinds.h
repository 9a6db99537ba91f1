#pragma once
#include "files/OutputKinds.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace quireline {

/// A kind of file the print setup dialog can write instead of printing.
struct PrintFileKind {
    OutputKind kind;    ///< the output that writes it and keeps the document (the list entry's data)
    QString caption;    ///< tagged text of the list entry
};

/// The file kinds of the print setup dialog, in the order the list shows them, from the table
/// of output kinds.
class PrintFileKinds {
public:
    /// Every kind; only those a host's text document can be written as in the text-control mode.
    static QList<PrintFileKind> offered(bool textControlMode);
    /// The kind of this output code, or the structured file.
    static PrintFileKind byCode(int32_t code);
};

} // namespace quireline
