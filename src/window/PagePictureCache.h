#pragma once
#include <QImage>
#include <cstdint>
#include <list>

namespace quireline {

/// Page pictures already drawn, so that going back to a page or a zoom does not draw it again.
/// A picture is kept with the exact scale it was drawn at and is only ever found for that scale:
/// a page is never shown from a picture of another zoom. The least recently used pictures go
/// first once the pictures pass the memory budget.
class PagePictureCache {
public:
    explicit PagePictureCache(qint64 budgetBytes = qint64(256) << 20);

    /// The picture of `page` drawn at `twipsPerPixel`, or a null image.
    QImage find(int32_t page, double twipsPerPixel);
    void insert(int32_t page, double twipsPerPixel, const QImage& picture);
    /// Forgets every picture of a page (it looks different now).
    void dropPage(int32_t page);
    void clear();
    int count() const { return int(entries_.size()); }
    qint64 bytes() const { return bytes_; }

private:
    struct Entry {
        int32_t page;
        double twipsPerPixel;
        QImage picture;
    };
    std::list<Entry> entries_;  // most recently used first
    qint64 budget_;
    qint64 bytes_ = 0;
};

} // namespace quireline
