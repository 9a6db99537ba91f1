/*
 * Builds a PDF information dictionary and an XMP packet from one PdfDocumentInfo, so both carry
 * the same title, author, subject, keywords, creator, producer and dates. The constructor settles
 * the values they share: unset dates become `now`, and an empty creator becomes the producer's
 * name. infoDictionary and xmpPacket then only read them. info_ is held by reference, so the
 * PdfDocumentInfo must outlive this object.
 */
#include "files/pdfwriter/PdfDocumentMetadata.h"

#include "files/pdfwriter/PdfObjectWriter.h"

namespace quireline {

namespace {
const QString kProducer = QStringLiteral("Quireline");

void appendEntry(QByteArray& out, const char* key, const QString& text)
{
    // Empty fields are left out of the dictionary altogether rather than written as empty strings.
    if (text.isEmpty())
        return;
    out += key;
    PdfObjectWriter::appendTextString(out, text);
}

// One XMP property holding a language alternative (dc:title, dc:description).
QByteArray alternative(const char* name, const QString& text)
{
    // For dc:title and dc:description, which XMP holds as language alternatives; here only the
    // default-language entry is written.
    return QByteArray("<") + name + "><rdf:Alt><rdf:li xml:lang=\"x-default\">" + PdfDocumentMetadata::xmlText(text) +
           "</rdf:li></rdf:Alt></" + name + ">\n";
}

QByteArray simple(const char* name, const QByteArray& value)
{
    return QByteArray("<") + name + '>' + value + "</" + name + ">\n";
}
} // namespace

PdfDocumentMetadata::PdfDocumentMetadata(const PdfDocumentInfo& info, const QDateTime& now)
    : info_(info), created_(info.created.isValid() ? info.created : now),
      modified_(info.modified.isValid() ? info.modified : now),
      creator_(info.creator.isEmpty() ? kProducer : info.creator)
{
}

QByteArray PdfDocumentMetadata::pdfDate(const QDateTime& time)
{
    // Converted to UTC first so that the trailing Z holds: a local time of 14:30:05 at UTC+2 is
    // written with 123005Z at its end.
    return "D:" + time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
}

QByteArray PdfDocumentMetadata::xmpDate(const QDateTime& time)
{
    // The same UTC instant as pdfDate, in XMP's separated form.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + 'Z';
}

QByteArray PdfDocumentMetadata::xmlText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A whole surrogate pair is kept; a lone half falls to the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        // The XML 1.0 character range: tab, line feed and carriage return are the only controls
        // kept, and U+FFFE and U+FFFF are dropped.
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF);
        if (allowed)
            kept += c;
    }
    // Escaping works on the UTF-8 bytes because these ASCII bytes never occur inside a multi-byte
    // sequence; & goes first so the entities added after it are not escaped again.
    return kept.toUtf8()
        .replace('&', "&amp;")
        .replace('<', "&lt;")
        .replace('>', "&gt;")
        .replace('"', "&quot;")
        .replace('\'', "&apos;");
}

QByteArray PdfDocumentMetadata::infoDictionary() const
{
    QByteArray out = "<<";
    appendEntry(out, "/Title", info_.title);
    appendEntry(out, "/Author", info_.author);
    appendEntry(out, "/Subject", info_.subject);
    appendEntry(out, "/Keywords", info_.keywords);
    appendEntry(out, "/Creator", creator_);
    // The producer is always this library's name, whatever creator holds.
    appendEntry(out, "/Producer", kProducer);
    // Both dates are always written, since the constructor gave any unset one the value of now.
    out += "/CreationDate";
    PdfObjectWriter::appendLiteral(out, pdfDate(created_));
    out += "/ModDate";
    PdfObjectWriter::appendLiteral(out, pdfDate(modified_));
    out += ">>";
    return out;
}

QByteArray PdfDocumentMetadata::xmpPacket() const
{
    // The packet's header and trailer let programs that know nothing of PDF find and edit it.
    QByteArray x = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                   "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                   "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                   "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                   "<dc:format>application/pdf</dc:format>\n";
    // Each optional property is written only when its dictionary entry is, which keeps the two in
    // agreement.
    if (!info_.title.isEmpty())
        x += alternative("dc:title", info_.title);
    if (!info_.author.isEmpty())
        x += "<dc:creator><rdf:Seq><rdf:li>" + xmlText(info_.author) + "</rdf:li></rdf:Seq></dc:creator>\n";
    if (!info_.subject.isEmpty())
        x += alternative("dc:description", info_.subject);
    x += "</rdf:Description>\n"
         "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    if (!info_.keywords.isEmpty())
        x += simple("pdf:Keywords", xmlText(info_.keywords));
    x += simple("pdf:Producer", xmlText(kProducer));
    x += "</rdf:Description>\n"
         "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    x += simple("xmp:CreatorTool", xmlText(creator_));
    x += simple("xmp:CreateDate", xmpDate(created_));
    x += simple("xmp:ModifyDate", xmpDate(modified_));
    // MetadataDate takes the modification date, matching ModDate in the dictionary.
    x += simple("xmp:MetadataDate", xmpDate(modified_));
    x += "</rdf:Description>\n";
    // The PDF/A identification (part 2, conformance B), present only in archival files.
    if (info_.archival) {
        x += "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
             "<pdfaid:part>2</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
             "</rdf:Description>\n";
    }
    // end="w" marks the packet as writable in place.
    x += "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return x;
}

} // namespace quireline
