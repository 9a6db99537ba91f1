/*
 * Builds what a PDF says about a document. Each text field takes the property and falls back to
 * its stated value when the property is empty. The outline gathers bookmarks, plus the headings of
 * laid-out text when asked, sorted by page and then by top. When page entries are on, each "Page
 * n" entry at level 1 is followed by the entries of its page, which are pushed one level down.
 */
#include "files/PdfDocumentDescription.h"

#include "model/Document.h"

#include <algorithm>

namespace quireline {

namespace {
void add(std::vector<PdfOutlineEntry>& outline, const OutlineEntry& entry, int32_t levelBelow)
{
    // Levels below 1 count as 1: with page entries on, a level-0 bookmark becomes level 2.
    outline.push_back(PdfOutlineEntry{entry.title, std::max(entry.level, 1) + levelBelow, entry.page, double(entry.y)});
}
} // namespace

PdfDocumentInfo PdfDocumentDescription::of(const Document& document)
{
    const DocumentProperties& p = document.properties;
    PdfDocumentInfo info;
    info.title = p.title.isEmpty() ? p.stated.title : p.title;
    info.author = p.author.isEmpty() ? p.stated.author : p.author;
    info.subject = p.subject.isEmpty() ? p.stated.subject : p.subject;
    info.keywords = p.keywords.isEmpty() ? p.stated.keywords : p.keywords;
    info.creator = p.creator;
    info.created = p.created;
    info.modified = p.modified;
    info.archival = p.archival;

    // With an entry per page, the page's other entries go under it.
    const int32_t levelBelow = p.bookmarkPages ? 1 : 0;
    std::vector<PdfOutlineEntry> entries;
    for (const OutlineEntry& entry : p.bookmarks)
        add(entries, entry, levelBelow);
    if (p.bookmarkHeadings) {
        if (const FlowedPages* pages = document.flowedPages())
            for (const OutlineEntry& entry : pages->headings())
                add(entries, entry, levelBelow);
    }
    // A stable sort keeps bookmarks ahead of headings at the same page and top.
    std::stable_sort(entries.begin(), entries.end(), [](const PdfOutlineEntry& a, const PdfOutlineEntry& b) {
        return a.page != b.page ? a.page < b.page : a.top < b.top;
    });
    if (!p.bookmarkPages) {
        info.outline = std::move(entries);
        return info;
    }
    const int32_t pageCount = document.flowedPages() ? document.flowedPages()->pageCount() : document.lastPage + 1;
    info.outline.reserve(entries.size() + size_t(std::max(pageCount, 0)));
    auto next = entries.begin();
    for (int32_t page = 0; page < pageCount; ++page) {
        info.outline.push_back(PdfOutlineEntry{QStringLiteral("Page %1").arg(page + 1), 1, page, 0});
        // Each page takes the entries with a page up to its own, so an entry with a negative page
        // falls under "Page 1".
        for (; next != entries.end() && next->page <= page; ++next)
            info.outline.push_back(*next);
    }
    return info;
}

} // namespace quireline
