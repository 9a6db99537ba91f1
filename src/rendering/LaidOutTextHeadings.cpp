// LaidOutTextPages: where the headings of the text stand on the pages (for outlines).
#include "rendering/LaidOutTextPages.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace quireline {

namespace {
// A heading's title stays one line of reasonable length.
constexpr qsizetype kMaxTitle = 256;

QString titleOf(const QTextBlock& block)
{
    QString title = block.text().simplified();
    // Object replacement characters (pictures, anchors) and other marks show nothing.
    title.remove(QChar::ObjectReplacementCharacter);
    return title.left(kMaxTitle).trimmed();
}
} // namespace

std::vector<OutlineEntry> LaidOutTextPages::headings() const
{
    std::vector<OutlineEntry> found;
    for (QTextBlock block = text_->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        const QString title = titleOf(block);
        if (title.isEmpty())
            continue;
        const int position = block.position();
        const int32_t first = pages_->pageOf(position);
        const int32_t end = std::min(first + 2, int32_t(filled_.size()));
        for (int32_t page = std::max(first, 0); page < end; ++page) {
            const PageColumnFiller::Page& held = filled_[size_t(page)];
            const PageColumnFiller::Piece* piece = nullptr;
            for (const PageColumnFiller::Piece& p : held.pieces)
                if (p.start <= position && position < p.end)
                    piece = &p;
            if (!piece)
                continue;  // the page before the one the text says, when columns moved it on
            const double y = piece->y + pages_->rangeHeight(piece->start, pages_->lineStart(position));
            found.push_back(OutlineEntry{title, level, page, int32_t(y)});
            break;
        }
    }
    return found;
}

} // namespace quireline
