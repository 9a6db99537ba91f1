#pragma once
#include <memory>

class QTextDocument;

namespace quireline {

/// A copy of a host's text document measured in twips, ready to be laid out into pages.
///
/// A host's document gives font sizes in points and lengths (margins, indents, tab stops,
/// cell padding, picture sizes) in pixels of 96 dpi, as a text editor shows them. The copy has
/// twips fonts (FontCatalog: one pixel per twip) and every length in twips, so it is laid out
/// with the same fonts and metrics as the rest of the library and as an RTF document is.
class TwipsTextCopy {
public:
    static std::unique_ptr<QTextDocument> of(const QTextDocument& host);
};

} // namespace quireline
