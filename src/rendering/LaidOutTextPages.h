#pragma once
#include "model/FlowedPages.h"
#include "rendering/TextDocumentPages.h"

#include <QRectF>
#include <functional>
#include <memory>

class QTextDocument;

namespace quireline {

/// The pages of a text document laid out in twips (see RtfDocument): the text is laid out at
/// the width of the page's inside and cut into pages of the inside's height; each page is drawn
/// at the inside's top left corner. Holds the page-start table of the last pagination.
class LaidOutTextPages : public FlowedPages {
public:
    /// Takes the text, lays it out and cuts it into pages. `progress` hears the number of
    /// pages cut so far after each page. `inside` is in twips of the sheet. `keepGoing`, when
    /// given, is asked now and then; false stops the work (see stopped()).
    LaidOutTextPages(std::unique_ptr<QTextDocument> text, const QRectF& inside,
                     const std::function<void(int pages)>& progress = {}, std::function<bool()> keepGoing = {});
    ~LaidOutTextPages() override;

    int32_t pageCount() const override;
    void drawPage(QPainter& painter, int32_t page) const override;
    QString plainText() const override;
    QString pageText(int32_t page) const override;

    /// Lays the text out again for another inside rectangle and cuts it into pages again.
    void paginate(const QRectF& inside, const std::function<void(int pages)>& progress = {});
    /// The first character of each page.
    const std::vector<int>& pageStarts() const { return pages_->pageStarts(); }
    const QRectF& inside() const { return inside_; }
    const QTextDocument& text() const { return *text_; }
    /// Whether the keep-going hook stopped the work: the pages hold part of the text only.
    bool stopped() const { return pages_->stopped(); }

private:
    std::unique_ptr<QTextDocument> text_;
    std::unique_ptr<TextDocumentPages> pages_;
    QRectF inside_;
};

} // namespace quireline
