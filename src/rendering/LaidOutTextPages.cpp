#include "rendering/LaidOutTextPages.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace quireline {

LaidOutTextPages::LaidOutTextPages(std::unique_ptr<QTextDocument> text, const QRectF& inside,
                                   const std::function<void(int pages)>& progress)
    : text_(std::move(text))
{
    if (!text_)
        text_ = std::make_unique<QTextDocument>();
    pages_ = std::make_unique<TextDocumentPages>(*text_, inside.width());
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
    QTextCursor cursor(text_.get());
    cursor.setPosition(starts[size_t(page)]);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace quireline
