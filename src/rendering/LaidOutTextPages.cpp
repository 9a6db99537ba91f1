#include "rendering/LaidOutTextPages.h"

#include "rendering/PageFurnitureText.h"
#include "rendering/PageNumberFields.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace quireline {

namespace {
// The room above a page's notes, with the short line in its middle.
constexpr double kNoteSeparatorSpace = 240;
constexpr double kNoteSeparatorLength = 2880;
constexpr double kNoteSeparatorWidth = 10;
// Cutting a page shorter for its notes ends after this many tries (each one is shorter).
constexpr int kMaxNoteRounds = 32;
// Page numbers in the body change its text: it is laid out again at most this many times.
constexpr int kMaxNumberingRounds = 2;

} // namespace

LaidOutTextPages::LaidOutTextPages(std::unique_ptr<QTextDocument> text, const QRectF& inside,
                                   const std::function<void(int pages)>& progress, std::function<bool()> keepGoing)
    : LaidOutTextPages(std::move(text), TextPageFurniture(),
                       QSizeF(inside.right() + std::max(0.0, inside.left()), inside.bottom() + std::max(0.0, inside.top())),
                       inside, progress, std::move(keepGoing))
{
}

LaidOutTextPages::LaidOutTextPages(std::unique_ptr<QTextDocument> text, TextPageFurniture furniture,
                                   const QSizeF& paper, const QRectF& inside,
                                   const std::function<void(int pages)>& progress, std::function<bool()> keepGoing)
    : text_(std::move(text)), paper_(paper), furniture_(std::move(furniture))
{
    if (!text_)
        text_ = std::make_unique<QTextDocument>();
    pages_ = std::make_unique<TextDocumentPages>(*text_, inside.width(), std::move(keepGoing));
    layOutSections(std::move(furniture_.sections), inside.width());
    furniture_.sections.clear();
    for (std::unique_ptr<QTextDocument>& note : furniture_.notes)
        notes_.push_back(std::make_unique<PageFurnitureText>(std::move(note), inside.width()));
    furniture_.notes.clear();
    boxes_ = std::make_unique<PlacedTextBoxes>(std::move(furniture_.placedBoxes));
    furniture_.placedBoxes.clear();
    bodyFields_ = PageNumberFields::present(*text_);
    paginate(inside, progress);
}

LaidOutTextPages::~LaidOutTextPages() = default;

void LaidOutTextPages::layOutSections(std::vector<TextPageFurniture::Section> sections, double width)
{
    for (TextPageFurniture::Section& section : sections) {
        SectionTexts texts;
        texts.titlePage = section.titlePage;
        std::unique_ptr<QTextDocument>* headers[Variants] = {&section.headers.all, &section.headers.left,
                                                              &section.headers.right, &section.headers.first};
        std::unique_ptr<QTextDocument>* footers[Variants] = {&section.footers.all, &section.footers.left,
                                                              &section.footers.right, &section.footers.first};
        for (int v = 0; v < Variants; ++v) {
            // What a section does not give itself, it takes from the section before.
            if (*headers[v])
                texts.headers[v] = std::make_shared<PageFurnitureText>(std::move(*headers[v]), width);
            else if (!sections_.empty())
                texts.headers[v] = sections_.back().headers[v];
            if (*footers[v])
                texts.footers[v] = std::make_shared<PageFurnitureText>(std::move(*footers[v]), width);
            else if (!sections_.empty())
                texts.footers[v] = sections_.back().footers[v];
        }
        sections_.push_back(std::move(texts));
    }
}

void LaidOutTextPages::layOutFurniture()
{
    const double width = std::max(1.0, inside_.width());
    for (const SectionTexts& section : sections_)
        for (int v = 0; v < Variants; ++v) {
            if (section.headers[v])
                section.headers[v]->setWidth(width);
            if (section.footers[v])
                section.footers[v]->setWidth(width);
        }
    for (const std::unique_ptr<PageFurnitureText>& note : notes_)
        note->setWidth(width);
}

int LaidOutTextPages::sectionAt(int start) const
{
    // A page belongs to the last section that has begun by the end of its first line.
    if (sectionStarts_.size() < 2)
        return 0;
    const int firstLineEnd = pages_->nextLine(start);
    const auto begun = std::lower_bound(sectionStarts_.begin() + 1, sectionStarts_.end(), firstLineEnd);
    return int(begun - sectionStarts_.begin()) - 1;
}

int LaidOutTextPages::pageStart(int32_t page) const
{
    const std::vector<int>& starts = pages_->pageStarts();
    return page >= 0 && size_t(page) < starts.size() ? starts[size_t(page)] : 0;
}

const PageFurnitureText* LaidOutTextPages::furnitureOf(int32_t page, int start, bool footers) const
{
    if (sections_.empty())
        return nullptr;
    const int k = sectionAt(start);
    const SectionTexts& section = sections_[size_t(k)];
    const auto& texts = footers ? section.footers : section.headers;
    const bool first = page == 0 || sectionAt(pageStart(page - 1)) != k;
    if (section.titlePage && first)
        return texts[First].get();
    if (furniture_.facingPages) {
        const std::shared_ptr<PageFurnitureText>& side = page % 2 == 1 ? texts[Left] : texts[Right];
        return side ? side.get() : texts[All].get();
    }
    // Some writers name the side of a header even when pages do not face each other.
    return texts[All] ? texts[All].get() : texts[Right].get();
}

std::pair<double, double> LaidOutTextPages::bodyArea(int32_t page, int start) const
{
    double top = inside_.top();
    double bottom = inside_.bottom();
    // A header or footer that reaches into the inside moves the body away from it, but the
    // body keeps at least half of the inside.
    const double half = inside_.height() / 2;
    if (const PageFurnitureText* header = furnitureOf(page, start, false))
        top = std::clamp(furniture_.headerDistance + header->height(), top, top + half);
    if (const PageFurnitureText* footer = furnitureOf(page, start, true))
        bottom = std::clamp(paper_.height() - furniture_.footerDistance - footer->height(), bottom - half, bottom);
    return {top, std::max(1.0, bottom - top)};
}

std::pair<int, int> LaidOutTextPages::notesBetween(int start, int end) const
{
    const auto first = std::lower_bound(noteAnchors_.begin(), noteAnchors_.end(), start);
    const auto last = end >= pages_->endPosition() ? noteAnchors_.end()
                                                   : std::lower_bound(noteAnchors_.begin(), noteAnchors_.end(), end);
    return {int(first - noteAnchors_.begin()), int(std::max(first, last) - noteAnchors_.begin())};
}

double LaidOutTextPages::notesHeight(int first, int end) const
{
    if (first >= end)
        return 0;
    double height = kNoteSeparatorSpace;
    for (int n = first; n < end; ++n)
        height += notes_[size_t(n)]->height();
    return height;
}

int LaidOutTextPages::cutPage(int page, int start) const
{
    const double height = bodyArea(page, start).second;
    int next = pages_->formatPage(start, height);
    // The notes of the lines on the page take room from them: cut shorter until the lines
    // and their notes fit. Each round cuts shorter, so it ends; a page keeps its first line.
    for (int round = 0; round < kMaxNoteRounds; ++round) {
        const auto [first, end] = notesBetween(start, next);
        const double notes = notesHeight(first, end);
        if (notes <= 0)
            break;
        const int shorter = pages_->formatPage(start, std::max(1.0, height - notes));
        if (shorter >= next || shorter <= start)
            break;
        next = shorter;
    }
    return next;
}

void LaidOutTextPages::findAnchors()
{
    // Each note anchor names the number of notes up to it; notes without one of their own
    // stand at the next anchor (or at the end of the text).
    const int notes = int(notes_.size());
    noteAnchors_.assign(size_t(notes), -1);
    sectionStarts_.assign(sections_.size(), -1);
    if (!sectionStarts_.empty())
        sectionStarts_[0] = 0;
    if (notes == 0 && sections_.size() < 2)
        return;
    for (QTextBlock block = text_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(TextPageFurniture::SectionStartProperty)) {
                const int k = format.intProperty(TextPageFurniture::SectionStartProperty);
                if (k >= 1 && size_t(k) < sectionStarts_.size() && sectionStarts_[size_t(k)] < 0)
                    sectionStarts_[size_t(k)] = fragment.position();
            }
            if (!format.hasProperty(TextPageFurniture::NoteAnchorProperty))
                continue;
            const int count = format.intProperty(TextPageFurniture::NoteAnchorProperty);
            if (count >= 1 && count <= notes)
                noteAnchors_[size_t(count - 1)] = std::max(noteAnchors_[size_t(count - 1)], fragment.position() + fragment.length() - 1);
        }
    }
    // A section without text of its own begins where the next one does; one after the last
    // text never begins. So the starts grow, section by section.
    int nextSection = std::numeric_limits<int>::max();
    for (size_t k = sectionStarts_.size(); k-- > 1;) {
        int& start = sectionStarts_[k];
        start = start < 0 ? nextSection : std::min(start, nextSection);
        nextSection = start;
    }
    int next = pages_->endPosition();
    for (int n = notes - 1; n >= 0; --n) {
        int& anchor = noteAnchors_[size_t(n)];
        anchor = anchor < 0 ? next : std::min(anchor, next);
        next = anchor;
    }
}

void LaidOutTextPages::numberBodyFields()
{
    // The numbers take their place in the text, which is then laid out and cut again.
    for (int round = 0; round < kMaxNumberingRounds; ++round) {
        const std::vector<int> before = pages_->pageStarts();
        const int pages = pageCount();
        PageNumberFields::substitute(
            *text_, [this](int position) { return pages_->pageOf(position) + 1; }, pages);
        pages_->relayout();
        findAnchors();
        pages_->paginate([this](int page, int start) { return cutPage(page, start); });
        if (pages_->pageStarts() == before)
            break;
    }
}

void LaidOutTextPages::paginate(const QRectF& inside, const std::function<void(int pages)>& progress)
{
    inside_ = inside;
    if (pages_->width() != inside.width()) {
        pages_->setWidth(inside.width());
        layOutFurniture();
    } else if (bodyFields_) {
        pages_->relayout();
    }
    findAnchors();
    // An inside too small to hold anything still gets pages a twip high: each takes a line.
    pages_->paginate([this](int page, int start) { return cutPage(page, start); }, progress);
    if (bodyFields_)
        numberBodyFields();
    frames_.clear();
    const std::vector<int>& starts = pages_->pageStarts();
    for (size_t p = 0; p < starts.size(); ++p) {
        const int end = p + 1 < starts.size() ? starts[p + 1] : pages_->endPosition();
        PageFrame frame;
        std::tie(frame.bodyTop, frame.bodyHeight) = bodyArea(int32_t(p), starts[p]);
        std::tie(frame.firstNote, frame.endNote) = notesBetween(starts[p], end);
        frame.notesHeight = notesHeight(frame.firstNote, frame.endNote);
        frames_.push_back(frame);
    }
    boxes_->placeOnPages(*text_, [this](int position) { return pages_->pageOf(position); });
}

LaidOutTextPages::PageFrame LaidOutTextPages::pageFrame(int32_t page) const
{
    if (page < 0 || size_t(page) >= frames_.size()) {
        PageFrame frame;
        std::tie(frame.bodyTop, frame.bodyHeight) = bodyArea(std::max(page, 0), pageStart(page));
        return frame;
    }
    return frames_[size_t(page)];
}

int32_t LaidOutTextPages::pageCount() const
{
    return std::max(1, pages_->pageCount());
}

double LaidOutTextPages::bodyLeft(int32_t page) const
{
    if (furniture_.mirrorMargins && page % 2 == 1)
        return paper_.width() - inside_.right();
    return inside_.left();
}

PlacedTextBoxes::PageArea LaidOutTextPages::placedBoxArea(int32_t page) const
{
    PlacedTextBoxes::PageArea area;
    area.paper = QRectF(QPointF(0, 0), paper_);
    const double left = bodyLeft(page);
    area.inside = QRectF(left, inside_.top(), inside_.width(), inside_.height());
    const double top = pageFrame(page).bodyTop;
    const int start = pageStart(page);
    area.anchor = [this, left, top, start](int position) {
        const QTextBlock block = text_->findBlock(position);
        const double x = block.isValid() ? text_->documentLayout()->blockBoundingRect(block).x() : 0;
        return QPointF(left + x, top + pages_->rangeHeight(start, position));
    };
    return area;
}

std::pair<int, QRectF> LaidOutTextPages::placedBox(int index) const
{
    const int page = boxes_->pageOf(index);
    if (page < 0)
        return {-1, QRectF()};
    return {page, boxes_->rect(index, placedBoxArea(page))};
}

void LaidOutTextPages::drawPage(QPainter& painter, int32_t page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const PageFrame frame = pageFrame(page);
    const double left = bodyLeft(page);
    const int pages = pageCount();
    const int start = pageStart(page);
    const PlacedTextBoxes::PageArea boxArea = boxes_->empty() ? PlacedTextBoxes::PageArea() : placedBoxArea(page);
    if (!boxes_->empty())
        boxes_->draw(painter, page, pages, boxArea, true);
    if (const PageFurnitureText* header = furnitureOf(page, start, false))
        header->draw(painter, QPointF(left, furniture_.headerDistance), paper_.height() - furniture_.headerDistance,
                     page + 1, pages);
    pages_->drawPage(painter, page, QPointF(left, frame.bodyTop));
    if (frame.endNote > frame.firstNote) {
        const double bottom = frame.bodyTop + frame.bodyHeight;
        const std::vector<int>& starts = pages_->pageStarts();
        const int end = size_t(page) + 1 < starts.size() ? starts[size_t(page) + 1] : pages_->endPosition();
        // A note taller than the room below the lines is cut at the body's bottom.
        double y = std::max(bottom - frame.notesHeight, frame.bodyTop + pages_->rangeHeight(start, end));
        painter.save();
        QPen pen(Qt::black);
        pen.setWidthF(kNoteSeparatorWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double lineY = y + kNoteSeparatorSpace / 2;
        painter.drawLine(QPointF(left, lineY), QPointF(left + std::min(kNoteSeparatorLength, inside_.width()), lineY));
        painter.restore();
        y += kNoteSeparatorSpace;
        for (int n = frame.firstNote; n < frame.endNote && y < bottom; ++n) {
            notes_[size_t(n)]->draw(painter, QPointF(left, y), bottom - y, page + 1, pages);
            y += notes_[size_t(n)]->height();
        }
    }
    if (const PageFurnitureText* footer = furnitureOf(page, start, true)) {
        const double top = std::max(0.0, paper_.height() - furniture_.footerDistance - footer->height());
        footer->draw(painter, QPointF(left, top), paper_.height() - top, page + 1, pages);
    }
    if (!boxes_->empty())
        boxes_->draw(painter, page, pages, boxArea, false);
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
    const int pages = pageCount();
    QString text;
    if (const PageFurnitureText* header = furnitureOf(page, starts[size_t(page)], false))
        text += header->text(page + 1, pages);
    // The characters themselves: a cursor's selection that reaches into a table would take
    // whole cells, also those of the next page.
    text += TextDocumentPages::plainLines(text_->toRawText().mid(starts[size_t(page)], std::max(end - starts[size_t(page)], 0)));
    const QString boxes = boxes_->text(page, pages);
    if (!boxes.isEmpty() && !text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    text += boxes;
    const PageFrame frame = pageFrame(page);
    if (frame.endNote > frame.firstNote && !text.endsWith(u'\n'))
        text += u'\n';
    for (int n = frame.firstNote; n < frame.endNote; ++n)
        text += notes_[size_t(n)]->text(page + 1, pages);
    if (const PageFurnitureText* footer = furnitureOf(page, starts[size_t(page)], true)) {
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += footer->text(page + 1, pages);
    }
    return text;
}

} // namespace quireline
