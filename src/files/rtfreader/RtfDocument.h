#pragma once
#include "rendering/TextPageFurniture.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quireline {

/// The page an RTF document was written for, in twips. A value the document does not state is
/// missing; the `...Or` accessors give RTF's defaults then (US Letter, 1.25 inch margins left
/// and right, 1 inch top and bottom).
struct RtfPageGeometry {
    std::optional<int32_t> paperWidth;    ///< \paperw (\pgwsxn)
    std::optional<int32_t> paperHeight;   ///< \paperh (\pghsxn)
    std::optional<int32_t> marginLeft;    ///< \margl (\marglsxn)
    std::optional<int32_t> marginRight;   ///< \margr (\margrsxn)
    std::optional<int32_t> marginTop;     ///< \margt (\margtsxn)
    std::optional<int32_t> marginBottom;  ///< \margb (\margbsxn)
    bool landscape = false;               ///< \landscape (\lndscpsxn)

    int32_t paperWidthOr() const { return paperWidth.value_or(12240); }
    int32_t paperHeightOr() const { return paperHeight.value_or(15840); }
    int32_t marginLeftOr() const { return marginLeft.value_or(1800); }
    int32_t marginRightOr() const { return marginRight.value_or(1800); }
    int32_t marginTopOr() const { return marginTop.value_or(1440); }
    int32_t marginBottomOr() const { return marginBottom.value_or(1440); }
};

/// The \info group: what the document says about itself.
struct RtfDocumentInfo {
    QString title;
    QString subject;
    QString author;
    QString keywords;
    QString comment;
};

/// An RTF document as the reader gives it: the text, its headers, footers and footnotes, and the
/// page it was written for.
///
/// The text is laid out in twips: fonts have one pixel per twip (FontCatalog's twips fonts),
/// and indents, spacing, tab stops, table widths and picture sizes are twips too. Its document
/// margin is 0, so the layout width is the width of a page's inside.
struct RtfDocument {
    std::unique_ptr<QTextDocument> text;
    RtfPageGeometry page;
    /// The page of each section (the first one is `page`), in the order of the sections of
    /// `furniture`.
    std::vector<RtfPageGeometry> sectionPages;
    RtfDocumentInfo info;
    /// What was read only in part (pictures left out), for the host to hear.
    QStringList warnings;
    /// Headers and footers (\header, \headerl, \headerr, \headerf and the footers), \titlepg,
    /// \facingp, \headery, \footery and the footnotes. Endnotes end the text.
    TextPageFurniture furniture;
};

} // namespace quireline
