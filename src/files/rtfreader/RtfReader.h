#pragma once
#include "files/rtfreader/RtfDocument.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace quireline {

/// Why a document could not be read, and where.
struct RtfReadError {
    QString message;       ///< what is wrong, e.g. "the data ends inside 2 groups"
    qsizetype offset = -1;  ///< the byte where it was found; -1 when it concerns no byte
    /// The whole report, e.g. "RTF error at byte 120 (line 3, column 7): ...".
    QString text;
    /// The progress hook stopped the read (the input may be fine).
    bool stopped = false;
};

/// The limits of RtfReader, and how it reports progress.
struct RtfReadOptions {
    /// Groups may be nested this deep.
    int maxGroupDepth = 512;
    /// Larger input is refused before it is read.
    qsizetype maxInputBytes = qsizetype(1) << 30;
    /// A document with more characters than this is refused.
    qsizetype maxCharacters = qsizetype(1) << 28;
    /// A paragraph longer than this goes on in a new paragraph (a warning says how many did).
    /// Qt's text layout shapes a paragraph whole, at about 40 bytes a character and without a
    /// pause in which a load can be stopped; a million characters take well under a second.
    qsizetype maxParagraphLength = qsizetype(1) << 20;
    /// Called now and then while reading (every 256 KB of input), for a busy indicator; when it
    /// returns false the read stops and fails ("the read was stopped").
    std::function<bool()> progress;
};

/// Reads RTF into a QTextDocument laid out in twips (see RtfDocument).
///
/// Understood: the font and colour tables; character formatting (bold, italic, underline,
/// strikeout, size, font, colours, highlight, super- and subscript, capitals, hidden text);
/// paragraphs (alignment, indents, spacing, line spacing, keep together and with the next,
/// page breaks, tabs and tab stops with their leaders and decimal stops, line breaks); list
/// labels (\pntext, \listtext, or made from \pn and \ls); Unicode (\uN with its fallback
/// skipped as \ucN says, \'hh in the code page of \ansicpg or of the font's character set);
/// PNG, JPEG and bitmap pictures (also those of shapes); tables, nested too; the text of shapes,
/// drawing objects and positioned frames as boxes at their anchors; \info; the page size and margins; headers and
/// footers (for every page, left and right pages and the first page, in each section) and
/// footnotes, each in a text document of its own, with the footnote marks (\chftn) numbered;
/// endnotes at the end of the text; PAGE, NUMPAGES and SECTIONPAGES fields and \chpgn marked so
/// that each page shows its own number; HYPERLINK fields' results as anchors with their targets.
/// Other fields show their result. Destinations that are
/// not text (fields' instructions, style sheet, annotations, unknown \* groups) are skipped.
///
/// Input that is not well-formed RTF (unbalanced braces, \bin or \' cut short, groups nested
/// deeper than the limit, text after the document, more text than the limit) is refused with
/// an error that names the byte. The reader never changes the caller's document unless it
/// succeeds: it reads into a new one and hands it over at the end. Time and memory are linear
/// in the input, for long tables and rows of many cells too (src/files/README.md).
class RtfReader {
public:
    using Options = RtfReadOptions;

    /// Reads RTF bytes. On success `document` receives the new document and true is returned;
    /// on failure `document` is left as it was, `error` (when given) says why, and false is
    /// returned. Needs a QGuiApplication (fonts).
    static bool readBytes(QByteArrayView rtf, RtfDocument& document, RtfReadError* error = nullptr,
                          const RtfReadOptions& options = RtfReadOptions());
    /// Reads an RTF file, as readBytes().
    static bool readFile(const QString& path, RtfDocument& document, RtfReadError* error = nullptr,
                         const RtfReadOptions& options = RtfReadOptions());
    /// Reads RTF given as text: its characters above 127 are characters, not bytes of a code
    /// page (they stand for themselves wherever text may stand), as readBytes() otherwise.
    static bool readString(const QString& rtf, RtfDocument& document, RtfReadError* error = nullptr,
                           const RtfReadOptions& options = RtfReadOptions());
};

} // namespace quireline
