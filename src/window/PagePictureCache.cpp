/*
 * Keeps drawn page pictures in a most-recently-used-first list, keyed by page and exact scale,
 * together with a running byte total. find() moves a hit to the front, and insert() adds at the
 * front and evicts from the back. dropPage() and clear() keep the byte total in step with the
 * list.
 */
#include "window/PagePictureCache.h"

namespace quireline {

PagePictureCache::PagePictureCache(qint64 budgetBytes) : budget_(budgetBytes) {}

QImage PagePictureCache::find(int32_t page, double twipsPerPixel)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // The scale is compared exactly, so callers must compute it by the same formula each time
        // or the lookup misses.
        if (it->page == page && it->twipsPerPixel == twipsPerPixel) {
            // splice relinks the node to the front without copying the image, which makes it the
            // most recently used.
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().picture;
        }
    }
    return QImage();
}

void PagePictureCache::insert(int32_t page, double twipsPerPixel, const QImage& picture)
{
    // Null pictures are never stored, so a page that failed to draw is asked for again next time.
    if (picture.isNull())
        return;
    // A picture already kept for the same key is replaced, so there are no duplicates and no bytes
    // are counted twice.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->page == page && it->twipsPerPixel == twipsPerPixel) {
            bytes_ -= it->picture.sizeInBytes();
            entries_.erase(it);
            break;
        }
    }
    entries_.push_front(Entry{page, twipsPerPixel, picture});
    bytes_ += picture.sizeInBytes();
    // The newest picture always stays, even alone over the budget.
    while (bytes_ > budget_ && entries_.size() > 1) {
        bytes_ -= entries_.back().picture.sizeInBytes();
        entries_.pop_back();
    }
}

void PagePictureCache::dropPage(int32_t page)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->page == page) {
            bytes_ -= it->picture.sizeInBytes();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PagePictureCache::clear()
{
    entries_.clear();
    bytes_ = 0;
}

} // namespace quireline
