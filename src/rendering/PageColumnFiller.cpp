/*
 * Cuts a page's body into pieces of lines, one piece per column. fill walks from a start position
 * through runs of sections and places one band of columns per run. fillColumns asks the shared
 * TextDocumentPages how many lines fit in a given height. balancedHeight bisects that height for a
 * band that another band follows on the same page. The filler only reads the pages; each fill call
 * resets the Page it gets and returns the position where the next page's fill starts.
 */
#include "rendering/PageColumnFiller.h"

#include "rendering/TextDocumentPages.h"

#include <algorithm>

namespace quireline {

namespace {
// Balancing columns stops when the height it looks for is known to this many twips.
constexpr double kBalancePrecision = 1;
// Bounds the bisection in balancedHeight; 40 halvings shrink any room far below kBalancePrecision.
constexpr int kMaxBalanceRounds = 40;
} // namespace

PageColumnFiller::PageColumnFiller(const TextDocumentPages& pages, std::vector<Section> sections, double insideWidth)
    : pages_(pages), sections_(std::move(sections))
{
    if (sections_.empty())
        sections_.push_back(Section{0, {{0, insideWidth}}, false, false});
    // sectionOf and fill count on the first section covering the text from its very first
    // character.
    sections_.front().start = 0;
    // A section given no columns gets one full-width column, so fillColumns always has a column to
    // fill.
    for (Section& s : sections_)
        if (s.columns.empty())
            s.columns.push_back({0, insideWidth});
}

int PageColumnFiller::sectionOf(int position) const
{
    // Finds the last section starting at or before position: with starts 0, 100 and 250, position
    // 100 gives 1 and position 99 gives 0.
    const auto after = std::upper_bound(sections_.begin(), sections_.end(), position,
                                        [](int p, const Section& s) { return p < s.start; });
    return after == sections_.begin() ? 0 : int(after - sections_.begin()) - 1;
}

int PageColumnFiller::fillColumns(int k, int start, int limit, double top, double height, Page* page, double& used,
                                  bool& pageBreak) const
{
    const Section& section = sections_[size_t(k)];
    const int end = pages_.endPosition();
    int pos = start;
    used = 0;
    pageBreak = false;
    for (size_t c = 0; c < section.columns.size() && pos < limit; ++c) {
        int next = std::min(pages_.formatPage(pos, height), limit);
        // When not even one line fits in height, the column still takes one line, so a fill always
        // moves forward.
        if (next <= pos)
            next = std::min(pages_.nextLine(pos), limit);
        if (page) {
            page->pieces.push_back({pos, next, section.columns[c].left, top, section.columns[c].width});
            if (c > 0 && section.lineBetween) {
                const TextColumns::Column& left = section.columns[c - 1];
                // The rule lies midway in the gap: a column ending at 3000 and the next starting
                // at 3400 give x = 3200.
                const double x = (left.left + left.width + section.columns[c].left) / 2;
                page->rules.push_back(QLineF(x, top, x, top));  // its bottom comes below
            }
        }
        // A band is as tall as its tallest column, not the sum of its columns.
        used = std::max(used, pages_.rangeHeight(pos, next));
        pos = next;
        // A column break just moves on to the next column, which the loop does anyway; only a page
        // break or the text's end stops the band, and reaching the end is not a page break.
        if (pos >= end || (pages_.breakAt(pos) && !pages_.columnBreakAt(pos))) {
            pageBreak = pos < end;
            break;
        }
    }
    return pos;
}

double PageColumnFiller::balancedHeight(int k, int start, int limit, double room) const
{
    double used = 0;
    bool pageBreak = false;
    // When the lines don't all fit at room, or a page break comes first, there is nothing to
    // balance and the columns keep the full room.
    if (fillColumns(k, start, limit, 0, room, nullptr, used, pageBreak) < limit || pageBreak)
        return room;
    // The lines fit at `room`; the least height that still holds them lies above a column's share.
    const double columns = double(sections_[size_t(k)].columns.size());
    // No column shorter than an even share can hold all the lines: 6000 twips of lines in 3
    // columns start low at 2000 - 1 = 1999, while high at room is known to fit.
    double low = std::min(room, pages_.rangeHeight(start, limit) / columns) - kBalancePrecision;
    double high = room;
    // high stays at a height that holds every line and low below one, so high is the least fitting
    // height to within kBalancePrecision.
    for (int round = 0; round < kMaxBalanceRounds && high - low > kBalancePrecision; ++round) {
        const double middle = (low + high) / 2;
        if (fillColumns(k, start, limit, 0, middle, nullptr, used, pageBreak) >= limit && !pageBreak)
            high = middle;
        else
            low = middle;
    }
    return high;
}

int PageColumnFiller::fill(int start, double top, double height, Page& page) const
{
    page = Page();
    page.bottom = top;
    const int end = pages_.endPosition();
    // At least one twip of body keeps a zero or negative height from stopping the fill before its
    // first line.
    const double bottom = top + std::max(height, 1.0);
    int pos = std::max(start, 0);
    while (pos < end) {
        const int k = sectionOf(pos);
        // The section runs on through the continuous sections after it that have its columns.
        size_t j = size_t(k) + 1;
        // Continuous sections with equal columns and rule setting join one band, so their lines
        // flow through the same columns.
        while (j < sections_.size() && sections_[j].continuous && sections_[j].columns == sections_[size_t(k)].columns &&
               sections_[j].lineBetween == sections_[size_t(k)].lineBetween)
            ++j;
        // limit ends the run; the max with pos + 1 keeps it past pos when the next start lies at
        // or before pos.
        const int limit = j < sections_.size() ? std::max(sections_[j].start, pos + 1) : end;
        const bool goesOn = j < sections_.size() && sections_[j].continuous;
        const double room = bottom - page.bottom;
        // Below the lines of a section before, a band needs room for its first line.
        if (page.bottom > top && pages_.rangeHeight(pos, pages_.nextLine(pos)) > room + TextDocumentPages::kFitTolerance)
            break;
        double height = room;
        // Only a band followed by a continuous section is balanced; any other band fills its
        // columns to the bottom.
        if (goesOn && sections_[size_t(k)].columns.size() > 1)
            height = balancedHeight(k, pos, limit, room);
        const size_t firstRule = page.rules.size();
        double used = 0;
        bool pageBreak = false;
        pos = fillColumns(k, pos, limit, page.bottom, height, &page, used, pageBreak);
        // The rules of this band now run from its top down to its tallest column.
        for (size_t r = firstRule; r < page.rules.size(); ++r)
            page.rules[r].setP2(QPointF(page.rules[r].x1(), page.bottom + used));
        page.bottom += used;
        // The page ends on a page break, when the band could not hold its lines, or when the next
        // section does not go on below.
        if (pageBreak || pos < limit || !goesOn)
            break;
    }
    return pos;
}

} // namespace quireline
