#pragma once
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <vector>

namespace quireline {

class PdfObjectWriter;

/// The links of the page being painted, written as link annotations that open their address.
/// Only addresses a reader can safely open (http, https, mailto, ftp, file) become links;
/// others (scripts, bookmarks inside the document) stay plain text.
class PdfLinkAnnotations {
public:
    /// Whether the annotations carry the print flag (/F 4), as archival files need.
    void setPrintFlag(bool on) { printFlag_ = on; }
    /// A link over `area` (twips, origin at the page's top-left corner).
    void add(const QRectF& area, const QString& target);
    /// Writes the page's links as objects and gives the page dictionary's /Annots entry (empty
    /// when there are none); the list is then empty for the next page.
    QByteArray writePage(PdfObjectWriter& objects, double pageHeight);

    /// Whether `target` is an address of a scheme written as a link.
    static bool isLinkable(const QString& target);
    /// The address as the bytes of a URI: non-ASCII characters and controls percent-encoded.
    static QByteArray uriBytes(const QString& target);

private:
    struct Link {
        QRectF area;
        QByteArray uri;
    };
    std::vector<Link> links_;
    bool printFlag_ = false;
};

} // namespace quireline
