#pragma once
#include "files/pdfwriter/PdfDocumentInfo.h"

#include <QByteArray>
#include <QDateTime>

namespace quireline {

/// The document information dictionary and the XMP metadata packet of a PDF file, saying the
/// same things (an archival file must keep the two equal).
class PdfDocumentMetadata {
public:
    /// `now` stands for the dates not set.
    PdfDocumentMetadata(const PdfDocumentInfo& info, const QDateTime& now);

    /// The information dictionary, with its angle brackets.
    QByteArray infoDictionary() const;
    /// The XMP packet (UTF-8), for an uncompressed /Metadata stream of the catalog.
    QByteArray xmpPacket() const;

    /// A date as the information dictionary writes it: D:YYYYMMDDHHmmSSZ (UTC).
    static QByteArray pdfDate(const QDateTime& time);
    /// A date as XMP writes it: YYYY-MM-DDThh:mm:ssZ (UTC).
    static QByteArray xmpDate(const QDateTime& time);
    /// Text as XML character data: &, <, > and quotes as entities; characters XML cannot
    /// carry (controls, lone surrogates) left out.
    static QByteArray xmlText(const QString& text);

private:
    const PdfDocumentInfo& info_;
    QDateTime created_;
    QDateTime modified_;
    QString creator_;
};

} // namespace quireline
