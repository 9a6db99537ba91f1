/*
 * Collects a page's link areas, keeps those whose address starts with an accepted scheme, and
 * percent-encodes each address as it is added; writePage() turns every link into an annotation
 * object with a URI action, converts its area from top-left twips to bottom-up points, returns the
 * page's /Annots array and empties the list for the next page.
 */
#include "files/pdfwriter/PdfLinkAnnotations.h"

#include "files/pdfwriter/PdfObjectWriter.h"

#include <array>

namespace quireline {

namespace {
// More links on one page than any document needs: the rest are dropped.
constexpr size_t kMaxLinksPerPage = 10000;
} // namespace

bool PdfLinkAnnotations::isLinkable(const QString& target)
{
    static const std::array<QLatin1String, 5> schemes{QLatin1String("http:"), QLatin1String("https:"),
                                                      QLatin1String("mailto:"), QLatin1String("ftp:"),
                                                      QLatin1String("file:")};
    const QString trimmed = target.trimmed();
    for (const QLatin1String& scheme : schemes)
        if (trimmed.startsWith(scheme, Qt::CaseInsensitive) && trimmed.size() > scheme.size())
            return true;
    return false;
}

QByteArray PdfLinkAnnotations::uriBytes(const QString& target)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = target.trimmed().toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces, controls, DEL and each byte of a multi-byte UTF-8 character are escaped: "a b"
        // becomes "a%20b" and "é" (bytes C3 A9) becomes "%C3%A9".
        if (byte < 0x21 || byte >= 0x7F) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

void PdfLinkAnnotations::add(const QRectF& area, const QString& target)
{
    // Empty or inverted areas are dropped, as are links beyond the page's cap.
    if (links_.size() >= kMaxLinksPerPage || !area.isValid() || !isLinkable(target))
        return;
    links_.push_back(Link{area, uriBytes(target)});
}

QByteArray PdfLinkAnnotations::writePage(PdfObjectWriter& objects, double pageHeight)
{
    if (links_.empty())
        return QByteArray();
    QByteArray annots = "/Annots[";
    for (const Link& link : links_) {
        const int32_t number = objects.reserve();
        QByteArray dictionary = "<</Type/Annot/Subtype/Link/Rect[";
        // PDF pages count points up from the bottom.
        PdfObjectWriter::appendOperand(dictionary, link.area.left() / kTwipsPerPdfUnit);
        // The rectangle runs from its lower-left to its upper-right corner, so the bottom edge
        // gives the first y: on a 16838-twip page a bottom 1000 twips down lands at (16838 − 1000)
        // / 20 = 791.9 points.
        PdfObjectWriter::appendOperand(dictionary, (pageHeight - link.area.bottom()) / kTwipsPerPdfUnit);
        PdfObjectWriter::appendOperand(dictionary, link.area.right() / kTwipsPerPdfUnit);
        PdfObjectWriter::appendNumber(dictionary, (pageHeight - link.area.top()) / kTwipsPerPdfUnit);
        dictionary += printFlag_ ? "]/F 4/Border[0 0 0]/A<</S/URI/URI" : "]/Border[0 0 0]/A<</S/URI/URI";
        PdfObjectWriter::appendLiteral(dictionary, link.uri);
        dictionary += ">>>>";
        objects.beginObject(number);
        objects.write(dictionary);
        objects.endObject();
        annots += QByteArray::number(number) + " 0 R ";
    }
    annots += ']';
    links_.clear();
    return annots;
}

} // namespace quireline
