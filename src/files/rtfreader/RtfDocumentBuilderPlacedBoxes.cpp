// The parts of RtfDocumentBuilder that make placed boxes: each box's text becomes a document of
// its own (a one-cell table with the box's border, fill and padding), and the paragraph it is
// anchored at carries the number of boxes placed so far.
#include "files/rtfreader/RtfDocumentBuilder.h"

#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace quireline {

void RtfDocumentBuilder::placeBox(const std::shared_ptr<BoxText>& text, const RtfTextBox& box,
                                  const TextPageFurniture::BoxPlacement& placement)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setUseDesignMetrics(document_.useDesignMetrics());
    document->setDefaultFont(document_.defaultFont());
    RtfTextBox cell = box;  // the box's own document is as wide as the box
    cell.left = 0;
    cell.alignment = Qt::AlignLeft;
    if (box.fitsText && text) {
        const int32_t padding = std::max(box.paddingLeft, 0) + std::max(box.paddingRight, 0);
        const double most = std::max(box.width - padding, 1);
        cell.width = std::clamp(int32_t(std::ceil(textWidth(text->items, most))) + padding + 1, 1, std::max(box.width, 1));
    }
    RtfDocumentBuilder builder(*document);
    builder.addTextBox(text, cell, 0, false);
    builder.finish(QTextBlockFormat(), QTextCharFormat(), 0, RtfRowLayout());
    if (text)
        copyPictures(*document, text->items);
    TextPageFurniture::PlacedBox placed;
    placed.text = std::move(document);
    placed.width = std::max(cell.width, 1);
    placed.height = box.fixedHeight && box.height > 0 ? box.height : 0;
    placed.placement = placement;
    placed_.push_back(std::move(placed));
    started_ = true;
}

void RtfDocumentBuilder::placeFrame(const std::shared_ptr<BoxText>& text)
{
    // A frame is anchored at the next paragraph; a page break before it stays in the text as an
    // empty paragraph of no height that the frame is anchored at (boxes placed before it are
    // anchored at one of their own before the break).
    const bool pageBreak = text && !text->items.empty() &&
                           (text->items.front().paragraph.format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    const auto writeAnchor = [this](bool breakBefore) {
        Paragraph anchor;
        anchor.format.setLineHeight(0, QTextBlockFormat::FixedHeight);
        if (breakBefore)
            anchor.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        anchorPlacedBoxes(anchor);
        writeBodyParagraph(std::move(anchor));
    };
    if (pageBreak && anchoredBoxes_ < int(placed_.size()))
        writeAnchor(false);
    placeBox(text, frameBox_, *framePlacement_);
    if (pageBreak)
        writeAnchor(true);
}

double RtfDocumentBuilder::textWidth(const std::vector<CellItem>& items, double most) const
{
    // The paragraphs laid out alone, aligned left: the longest line is the width they need.
    QTextDocument measure;
    measure.setUndoRedoEnabled(false);
    measure.setDocumentMargin(0);
    measure.setUseDesignMetrics(document_.useDesignMetrics());
    measure.setDefaultFont(document_.defaultFont());
    QTextCursor cursor(&measure);
    bool first = true;
    for (const CellItem& item : items) {
        if (item.table)
            return most;  // a table takes the box's whole width
        QTextBlockFormat format = item.paragraph.format;
        format.setAlignment(Qt::AlignLeft);
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        first = false;
        writeRuns(cursor, item.paragraph.runs);
    }
    measure.setTextWidth(most);
    const double width = measure.idealWidth();
    return std::isfinite(width) ? std::clamp(width, 0.0, most) : most;
}

void RtfDocumentBuilder::anchorPlacedBoxes(Paragraph& paragraph)
{
    if (anchoredBoxes_ >= int(placed_.size()))
        return;
    anchoredBoxes_ = int(placed_.size());
    paragraph.format.setProperty(TextPageFurniture::PlacedBoxAnchorProperty, anchoredBoxes_);
}

void RtfDocumentBuilder::copyPictures(QTextDocument& target, const std::vector<CellItem>& items) const
{
    // The pictures of the box's text are resources of the body's document.
    for (const CellItem& item : items) {
        if (item.table) {
            for (const Row& row : item.table->rows)
                for (const Cell& cell : row.cells)
                    copyPictures(target, cell.items);
            continue;
        }
        for (const Run& run : item.paragraph.runs) {
            if (!run.picture)
                continue;
            const QUrl name(run.format.toImageFormat().name());
            target.addResource(QTextDocument::ImageResource, name, document_.resource(QTextDocument::ImageResource, name));
        }
    }
}

} // namespace quireline
