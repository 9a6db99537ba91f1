#include "rendering/LaidOutTextPages.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace quireline {

LaidOutTextPages::LaidOutTextPages(std::unique_ptr<QTextDocument> text, const QRectF& inside,
                                   const std::function<void(int pages)>& progress, std::function<bool()> keepGoing)
    : text_(std::move(text))
{
    if (!text_)
        text_ = std::make_unique<QTextDocument>();
    pages_ = std::make_unique<TextDocumentPages>(*text_, inside.width(), std::move(keepGoing));
    paginate(inside, progress);
}

LaidOutTextPages::~LaidOutTextPages() = default;

void LaidOutTextPages::paginate(const QRectF& inside, const std::function<void(int pages)>& progress)
{
    inside_ = inside;
    if (pages_->width() != inside.width())
        pages_->setWidth(inside.width());
    // An inside too small to hold anything still gets pages a twip high: each takes a line.
    pages_->paginate(std::max(1.0, inside.height()), progress);
}

int32_t LaidOutTextPages::pageCount() const
{
    return std::max(1, pages_->pageCount());
}

void LaidOutTextPages::drawPage(QPainter& painter, int32_t page) const
{
    pages_->drawPage(painter, page, inside_.topLeft());
}

QString LaidOutTextPages::plainText() const
{
    return text_->toPlainText();
}

QString LaidOutTextPages::pageText(int32_t page) const
{
    const std::vector<int>& starts = pages_->pageStarts();
    if (page < 0 || size_t(page) >= starts.size())
        return QString();
    const int end = size_t(page) + 1 < starts.size() ? starts[size_t(page) + 1] : pages_->endPosition();
    // The characters themselves: a cursor's selection that reaches into a table would take
    // whole cells, also those of the next page.
    QString text = text_->toRawText().mid(starts[size_t(page)], std::max(end - starts[size_t(page)], 0));
    for (QChar& ch : text) {
        const char16_t c = ch.unicode();
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || (c >= 0xFDD0 && c <= 0xFDEF))
            ch = u'\n';  // a paragraph's end, a line break, the start or end of a table or cell
    }
    return text;
}

} // namespace quireline
