/*
 * Makes a caller-owned copy of a host QTextDocument whose fonts are twips fonts from FontCatalog
 * and whose pixel lengths are multiplied by kTwipsPerPixel. `of` clones the host and resets its
 * document-wide settings. It then walks every block, rewriting the block format, the block's
 * character format and each fragment's character format through a cursor, and scaling image sizes
 * on the way. A final recursive pass over the frame tree scales table and frame formats. The
 * helpers keep no state and change only the formats they are given.
 */
#include "rendering/TwipsTextCopy.h"

#include "fonts/FontCatalog.h"
#include "model/ScreenPixels.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace quireline {

namespace {

// A point size wins; otherwise a pixel size is read at 96 dpi, so 16 px gives 12 pt; with neither
// set, 12 points is used.
float pointsOf(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return float(font.pointSizeF());
    if (font.pixelSize() > 0)
        return float(font.pixelSize() * 72.0 / 96.0);
    return 12;
}

// Only family, size, bold, italic, underline and strike-out reach the FontSpec; any other QFont
// setting is not carried over.
QFont twipsFontOf(const QFont& font)
{
    return FontCatalog::twipsFont(
        FontSpec{font.family(), pointsOf(font), font.bold(), font.italic(), font.underline(), font.strikeOut()});
}

// Only fixed lengths are in pixels; percentage and variable lengths are relative and pass through
// unchanged.
QTextLength twips(const QTextLength& length)
{
    return length.type() == QTextLength::FixedLength ? QTextLength(QTextLength::FixedLength, length.rawValue() * kTwipsPerPixel)
                                                      : length;
}

void scaleBlock(QTextBlockFormat& f)
{
    f.setTopMargin(f.topMargin() * kTwipsPerPixel);
    f.setBottomMargin(f.bottomMargin() * kTwipsPerPixel);
    f.setLeftMargin(f.leftMargin() * kTwipsPerPixel);
    f.setRightMargin(f.rightMargin() * kTwipsPerPixel);
    f.setTextIndent(f.textIndent() * kTwipsPerPixel);
    // A proportional line height is a percentage and a single height ignores the value, so only
    // the three absolute kinds are scaled.
    const int heightType = f.lineHeightType();
    if (heightType == QTextBlockFormat::FixedHeight || heightType == QTextBlockFormat::MinimumHeight
        || heightType == QTextBlockFormat::LineDistanceHeight)
        f.setLineHeight(f.lineHeight() * kTwipsPerPixel, heightType);
    // tabPositions returns a list, so the scaled list must be set back.
    QList<QTextOption::Tab> tabs = f.tabPositions();
    for (QTextOption::Tab& tab : tabs)
        tab.position *= kTwipsPerPixel;
    f.setTabPositions(tabs);
}

void scaleFrames(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat f = table->format();
            f.setCellPadding(f.cellPadding() * kTwipsPerPixel);
            f.setCellSpacing(f.cellSpacing() * kTwipsPerPixel);
            f.setBorder(f.border() * kTwipsPerPixel);
            f.setMargin(f.margin() * kTwipsPerPixel);
            QList<QTextLength> widths = f.columnWidthConstraints();
            for (QTextLength& width : widths)
                width = twips(width);
            f.setColumnWidthConstraints(widths);
            // An unset width reads back as a variable length; writing it anyway would record a
            // width property the host never had.
            if (f.hasProperty(QTextFormat::FrameWidth))
                f.setWidth(twips(f.width()));
            table->setFormat(f);
        } else {
            QTextFrameFormat f = child->frameFormat();
            f.setMargin(f.margin() * kTwipsPerPixel);
            f.setPadding(f.padding() * kTwipsPerPixel);
            f.setBorder(f.border() * kTwipsPerPixel);
            child->setFrameFormat(f);
        }
        // Frames inside frames or table cells are child frames of these, so the recursion reaches
        // every level.
        scaleFrames(child);
    }
}
} // namespace

std::unique_ptr<QTextDocument> TwipsTextCopy::of(const QTextDocument& host)
{
    // The clone leaves the host document untouched; the caller owns the copy.
    std::unique_ptr<QTextDocument> copy(host.clone());
    const QFont base = host.defaultFont();
    copy->setDefaultFont(twipsFontOf(base));
    copy->setDocumentMargin(0);
    copy->setIndentWidth(host.indentWidth() * kTwipsPerPixel);
    QTextCursor cursor(copy.get());
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        scaleBlock(blockFormat);
        // A cursor with no selection changes the block format of the one block it sits in.
        cursor.setPosition(block.position());
        cursor.setBlockFormat(blockFormat);
        QTextCharFormat blockChars = block.charFormat();
        // Resolving against the host's default font fills in unset properties first: a format that
        // sets only bold gets the host's family and size before conversion.
        blockChars.setFont(twipsFontOf(blockChars.font().resolve(base)));
        cursor.setBlockCharFormat(blockChars);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat chars = fragment.charFormat();
            // FontPropertiesAll replaces every font property, so no leftover pixel or point size
            // from the host stays on the fragment.
            chars.setFont(twipsFontOf(chars.font().resolve(base)), QTextCharFormat::FontPropertiesAll);
            if (chars.isImageFormat()) {
                QTextImageFormat image = chars.toImageFormat();
                // A width or height of 0 means unset (the picture's own size) and is left alone.
                if (image.width() > 0)
                    image.setWidth(image.width() * kTwipsPerPixel);
                if (image.height() > 0)
                    image.setHeight(image.height() * kTwipsPerPixel);
                chars = image;
            }
            // Selecting exactly the fragment's span applies the new format to that fragment and no
            // other text.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(chars);
        }
    }
    scaleFrames(copy->rootFrame());
    return copy;
}

} // namespace quireline
