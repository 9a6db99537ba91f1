#pragma once
#include <QByteArray>

class QTextDocument;

namespace quireline {

/// A host's text document written as RTF: paragraphs with their alignment, indents and spacing,
/// text runs with their font, size, bold, italic, underline, strikeout and colour, line breaks
/// and tabs. Table cells become paragraphs of their own; pictures are left out. Lengths of the
/// document (pixels of 96 dpi) become twips; characters outside ASCII are written as \uN.
class TextDocumentRtf {
public:
    static QByteArray write(const QTextDocument& document);
};

} // namespace quireline
