#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

namespace quireline {

class DocumentEngine;

/// Makes a text file written for a PCL printer the document: form feeds at the start of a line
/// begin pages, and the escape sequences for bold, italic and underline cut a line into pieces
/// of one style each, laid side by side on the line's row. Recognised sequences are dropped
/// from the text; the styles carry over from row to row and from page to page.
class PclTextLoader {
public:
    /// A style switch that a sequence asks for.
    enum Change { NoChange, BoldOn, BoldOff, ItalicOn, ItalicOff, UnderlineOn, UnderlineOff };

    /// The first piece of a row's text.
    struct Piece {
        QString text;              ///< the piece's characters, sequences left out
        Change change = NoChange;  ///< the switch that ends the piece
        bool cut = false;          ///< a sequence inside the row ended the piece
        qsizetype restFrom = 0;    ///< when cut: where the rest of the row starts
    };
    /// Scans a row's text up to the first recognised sequence inside it. A sequence that is
    /// still pending when the row ends is compared with those recognised at the end of a row.
    static Piece scan(QStringView row);

    /// False when the file cannot be opened (the document is then empty), a read fails or the
    /// user stops the load (the rows read before stay).
    static bool load(DocumentEngine& engine, const QString& path);
};

} // namespace quireline
