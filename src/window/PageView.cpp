/*
 * Shows one page, or two side by side, on a grey area that scrolls in twips. Scroll ranges come
 * from contentSize() and the viewport. pageRect() turns the scroll values into logical pixels when
 * painting. Each paint draws a whole page picture through the cache, or only the visible part of
 * very large pages. After each paint, zero-delay timers draw likely next pictures one at a time.
 * Page moves update ranges before scroll values and emit pageChanged; movePage also emits
 * leavingPage first.
 */
#include "window/PageView.h"

#include "rendering/PageImageSurface.h"
#include "window/DrawnIcon.h"
#include "window/ZoomRules.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace quireline {

namespace {
// Fills the whole exposed area before the pages are drawn on it.
const QColor kAreaColor(0x80, 0x80, 0x80);

// A logical coordinate moved onto the nearest device pixel, so pictures are copied 1:1.
double onDevicePixel(double logical, qreal dpr)
{
    // E.g. 10.3 logical pixels at ratio 1.5 gives 15.45, rounded to 15 device pixels, which is
    // 10.0 logical.
    return std::round(logical * dpr) / dpr;
}
} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Container"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
    // Steps are twips, like every scroll value here.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setSingleStep(kSmallChange);
    // The page is never mirrored, so neither is the way across it.
    horizontalScrollBar()->setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Opaque painting is right because paintEvent fills the whole exposed rectangle first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPages(DrawPage draw, QSizeF pageSize, int32_t lastPage)
{
    draw_ = std::move(draw);
    // A size with a zero or negative side keeps the previous page size.
    if (pageSize.width() > 0 && pageSize.height() > 0)
        pageSize_ = pageSize;
    // A negative last page becomes 0, so page 0 always exists, and the current page is brought
    // into range.
    last_ = std::max(lastPage, 0);
    current_ = std::clamp(current_, 0, last_);
    // Every picture was drawn by the previous draw function and is dropped.
    pictures_.clear();
    parts_.clear();
    updateRanges();
    viewport()->update();
}

void PageView::setScreenTwipsPerPixel(double twipsPerPixel)
{
    // Zero, negative or unchanged values are ignored. A real change drops every picture, because
    // their scale depends on this value.
    if (twipsPerPixel > 0 && twipsPerPixel != tpp_) {
        tpp_ = twipsPerPixel;
        pictures_.clear();
        parts_.clear();
        updateRanges();
        viewport()->update();
    }
}

double PageView::zoom() const
{
    if (!twoPages_)
        return zoom_;
    const QSizeF area = fullArea();
    // In the two-page view the zoom is recomputed from the area on each call, and never goes below
    // 1 %.
    return std::max(1.0, ZoomRules::twoPages(area.width(), area.height(), pageSize_.width(), pageSize_.height()));
}

// ---- Page operations ----------------------------------------------------------------------

void PageView::movePage(int32_t page, bool atBottom)
{
    // Emitted while current_ still holds the old page.
    emit leavingPage();
    current_ = page;
    horizontalScrollBar()->setValue(0);
    // Ranges must follow the new page before the vertical value is set, since in the two-page view
    // the last page changes the content width.
    updateRanges();
    // With atBottom, e.g. PageUp at the top of a page, the view lands at the bottom of the
    // previous page.
    verticalScrollBar()->setValue(atBottom ? verticalScrollBar()->maximum() : 0);
    viewport()->update();
    emit pageChanged(current_);
}

bool PageView::showFirstPage()
{
    if (current_ == 0)
        return false;
    movePage(0, false);
    return true;
}

bool PageView::showPreviousPage(bool atBottom)
{
    if (current_ == 0)
        return false;
    movePage(current_ - 1, atBottom);
    return true;
}

bool PageView::showNextPage()
{
    if (current_ >= last_)
        return false;
    movePage(current_ + 1, false);
    return true;
}

bool PageView::showLastPage()
{
    if (current_ >= last_)
        return false;
    movePage(last_, false);
    return true;
}

void PageView::goPage(int32_t page)
{
    // Unlike movePage, there is no leavingPage and no check for an unchanged page: pageChanged is
    // always emitted.
    current_ = std::clamp(page, 0, last_);
    updateRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(current_);
}

// ---- Zoom ---------------------------------------------------------------------------------

void PageView::setZoom(double percent)
{
    twoPages_ = false;
    // Zero or a negative percent falls back to 100.
    zoom_ = percent > 0 ? percent : 100;
    updateRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    // Focus moves to the page area so its keys work right after the zoom is chosen.
    setFocus();
}

void PageView::setTwoPages()
{
    twoPages_ = true;
    updateRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    setFocus();
}

QSizeF PageView::fullArea() const
{
    // The viewport size as if no scroll bars were shown.
    const QSize size = maximumViewportSize();
    return QSizeF(size.width() * tpp_, size.height() * tpp_);
}

double PageView::pageWidthZoom() const
{
    const QSizeF area = fullArea();
    const double z = ZoomRules::pageWidth(area.width(), pageSize_.width());
    // A page taller than the area needs the vertical scroll bar, which takes its width.
    if (pageSize_.height() * z / 100 + ZoomRules::kMargin <= area.height())
        return z;
    // Scroll bar width in pixels, turned into twips.
    const double bar = verticalScrollBar()->sizeHint().width() * tpp_;
    return ZoomRules::pageWidth(area.width() - bar, pageSize_.width());
}

double PageView::wholePageZoom() const
{
    const QSizeF area = fullArea();
    return ZoomRules::wholePage(area.width(), area.height(), pageSize_.width(), pageSize_.height());
}

// ---- Geometry -----------------------------------------------------------------------------

QSizeF PageView::contentSize() const
{
    const double z = zoom() / 100;
    const double w = pageSize_.width() * z;
    const double h = pageSize_.height() * z;
    // Two pages only when a next page exists; on the last page the two-page view shows it alone.
    if (twoPages_ && current_ < last_)
        return QSizeF(2 * w + kGap, h);
    return QSizeF(w, h);
}

void PageView::updateRanges()
{
    // Guards against the nested call that a scroll bar change triggers through the resize.
    if (updatingRanges_)
        return;
    updatingRanges_ = true;
    // A scroll bar that appears or goes resizes the viewport afterwards, which comes back here.
    const QSizeF content = contentSize();
    const double areaWidth = viewport()->width() * tpp_;
    const double areaHeight = viewport()->height() * tpp_;
    // Clamped to the range 0 to 2e9 so it fits an int. E.g. content 16838 twips high in an area of
    // 9000 twips gives 7838 plus the margin.
    const auto range = [](double over) { return std::max(0, int(std::nearbyint(std::min(over, 2e9)))); };
    verticalScrollBar()->setRange(0, range(content.height() - areaHeight + ZoomRules::kMargin));
    horizontalScrollBar()->setRange(0, range(content.width() - areaWidth + ZoomRules::kMargin));
    // The thumb is as long as the part of the page that shows.
    verticalScrollBar()->setPageStep(std::max(kLargeChange, int(areaHeight)));
    horizontalScrollBar()->setPageStep(std::max(kLargeChange, int(areaWidth)));
    updatingRanges_ = false;
}

QRectF PageView::pageRect(int index) const
{
    // Only index 0 and 1 are valid, and 1 only when two pages are shown.
    if (index < 0 || index > 1 || (index == 1 && (!twoPages_ || current_ >= last_)))
        return QRectF();
    const QSizeF content = contentSize();
    const double z = zoom() / 100;
    const double areaWidth = viewport()->width() * tpp_;
    const int hMax = horizontalScrollBar()->maximum();
    const int vMax = verticalScrollBar()->maximum();
    // Without horizontal scrolling the content is centred, but never nearer the edge than kGap.
    // E.g. an area of 15000 twips and a page of 11906 gives a left of 1547.
    double left = hMax == 0 ? std::max(kGap, (areaWidth - content.width()) / 2) : kGap - horizontalScrollBar()->value();
    const double top = vMax == 0 ? kGap : kGap - verticalScrollBar()->value();
    const double w = pageSize_.width() * z;
    if (index == 1)
        left += w + kGap;
    // Twips divided by tpp_ give logical pixels.
    return QRectF(left / tpp_, top / tpp_, w / tpp_, pageSize_.height() * z / tpp_);
}

double PageView::pictureTwipsPerPixel() const
{
    const double dpr = viewport()->devicePixelRatioF();
    // E.g. tpp_ 15, zoom 100 and ratio 2 give 7.5 twips per device pixel, so the picture has twice
    // the pixels of its logical size.
    return tpp_ * 100 / zoom() / (dpr > 0 ? dpr : 1);
}

bool PageView::drawsInParts() const
{
    return tooLargeAt(zoom());
}

bool PageView::tooLargeAt(double zoom) const
{
    const double dpr = viewport()->devicePixelRatioF();
    const double tpp = tpp_ * 100 / zoom / (dpr > 0 ? dpr : 1);
    const QSize whole = PageImageSurface::pictureSize(pageSize_.width(), pageSize_.height(), tpp, tpp);
    // The pixel count is taken in 64 bits so large sizes do not overflow int.
    return qint64(whole.width()) * whole.height() > kWholePictureLimit;
}

void PageView::dropPicturesOf(int32_t page)
{
    pictures_.dropPage(page);
    // Part pictures of the page go too, not only the cached whole pictures.
    std::erase_if(parts_, [page](const PartPicture& p) { return p.page == page; });
}

QImage PageView::picture(int32_t page)
{
    if (drawsInParts())
        return QImage();
    return pictureAt(page, zoom());
}

QImage PageView::pictureAt(int32_t page, double zoom)
{
    const double dpr = viewport()->devicePixelRatioF();
    // The same formula as pictureTwipsPerPixel(), so cache keys match exactly.
    const double tpp = tpp_ * 100 / zoom / (dpr > 0 ? dpr : 1);
    QImage picture = pictures_.find(page, tpp);
    if (picture.isNull() && draw_) {
        // An empty part asks for the whole picture.
        picture = draw_(page, tpp, QRect());
        if (!picture.isNull()) {
            // With the ratio set, drawImage at a logical point copies pixels 1:1.
            picture.setDevicePixelRatio(dpr);
            pictures_.insert(page, tpp, picture);
        }
    }
    return picture;
}

const PageView::PartPicture& PageView::partPicture(int32_t page, const QRect& needed)
{
    const double tpp = pictureTwipsPerPixel();
    // Reuses a part of the same page and scale that covers all the needed pixels.
    for (const PartPicture& p : parts_)
        if (p.page == page && p.twipsPerPixel == tpp && p.part.contains(needed))
            return p;
    // Half an area more on each side, so that scrolling a little draws nothing new.
    const QSize whole = PageImageSurface::pictureSize(pageSize_.width(), pageSize_.height(), tpp, tpp);
    // E.g. 800x600 needed at (1000,2000) becomes 1600x1200 at (600,1700), clipped to the whole
    // picture.
    const QRect wanted = needed.adjusted(-needed.width() / 2, -needed.height() / 2, needed.width() / 2,
                                         needed.height() / 2)
                         & QRect(QPoint(0, 0), whole);
    // Stored even when null, so a part that fails is not drawn again while it covers what shows.
    PartPicture drawn{page, tpp, wanted, draw_ ? draw_(page, tpp, wanted) : QImage()};
    drawn.picture.setDevicePixelRatio(viewport()->devicePixelRatioF());
    // At most four parts are kept, and the oldest goes first. The returned reference holds only
    // until the next call.
    if (parts_.size() >= 4)
        parts_.erase(parts_.begin());
    parts_.push_back(std::move(drawn));
    return parts_.back();
}

bool PageView::overPage(const QPointF& position) const
{
    return pageRect(0).contains(position) || pageRect(1).contains(position);
}

// ---- Painting -----------------------------------------------------------------------------

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kAreaColor);
    const qreal dpr = viewport()->devicePixelRatioF();
    for (int index = 0; index < 2; ++index) {
        const QRectF shown = pageRect(index);
        if (shown.isEmpty())
            continue;
        const QPointF at(onDevicePixel(shown.left(), dpr), onDevicePixel(shown.top(), dpr));
        const QRectF area(at, shown.size());
        // Two pixels of slack take in the edge line drawn outside the page.
        if (!area.intersects(QRectF(event->rect()).adjusted(-2, -2, 2, 2)))
            continue;
        // A thin dark edge sets the sheet off the grey.
        painter.setPen(QPen(QColor(60, 60, 60), 0));
        painter.setBrush(Qt::NoBrush);
        // The edge sits one device pixel outside the top and left of the picture.
        painter.drawRect(area.adjusted(-1 / dpr, -1 / dpr, 0, 0));
        if (!drawsInParts()) {
            const QImage page = picture(current_ + index);
            if (page.isNull())
                painter.fillRect(area, Qt::white);  // a page that cannot be drawn stays blank
            else
                painter.drawImage(at, page);
            continue;
        }
        // Only the part that shows, in the pixels of the whole picture.
        const QRectF visible = area.intersected(QRectF(viewport()->rect()));
        if (visible.isEmpty())
            continue;
        // The visible area in device pixels of the whole page picture, rounded outward.
        const QRect needed = QRectF((visible.topLeft() - at) * dpr, visible.size() * dpr).toAlignedRect();
        const PartPicture& part = partPicture(current_ + index, needed);
        // A part is placed at its own offset inside the page.
        const QPointF partAt = at + QPointF(part.part.topLeft()) / dpr;
        if (part.picture.isNull())
            painter.fillRect(QRectF(partAt, QSizeF(part.part.size()) / dpr), Qt::white);
        else
            painter.drawImage(partAt, part.picture);
    }
    schedulePrefetch();
}

void PageView::schedulePrefetch()
{
    // Not in the two-page view or when drawing in parts. The pending flag keeps at most one timer
    // waiting.
    if (!prefetch_ || prefetchPending_ || twoPages_ || drawsInParts())
        return;
    prefetchPending_ = true;
    // A zero timer runs once the event loop has handled what is waiting, so drawing ahead follows
    // the paint.
    QTimer::singleShot(0, this, &PageView::prefetchOne);
}

void PageView::prefetchOne()
{
    prefetchPending_ = false;
    if (twoPages_ || drawsInParts())
        return;
    const double dpr = viewport()->devicePixelRatioF();
    const auto kept = [&](int32_t page, double zoom) {
        // The same scale formula as pictureAt(), so the check matches the cache.
        return !pictures_.find(page, tpp_ * 100 / zoom / (dpr > 0 ? dpr : 1)).isNull();
    };
    // One picture per round, so that the user's next action waits for one at most.
    const double in = ZoomRules::zoomIn(zoom_);
    const double out = ZoomRules::zoomOut(zoom_);
    // The order is the next page first, then one zoom step in, then one out; a step equal to zoom_
    // means there is none. Only single-page zooms of zoom_ are drawn ahead.
    if (current_ < last_ && !kept(current_ + 1, zoom_))
        pictureAt(current_ + 1, zoom_);
    else if (in != zoom_ && !tooLargeAt(in) && !kept(current_, in))
        pictureAt(current_, in);
    else if (out != zoom_ && !tooLargeAt(out) && !kept(current_, out))
        pictureAt(current_, out);
    else
        return;
    // Something was drawn, so another round may have more to do; with nothing left, the chain
    // stops.
    prefetchPending_ = true;
    QTimer::singleShot(0, this, &PageView::prefetchOne);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes the area, and with it the scroll ranges.
    updateRanges();
    viewport()->update();
}

void PageView::scrollContentsBy(int, int)
{
    // pageRect() reads the scroll values at paint time, so a repaint is all that is needed.
    viewport()->update();
    setFocus();  // the keys of the page area work after a scroll
}

// ---- Keys and mouse -----------------------------------------------------------------------

void PageView::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const auto nudge = [](QScrollBar* bar, int by) {
        bar->setValue(std::clamp(bar->value() + by, bar->minimum(), bar->maximum()));
    };
    switch (event->key()) {
    case Qt::Key_PageUp:
        // The first PageUp goes to the top of the page, the next one to the bottom of the previous
        // page.
        if (v->value() != 0)
            v->setValue(0);
        else
            showPreviousPage(true);
        break;
    case Qt::Key_PageDown:
        // At the bottom, PageDown moves to the top of the next page; otherwise it goes to the
        // bottom.
        if (v->value() == v->maximum())
            showNextPage();
        else
            v->setValue(v->maximum());
        break;
    case Qt::Key_Up:
        if (v->value() != 0)
            nudge(v, -kSmallChange);
        else
            showPreviousPage(true);
        break;
    case Qt::Key_Down:
        if (v->value() == v->maximum())
            showNextPage();
        else
            nudge(v, kSmallChange);
        break;
    case Qt::Key_Left:
        nudge(h, -kSmallChange);
        break;
    case Qt::Key_Right:
        nudge(h, kSmallChange);
        break;
    case Qt::Key_Home:
        h->setValue(0);
        break;
    case Qt::Key_End:
        h->setValue(h->maximum());
        break;
    default:
        // Other keys are left to the base class, which decides whether to accept them.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    // Accepted in every case and never passed to the base class, so the wheel scrolls only over a
    // page, and only with mouse zoom on.
    event->accept();
    if (!mouseZoom_ || !overPage(event->position()))
        return;
    // One wheel message is one step of 400 twips, whatever its size; a fine wheel's small
    // messages add up to a notch (120) first.
    const QPoint angle = event->angleDelta();
    wheelRemainder_ += angle.y() != 0 ? angle.y() : angle.x();
    if (std::abs(wheelRemainder_) < 120)
        return;
    const int away = wheelRemainder_ > 0 ? 1 : -1;  // turned away from the user: up
    wheelRemainder_ = 0;
    // With Ctrl held the wheel scrolls across; turning away from the user moves up or left by
    // kLargeChange.
    QScrollBar* bar = event->modifiers() & Qt::ControlModifier ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(std::clamp(bar->value() - away * kLargeChange, bar->minimum(), bar->maximum()));
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // Away from a page, or with mouse zoom off, clicks go to the base class.
    if (!mouseZoom_ || !overPage(event->position())) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton)
        emit zoomInClicked();
    else if (event->button() == Qt::RightButton)
        emit zoomOutClicked();
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseZoom_ && overPage(event->position())) {
        const qreal dpr = viewport()->devicePixelRatioF();
        // The cursor is built again only when the pixel ratio changes, e.g. after the window moves
        // to another screen.
        if (!magnifier_ || magnifierRatio_ != dpr) {
            magnifier_ = DrawnIcon::magnifierCursor(dpr);
            magnifierRatio_ = dpr;
        }
        viewport()->setCursor(*magnifier_);
    } else {
        viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PageView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();  // the right button zooms out; no menu
}

} // namespace quireline
