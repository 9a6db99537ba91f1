/*
 * Lays out a header, footer or note once at a fixed width, then draws it or gives its text for a
 * page. Text without page-number fields reuses the single layout in pages_. Text with fields is
 * cloned, given the page's numbers and laid out afresh on each draw or text call. height_
 * therefore measures the text before any numbers go in.
 */
#include "rendering/PageFurnitureText.h"

#include "rendering/PageNumberFields.h"
#include "rendering/TextDocumentPages.h"

#include <QPainter>
#include <QRectF>
#include <QTextDocument>

namespace quireline {

namespace {
// The raw text of the lines that start above `height`.
QString shownText(const QTextDocument& document, const TextDocumentPages& pages, double height)
{
    const int end = pages.firstLineBelow(height);
    const QString raw = document.toRawText();
    // Cutting the raw text at the first character of the first line below height keeps only the
    // lines that start above it.
    return end < pages.endPosition() ? raw.left(end) : raw;
}
} // namespace

PageFurnitureText::PageFurnitureText(std::unique_ptr<QTextDocument> text, double width)
    : text_(std::move(text)), width_(width)
{
    // A null text becomes an empty document, so every later call has a document to lay out and
    // clone.
    if (!text_)
        text_ = std::make_unique<QTextDocument>();
    fields_ = PageNumberFields::present(*text_);
    pages_ = std::make_unique<TextDocumentPages>(*text_, width);
    height_ = pages_->documentHeight();
}

PageFurnitureText::~PageFurnitureText() = default;

void PageFurnitureText::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    pages_->setWidth(width);
    // height() follows the layout at the new width.
    height_ = pages_->documentHeight();
}

void PageFurnitureText::draw(QPainter& painter, QPointF topLeft, double maxHeight, int page, int pages) const
{
    if (!fields_) {
        drawAll(*pages_, painter, topLeft, maxHeight);
        return;
    }
    // The numbers change the text: a copy with them is laid out for this page alone.
    std::unique_ptr<QTextDocument> copy(text_->clone());
    PageNumberFields::substitute(*copy, page, pages);
    const TextDocumentPages numbered(*copy, width_);
    drawAll(numbered, painter, topLeft, maxHeight);
}

void PageFurnitureText::drawAll(const TextDocumentPages& pages, QPainter& painter, QPointF topLeft, double maxHeight)
{
    // Page breaks mean nothing here: what follows one is drawn below it.
    const double bottom = topLeft.y() + std::max(1.0, maxHeight);
    double y = topLeft.y();
    for (int start = 0; start < pages.endPosition() && y < bottom;) {
        const int next = pages.drawRange(painter, start, QRectF(QPointF(topLeft.x(), y), QSizeF(pages.width(), bottom - y)));
        // A range that draws nothing ends the loop instead of repeating it forever.
        if (next <= start)
            break;
        y += pages.rangeHeight(start, next);
        start = next;
    }
}

QString PageFurnitureText::text(int page, int pages, double height) const
{
    QString text;
    if (fields_) {
        std::unique_ptr<QTextDocument> copy(text_->clone());
        PageNumberFields::substitute(*copy, page, pages);
        const TextDocumentPages numbered(*copy, width_);
        text = TextDocumentPages::plainLines(shownText(*copy, numbered, height));
    } else {
        text = TextDocumentPages::plainLines(shownText(*text_, *pages_, height));
    }
    // The result always ends with a line break, so an empty text gives a single line break.
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

} // namespace quireline
