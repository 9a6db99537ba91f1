/*
 * Lays out a rich text document as pages: the body is cut into pages by TextDocumentPages, which
 * calls back into cutPage for each page. cutPage fills the page's columns through PageColumnFiller
 * and shortens the page until its notes fit. Sections give each page its sheet, columns, headers
 * and footers. Page number fields in the body cause further rounds of layout. The constructor
 * builds sections, notes and placed boxes before paginate runs. paginate then finds anchors, sets
 * column widths and furniture widths, and cuts the pages. It records one PageFrame per page, which
 * drawPage, pageText and the box queries read afterwards.
 */
#include "rendering/LaidOutTextPages.h"

#include "rendering/PageFurnitureText.h"
#include "rendering/PageNumberFields.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>

namespace quireline {

namespace {
// The room above a page's notes, with the short line in its middle.
constexpr double kNoteSeparatorSpace = 240;
// The separator is drawn no longer than the inside is wide. Its pen width is also used for the
// rules between columns.
constexpr double kNoteSeparatorLength = 2880;
constexpr double kNoteSeparatorWidth = 10;
// Cutting a page shorter for its notes ends after this many tries (each one is shorter).
constexpr int kMaxNoteRounds = 32;
// Page numbers in the body change its text: it is laid out again at most this many times.
constexpr int kMaxNumberingRounds = 2;
// Paragraphs in columns of unequal widths are fitted to the columns at most this many times.
constexpr int kMaxColumnRounds = 8;

} // namespace

// The paper is derived from the inside, assuming a right margin equal to the left and a bottom
// margin equal to the top. Example: an inside at (1440, 1440), 9000 wide and 12000 high, gives a
// paper of 10440 + 1440 = 11880 by 13440 + 1440 = 14880. The furniture is empty, so there are no
// sections, notes or boxes.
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
    // A missing text becomes an empty document, so every later use of text_ has a document to work
    // on.
    if (!text_)
        text_ = std::make_unique<QTextDocument>();
    // The body is first laid out at the whole inside width. layOutColumns later narrows it to the
    // columns of each section.
    pages_ = std::make_unique<TextDocumentPages>(*text_, inside.width(), std::move(keepGoing));
    // The sections are moved out of furniture_, and the clear that follows leaves the vector
    // empty. sections_ must be filled before paginate, since every sheet, column and header lookup
    // reads it.
    layOutSections(std::move(furniture_.sections), inside.width());
    furniture_.sections.clear();
    // Notes start at the inside width; layOutFurniture sets their width again during each
    // paginate.
    for (std::unique_ptr<QTextDocument>& note : furniture_.notes)
        notes_.push_back(std::make_unique<PageFurnitureText>(std::move(note), inside.width()));
    furniture_.notes.clear();
    boxes_ = std::make_unique<PlacedTextBoxes>(std::move(furniture_.placedBoxes));
    furniture_.placedBoxes.clear();
    // Whether the body holds page number fields decides the extra layout passes in paginate and
    // numberBodyFields.
    bodyFields_ = PageNumberFields::present(*text_);
    // paginate comes last because it needs sections_, notes_ and boxes_ already in place.
    paginate(inside, progress);
}

LaidOutTextPages::~LaidOutTextPages() = default;

void LaidOutTextPages::layOutSections(std::vector<TextPageFurniture::Section> sections, double width)
{
    for (TextPageFurniture::Section& section : sections) {
        SectionTexts texts;
        texts.titlePage = section.titlePage;
        texts.columns = section.columns;
        texts.continuous = section.continuous;
        texts.paper = section.paper;
        texts.inside = section.inside;
        texts.headerDistance = section.headerDistance;
        texts.footerDistance = section.footerDistance;
        // The arrays are indexed by variant. This order must agree with the All, Left, Right and
        // First indexes that furnitureOf reads.
        std::unique_ptr<QTextDocument>* headers[Variants] = {&section.headers.all, &section.headers.left,
                                                              &section.headers.right, &section.headers.first};
        std::unique_ptr<QTextDocument>* footers[Variants] = {&section.footers.all, &section.footers.left,
                                                              &section.footers.right, &section.footers.first};
        // An inherited text is the same shared object as in the section before. layOutFurniture
        // relies on that pointer equality. The first section has nothing to inherit, so a missing
        // variant there stays empty.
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
        // Sections are appended in order, so sections_.back() is always the section just before
        // the next one.
        sections_.push_back(std::move(texts));
    }
}

void LaidOutTextPages::layOutFurniture()
{
    // Each section sets widths only on the texts it made itself. A text shared by three sections
    // in a row is skipped by the second and third, because each compares with the section just
    // before it.
    for (size_t k = 0; k < sections_.size(); ++k) {
        // A header or footer taken from the section before keeps the width it has there.
        const double width = std::max(1.0, sheetOf(int(k)).inside.width());
        const SectionTexts& section = sections_[k];
        const SectionTexts* before = k > 0 ? &sections_[k - 1] : nullptr;
        for (int v = 0; v < Variants; ++v) {
            if (section.headers[v] && !(before && before->headers[v] == section.headers[v]))
                section.headers[v]->setWidth(width);
            if (section.footers[v] && !(before && before->footers[v] == section.footers[v]))
                section.footers[v]->setWidth(width);
        }
    }
    // Notes are laid out at the whole text's inside width, whatever section their page belongs to.
    const double width = std::max(1.0, inside_.width());
    for (const std::unique_ptr<PageFurnitureText>& note : notes_)
        note->setWidth(width);
}

LaidOutTextPages::Sheet LaidOutTextPages::sheetOf(int k) const
{
    // Defaults come from the whole text: paper_, inside_ and the furniture's distances. An index
    // out of range, including -1, returns these unchanged.
    Sheet sheet{paper_, inside_, double(furniture_.headerDistance), double(furniture_.footerDistance)};
    if (k < 0 || size_t(k) >= sections_.size())
        return sheet;
    const SectionTexts& section = sections_[size_t(k)];
    if (section.paper.isValid() && !section.paper.isEmpty()) {
        // The distances of the margins to the paper's edges are kept. Example: paper_ 12240 wide
        // with inside right at 10800 leaves 1440. A section paper 15840 wide then gets an inside
        // right at 14400.
        sheet.paper = section.paper;
        // Without an inside of its own, the section's sheet keeps the whole text's margins.
        sheet.inside = QRectF(QPointF(inside_.left(), inside_.top()),
                              QPointF(section.paper.width() - (paper_.width() - inside_.right()),
                                      section.paper.height() - (paper_.height() - inside_.bottom())));
    }
    const QRectF sheetRect(QPointF(0, 0), sheet.paper);
    // A section's own inside counts only when it lies wholly on its sheet.
    if (section.inside.isValid() && !section.inside.isEmpty() && sheetRect.contains(section.inside))
        sheet.inside = section.inside;
    if (sheet.inside.isEmpty())
        sheet.inside = inside_;
    // A negative distance in a section means that the sheet's value stays as it is.
    if (section.headerDistance >= 0)
        sheet.headerDistance = section.headerDistance;
    if (section.footerDistance >= 0)
        sheet.footerDistance = section.footerDistance;
    return sheet;
}

std::vector<TextFlowLayout::WidthChange> LaidOutTextPages::sectionWidths() const
{
    // Each section's text is laid out at its columns' width (the narrowest column's).
    std::vector<TextFlowLayout::WidthChange> changes;
    // Section 0 is left out here because layOutColumns uses its width as the base width. Sections
    // whose start is at or past the end never begin and get no change. Each change is moved back
    // to the start of the paragraph that holds the section's first character.
    for (size_t k = 1; k < sections_.size() && k < sectionStarts_.size(); ++k)
        if (sectionStarts_[k] < pages_->endPosition())
            changes.push_back({text_->findBlock(sectionStarts_[k]).position(),
                               sections_[k].columns.layoutWidth(sheetOf(int(k)).inside.width())});
    return changes;
}

void LaidOutTextPages::layOutColumns()
{
    const double first = sections_.empty() ? inside_.width() : sections_[0].columns.layoutWidth(sheetOf(0).inside.width());
    std::vector<TextFlowLayout::WidthChange> changes = sectionWidths();
    // Sections at the width of the one before need no change.
    std::vector<TextFlowLayout::WidthChange> needed;
    // Only a change of width is kept. Example: a first width of 9000 and changes 9000@100,
    // 4400@500 and 4400@900 leave just 4400@500.
    for (const TextFlowLayout::WidthChange& change : changes)
        if (change.width != (needed.empty() ? first : needed.back().width))
            needed.push_back(change);
    // The width is set only when it differs from the one the body already has.
    if (pages_->width() != first)
        pages_->setWidth(first);
    pages_->setWidthChanges(std::move(needed));
}

void LaidOutTextPages::fitUnequalColumns(const std::function<void(int pages)>& progress)
{
    bool unequal = false;
    // This runs only when some section has more than one column with explicit widths; equal
    // columns all share the layout width.
    for (const SectionTexts& section : sections_)
        unequal = unequal || (section.columns.count > 1 && !section.columns.widths.empty());
    if (!unequal)
        return;
    // The lines of each piece are laid out at its column's width, from the line it starts with
    // (a paragraph that goes on into a column of another width changes width there), until
    // the pieces stay as they are.
    std::map<int, double> applied;
    for (int round = 0; round < kMaxColumnRounds; ++round) {
        std::map<int, double> pieces;
        // try_emplace keeps the first width seen for a start. A piece starting where an earlier
        // one starts does not replace its width.
        for (const PageColumnFiller::Page& page : filled_)
            for (const PageColumnFiller::Piece& piece : page.pieces)
                pieces.try_emplace(piece.start, piece.width);
        // The first round compares with an empty map, so it always lays out again unless there are
        // no pieces. After kMaxColumnRounds the last layout stays, whether or not it has settled.
        if (pieces == applied)
            break;
        applied = std::move(pieces);
        // The sections' own widths first; a piece's at the same place comes after and wins.
        std::vector<TextFlowLayout::WidthChange> changes = sectionWidths();
        std::vector<TextFlowLayout::WidthChange> starts;
        for (const auto& [position, width] : applied)
            starts.push_back({position, width});
        std::vector<TextFlowLayout::WidthChange> merged;
        std::merge(changes.begin(), changes.end(), starts.begin(), starts.end(), std::back_inserter(merged),
                   [](const TextFlowLayout::WidthChange& a, const TextFlowLayout::WidthChange& b) {
                       return a.position < b.position;
                   });
        pages_->setWidthChanges(std::move(merged));
        // Every pagination needs a fresh filler, because line positions change when widths change.
        makeFiller();
        filled_.clear();
        pages_->paginate([this](int page, int start) { return cutPage(page, start); }, progress);
    }
}

void LaidOutTextPages::makeFiller()
{
    std::vector<PageColumnFiller::Section> sections;
    for (size_t k = 0; k < sections_.size(); ++k) {
        const Sheet sheet = sheetOf(int(k));
        PageColumnFiller::Section s;
        // A section's first line is the one that holds its first character.
        s.start = k == 0 ? 0 : (k < sectionStarts_.size() ? pages_->lineStart(sectionStarts_[k]) : pages_->endPosition());
        s.columns = sections_[k].columns.place(sheet.inside.width());
        s.lineBetween = sections_[k].columns.lineBetween;
        // A continuous section on another sheet starts a page all the same.
        const Sheet before = sheetOf(int(k) - 1);
        s.continuous = k > 0 && sections_[k].continuous && before.paper == sheet.paper && before.inside == sheet.inside;
        sections.push_back(std::move(s));
    }
    // The filler reads the current lines of pages_, so it must be rebuilt after every relayout and
    // before each paginate.
    filler_ = std::make_unique<PageColumnFiller>(*pages_, std::move(sections), inside_.width());
}

int LaidOutTextPages::sectionAt(int start) const
{
    // A page belongs to the last section that has begun by the end of its first line.
    if (sectionStarts_.size() < 2)
        return 0;
    // lower_bound finds the first later section starting at or after the end of the page's first
    // line; the section before it is the page's. Example: starts {0, 500, 900} and a first line
    // ending at 520 find 900 at index 2, giving section 1. This needs the nondecreasing starts
    // that findAnchors produces.
    const int firstLineEnd = pages_->nextLine(start);
    const auto begun = std::lower_bound(sectionStarts_.begin() + 1, sectionStarts_.end(), firstLineEnd);
    return int(begun - sectionStarts_.begin()) - 1;
}

int LaidOutTextPages::pageStart(int32_t page) const
{
    const std::vector<int>& starts = pages_->pageStarts();
    // A page out of range starts at position 0, so it is treated as lying in the first section.
    return page >= 0 && size_t(page) < starts.size() ? starts[size_t(page)] : 0;
}

const PageFurnitureText* LaidOutTextPages::furnitureOf(int32_t page, int start, bool footers) const
{
    if (sections_.empty())
        return nullptr;
    const int k = sectionAt(start);
    const SectionTexts& section = sections_[size_t(k)];
    const auto& texts = footers ? section.footers : section.headers;
    // A page is its section's first when it is page 0 or the page before belongs to another
    // section. Only then does a title page take the First variant.
    const bool first = page == 0 || sectionAt(pageStart(page - 1)) != k;
    if (section.titlePage && first)
        return texts[First].get();
    if (furniture_.facingPages) {
        // Page indexes 1, 3 and so on are the even printed pages and take the Left text. A missing
        // side falls back to All, and nullptr means no header or footer.
        const std::shared_ptr<PageFurnitureText>& side = page % 2 == 1 ? texts[Left] : texts[Right];
        return side ? side.get() : texts[All].get();
    }
    // Some writers name the side of a header even when pages do not face each other.
    return texts[All] ? texts[All].get() : texts[Right].get();
}

std::pair<double, double> LaidOutTextPages::bodyArea(int32_t page, int start) const
{
    const Sheet sheet = sheetOf(sectionAt(start));
    double top = sheet.inside.top();
    double bottom = sheet.inside.bottom();
    // A header or footer that reaches into the inside moves the body away from it, but the
    // body keeps at least half of the inside.
    const double half = sheet.inside.height() / 2;
    // The body starts below the header's bottom, which is headerDistance plus the header's height,
    // but never more than half the inside lower. Example: inside top 1440 and height 12000 give
    // half 6000. A header at 720 that is 1000 high puts the top at 1720, and one 8000 high is held
    // at 7440.
    if (const PageFurnitureText* header = furnitureOf(page, start, false))
        top = std::clamp(sheet.headerDistance + header->height(), top, top + half);
    if (const PageFurnitureText* footer = furnitureOf(page, start, true))
        bottom = std::clamp(sheet.paper.height() - sheet.footerDistance - footer->height(), bottom - half, bottom);
    // The height stays at least 1, so a page always has some room for a line.
    return {top, std::max(1.0, bottom - top)};
}

std::pair<int, int> LaidOutTextPages::notesBetween(int start, int end) const
{
    // A note belongs to the page whose range [start, end) holds its anchor.
    const auto first = std::lower_bound(noteAnchors_.begin(), noteAnchors_.end(), start);
    // The last page also takes every note anchored at the end position, which holds the notes that
    // had no anchor of their own.
    const auto last = end >= pages_->endPosition() ? noteAnchors_.end()
                                                   : std::lower_bound(noteAnchors_.begin(), noteAnchors_.end(), end);
    // max keeps the range from running backwards when end comes before start.
    return {int(first - noteAnchors_.begin()), int(std::max(first, last) - noteAnchors_.begin())};
}

double LaidOutTextPages::notesHeight(int first, int end) const
{
    if (first >= end)
        return 0;
    // The separator's room is counted once for the page, and only when the page has at least one
    // note.
    double height = kNoteSeparatorSpace;
    for (int n = first; n < end; ++n)
        height += notes_[size_t(n)]->height();
    return height;
}

int LaidOutTextPages::cutPage(int page, int start)
{
    const auto [top, height] = bodyArea(page, start);
    PageColumnFiller::Page filled;
    // The first fill uses the whole body height and ignores notes. Its result is what the page
    // holds if no notes turn up.
    int next = filler_->fill(start, top, height, filled);
    // The notes of the lines on the page take room from them: cut shorter until the lines
    // and their notes fit. Each round cuts shorter, so it ends; a page keeps its first line.
    for (int round = 0; round < kMaxNoteRounds; ++round) {
        // A shorter page can drop lines whose notes were counted, so each round recounts the notes
        // for the lines left. Example: a height of 12000 with notes of 2000 is filled again at
        // 10000.
        const auto [first, end] = notesBetween(start, next);
        const double notes = notesHeight(first, end);
        if (notes <= 0)
            break;
        PageColumnFiller::Page shorterPage;
        const int shorter = filler_->fill(start, top, std::max(1.0, height - notes), shorterPage);
        // The loop stops when the shorter fill gains nothing or would leave the page without a
        // line.
        if (shorter >= next || shorter <= start)
            break;
        next = shorter;
        filled = std::move(shorterPage);
    }
    // A negative page index records no filled page; only the returned start matters then.
    if (page >= 0) {
        if (filled_.size() <= size_t(page))
            filled_.resize(size_t(page) + 1);
        filled_[size_t(page)] = std::move(filled);
    }
    return next;
}

void LaidOutTextPages::findAnchors()
{
    // Each note anchor names the number of notes up to it; notes without one of their own
    // stand at the next anchor (or at the end of the text).
    const int notes = int(notes_.size());
    // A note left at -1 has no anchor yet; the backward pass at the end fills it in.
    noteAnchors_.assign(size_t(notes), -1);
    sectionStarts_.assign(sections_.size(), -1);
    if (!sectionStarts_.empty())
        sectionStarts_[0] = 0;
    // With no notes and at most one section there is nothing to look for in the text.
    if (notes == 0 && sections_.size() < 2)
        return;
    for (QTextBlock block = text_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(TextPageFurniture::SectionStartProperty)) {
                const int k = format.intProperty(TextPageFurniture::SectionStartProperty);
                // Only the first fragment marked for a section counts as its start. Section 0
                // always starts at 0.
                if (k >= 1 && size_t(k) < sectionStarts_.size() && sectionStarts_[size_t(k)] < 0)
                    sectionStarts_[size_t(k)] = fragment.position();
            }
            if (!format.hasProperty(TextPageFurniture::NoteAnchorProperty))
                continue;
            const int count = format.intProperty(TextPageFurniture::NoteAnchorProperty);
            // A note's anchor is the last character of the latest fragment naming it. An anchor
            // count outside 1 to notes is ignored.
            if (count >= 1 && count <= notes)
                noteAnchors_[size_t(count - 1)] = std::max(noteAnchors_[size_t(count - 1)], fragment.position() + fragment.length() - 1);
        }
    }
    // A section without text of its own begins where the next one does; one after the last
    // text never begins. So the starts grow, section by section.
    int nextSection = std::numeric_limits<int>::max();
    // Walking backwards, a missing start takes the next section's start, and a start is never
    // later than the next one. Sections after the last text get the int maximum and so never
    // begin.
    for (size_t k = sectionStarts_.size(); k-- > 1;) {
        int& start = sectionStarts_[k];
        start = start < 0 ? nextSection : std::min(start, nextSection);
        nextSection = start;
    }
    int next = pages_->endPosition();
    // Notes are handled the same way, and the last note defaults to the end position. Example:
    // three notes with only note 2 anchored at 700 give anchors 700, 700 and the end.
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
        // The page starts from before the numbers go in are kept, so that the loop can tell
        // whether the pages moved.
        const std::vector<int> before = pages_->pageStarts();
        const int pages = pageCount();
        // Each field gets the number of the page that holds it, counted from 1, and the current
        // page count.
        PageNumberFields::substitute(
            *text_, [this](int position) { return pages_->pageOf(position) + 1; }, pages);
        pages_->relayout();
        // Substituting numbers changes character positions, so the anchors, section starts and
        // filler are all rebuilt before cutting again.
        findAnchors();
        makeFiller();
        filled_.clear();
        pages_->paginate([this](int page, int start) { return cutPage(page, start); });
        // The loop stops when the pages settle; after kMaxNumberingRounds rounds the numbers may
        // still be out of date. These rounds report no progress.
        if (pages_->pageStarts() == before)
            break;
    }
}

void LaidOutTextPages::paginate(const QRectF& inside, const std::function<void(int pages)>& progress)
{
    // inside_ must be set before any sheet or width is worked out, since sheetOf and
    // layOutFurniture both read it.
    inside_ = inside;
    if (bodyFields_)
        pages_->relayout();
    // Section starts are needed by layOutColumns and makeFiller, and note anchors by cutPage, so
    // this call comes first.
    findAnchors();
    layOutColumns();
    // Furniture widths decide header and footer heights, which bodyArea reads while pages are cut.
    layOutFurniture();
    makeFiller();
    filled_.clear();
    // An inside too small to hold anything still gets pages a twip high: each takes a line.
    pages_->paginate([this](int page, int start) { return cutPage(page, start); }, progress);
    fitUnequalColumns(progress);
    if (bodyFields_)
        numberBodyFields();
    // Frames are worked out only after the last pagination, so they match the final page starts.
    frames_.clear();
    const std::vector<int>& starts = pages_->pageStarts();
    for (size_t p = 0; p < starts.size(); ++p) {
        // The last page runs to the end position of the text.
        const int end = p + 1 < starts.size() ? starts[p + 1] : pages_->endPosition();
        PageFrame frame;
        std::tie(frame.bodyTop, frame.bodyHeight) = bodyArea(int32_t(p), starts[p]);
        std::tie(frame.firstNote, frame.endNote) = notesBetween(starts[p], end);
        frame.notesHeight = notesHeight(frame.firstNote, frame.endNote);
        frames_.push_back(frame);
    }
    // Each placed box is put on the page that holds its text position.
    boxes_->placeOnPages(*text_, [this](int position) { return pages_->pageOf(position); });
}

LaidOutTextPages::PageFrame LaidOutTextPages::pageFrame(int32_t page) const
{
    // A page without a frame gets a body area computed on the spot. Its note fields keep their
    // defaults.
    if (page < 0 || size_t(page) >= frames_.size()) {
        PageFrame frame;
        std::tie(frame.bodyTop, frame.bodyHeight) = bodyArea(std::max(page, 0), pageStart(page));
        return frame;
    }
    return frames_[size_t(page)];
}

PageColumnFiller::Page LaidOutTextPages::pageColumns(int32_t page) const
{
    // The filled page is returned as a value. A page out of range, or past the page count, gives
    // an empty page.
    return page >= 0 && size_t(page) < filled_.size() && page < pageCount() ? filled_[size_t(page)] : PageColumnFiller::Page();
}

int32_t LaidOutTextPages::pageCount() const
{
    // A text with no pages still counts as one page.
    return std::max(1, pages_->pageCount());
}

double LaidOutTextPages::bodyLeft(int32_t page, const Sheet& sheet) const
{
    // With mirrored margins, pages at odd indexes swap the side margins. Example: paper 12240 wide
    // with inside left 1800 and right 10800 puts the body's left at 1440.
    if (furniture_.mirrorMargins && page % 2 == 1)
        return sheet.paper.width() - sheet.inside.right();
    return sheet.inside.left();
}

QSizeF LaidOutTextPages::pageSize(int32_t page) const
{
    const int k = sectionAt(pageStart(page));
    // An empty size means the page's section has no paper of its own.
    if (k < 0 || size_t(k) >= sections_.size() || sections_[size_t(k)].paper.isEmpty())
        return QSizeF();
    return sheetOf(k).paper;
}

PlacedTextBoxes::PageArea LaidOutTextPages::placedBoxArea(int32_t page) const
{
    PlacedTextBoxes::PageArea area;
    const int start = pageStart(page);
    const Sheet sheet = sheetOf(sectionAt(start));
    area.paper = QRectF(QPointF(0, 0), sheet.paper);
    const double left = bodyLeft(page, sheet);
    area.inside = QRectF(left, sheet.inside.top(), sheet.inside.width(), sheet.inside.height());
    const double top = pageFrame(page).bodyTop;
    // The anchor maps a text position on this page to a point: x from the left edge of its
    // paragraph, y from the body top plus the height of the text from the page start. It captures
    // this, so it works only while this object lives.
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
    // A box with no page gets page -1 and an empty rectangle.
    if (page < 0)
        return {-1, QRectF()};
    return {page, boxes_->rect(index, placedBoxArea(page))};
}

void LaidOutTextPages::drawPage(QPainter& painter, int32_t page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const PageFrame frame = pageFrame(page);
    const int start = pageStart(page);
    const Sheet sheet = sheetOf(sectionAt(start));
    const double left = bodyLeft(page, sheet);
    const int pages = pageCount();
    // The box area is worked out once and used by both box passes. Boxes are drawn with true
    // before everything else and with false after the footer.
    const PlacedTextBoxes::PageArea boxArea = boxes_->empty() ? PlacedTextBoxes::PageArea() : placedBoxArea(page);
    if (!boxes_->empty())
        boxes_->draw(painter, page, pages, boxArea, true);
    if (const PageFurnitureText* header = furnitureOf(page, start, false))
        header->draw(painter, QPointF(left, sheet.headerDistance), sheet.paper.height() - sheet.headerDistance,
                     page + 1, pages);
    double linesBottom = frame.bodyTop;
    if (size_t(page) < filled_.size()) {
        const PageColumnFiller::Page& filled = filled_[size_t(page)];
        for (const PageColumnFiller::Piece& piece : filled.pieces)
            pages_->drawSlice(painter, piece.start, piece.end, QPointF(left + piece.x, piece.y));
        if (!filled.rules.empty()) {
            painter.save();
            QPen pen(Qt::black);
            pen.setWidthF(kNoteSeparatorWidth);
            painter.setPen(pen);
            for (const QLineF& rule : filled.rules)
                painter.drawLine(rule.translated(left, 0));
            painter.restore();
        }
        // Notes are placed after the last line drawn. A page with no filled data leaves them
        // starting at the body top.
        linesBottom = filled.bottom;
    }
    if (frame.endNote > frame.firstNote) {
        const double bottom = frame.bodyTop + frame.bodyHeight;
        // A note taller than the room below the lines is cut at the body's bottom.
        double y = std::max(bottom - frame.notesHeight, linesBottom);
        painter.save();
        QPen pen(Qt::black);
        pen.setWidthF(kNoteSeparatorWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The short separator line runs through the middle of the separator's room.
        const double lineY = y + kNoteSeparatorSpace / 2;
        painter.drawLine(QPointF(left, lineY), QPointF(left + std::min(kNoteSeparatorLength, sheet.inside.width()), lineY));
        painter.restore();
        y += kNoteSeparatorSpace;
        // Notes that would start at or below the body's bottom are not drawn.
        for (int n = frame.firstNote; n < frame.endNote && y < bottom; ++n) {
            notes_[size_t(n)]->draw(painter, QPointF(left, y), bottom - y, page + 1, pages);
            y += notes_[size_t(n)]->height();
        }
    }
    if (const PageFurnitureText* footer = furnitureOf(page, start, true)) {
        // The footer ends footerDistance above the paper's bottom, and its top is held at 0 or
        // lower on the page.
        const double top = std::max(0.0, sheet.paper.height() - sheet.footerDistance - footer->height());
        footer->draw(painter, QPointF(left, top), sheet.paper.height() - top, page + 1, pages);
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
    // The characters are taken from the raw text, whose positions match the page starts.
    const int end = size_t(page) + 1 < starts.size() ? starts[size_t(page) + 1] : pages_->endPosition();
    const int pages = pageCount();
    QString text;
    if (const PageFurnitureText* header = furnitureOf(page, starts[size_t(page)], false))
        text += header->text(page + 1, pages);
    // The characters themselves: a cursor's selection that reaches into a table would take
    // whole cells, also those of the next page.
    text += TextDocumentPages::plainLines(text_->toRawText().mid(starts[size_t(page)], std::max(end - starts[size_t(page)], 0)));
    const QString boxes = boxes_->text(page, pages);
    // Each part after the first starts on a new line: header, body, boxes, notes, then footer.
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
