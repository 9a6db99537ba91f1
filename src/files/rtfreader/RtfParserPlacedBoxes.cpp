// The parts of RtfParser that place boxes out of the text's flow: shapes and frames placed on
// the page of their anchor (see RtfDocumentBuilder::placeBox).
#include "files/rtfreader/RtfParser.h"

#include <algorithm>
#include <cstdlib>

namespace quireline {

bool RtfParser::placeOnPage(const std::shared_ptr<RtfDocumentBuilder::BoxText>& text, const RtfShape& shape)
{
    // Only the body's boxes: a header, footer, note or another box keeps them in its text.
    if (!outerTexts_.empty() || builder_->inTextBox())
        return false;
    const std::optional<TextPageFurniture::BoxPlacement> placement = shape.placement();
    if (!placement)
        return false;
    RtfTextBox box = shape.textBox(page_);
    const QSizeF size = shape.size(page_);
    box.width = int32_t(size.width());  // out of the flow it may be wider than the column
    // Its text does not push anything away: a box that shows its edges is as high as the shape
    // at least; one that does not grow with its text is as high as the shape and no higher.
    box.fixedHeight = !shape.growsWithText();
    if (box.fixedHeight || box.borderWidth > 0 || box.fill.isValid())
        box.height = int32_t(size.height());
    flushText();
    builder_->placeBox(text, box, *placement);
    return true;
}

bool RtfParser::placePictureOnPage(const RtfShape& shape)
{
    if (!outerTexts_.empty() || builder_->inTextBox())
        return false;
    const std::optional<TextPageFurniture::BoxPlacement> placement = shape.placement();
    if (!placement)
        return false;
    flushText();
    // A box of its own holding the picture alone: no border, fill or padding.
    const QSizeF size = shape.size(page_);
    builder_->beginTextBox();
    builder_->addImage(shape.picture(), size, currentFormat());
    const std::shared_ptr<RtfDocumentBuilder::BoxText> text = builder_->endTextBox(QTextBlockFormat(), currentFormat());
    RtfTextBox box;
    box.width = int32_t(size.width());
    builder_->placeBox(text, box, *placement);
    return true;
}

RtfTextBox RtfParser::framedBox(const RtfFrameProperties& frame) const
{
    RtfTextBox box = frame.textBox(page_);
    if (frame.placement()) {
        box.width = frame.width > 0 ? std::min(frame.width, page_.paperWidthOr()) : box.width;
        box.fitsText = frame.width <= 0;
        box.height = std::min(std::abs(frame.height), page_.paperHeightOr());
        box.fixedHeight = frame.height < 0;  // an exact height cuts its text off
    }
    return box;
}

} // namespace quireline
