#include "rendering/PageFurnitureText.h"

#include "rendering/PageNumberFields.h"
#include "rendering/TextDocumentPages.h"

#include <QPainter>
#include <QRectF>
#include <QTextDocument>

namespace quireline {

PageFurnitureText::PageFurnitureText(std::unique_ptr<QTextDocument> text, double width)
    : text_(std::move(text)), width_(width)
{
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
    height_ = pages_->documentHeight();
}

void PageFurnitureText::draw(QPainter& painter, QPointF topLeft, double maxHeight, int page, int pages) const
{
    const QRectF area(topLeft, QSizeF(width_, std::max(1.0, maxHeight)));
    if (!fields_) {
        pages_->drawRange(painter, 0, area);
        return;
    }
    // The numbers change the text: a copy with them is laid out for this page alone.
    std::unique_ptr<QTextDocument> copy(text_->clone());
    PageNumberFields::substitute(*copy, page, pages);
    const TextDocumentPages numbered(*copy, width_);
    numbered.drawRange(painter, 0, area);
}

QString PageFurnitureText::text(int page, int pages) const
{
    QString text;
    if (fields_) {
        std::unique_ptr<QTextDocument> copy(text_->clone());
        PageNumberFields::substitute(*copy, page, pages);
        text = TextDocumentPages::plainLines(copy->toRawText());
    } else {
        text = TextDocumentPages::plainLines(text_->toRawText());
    }
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

} // namespace quireline
