#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quireline {

/// A small RTF reader for the tests: checks the group structure of a document and gives back
/// its plain text and the control words of its body.
struct RtfProbe {
    /// Empty when the document is well formed: ASCII only, one outer group opened by \rtf1,
    /// braces balanced, nothing after the outer group but line ends.
    QString error;
    /// The text of the body: \par and \line as "\n", \tab as "\t", \'hh read as Windows-1252,
    /// \uN as its UTF-16 unit with the one fallback character after it skipped. The font and
    /// colour tables, {\*...} destinations and {\pntext ...} are not text.
    QString text;
    /// The control words outside those groups, in order, with their numbers ("fs21", "par").
    QStringList words;
    /// The font table's names in order, read like the text.
    QStringList fontNames;

    bool wellFormed() const { return error.isEmpty(); }
    static RtfProbe parse(const QByteArray& rtf);
    static RtfProbe parse(const QString& rtf) { return parse(rtf.toLatin1()); }
};

} // namespace quireline
