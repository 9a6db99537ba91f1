#pragma once
#include "window/PagePictureCache.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QSizeF>
#include <functional>
#include <optional>
#include <vector>

namespace quireline {

/// The page area of the preview window: the current page (or it and the next one side by
/// side) on grey, at a zoom, with its scroll bars, keys, mouse wheel and magnifier pointer.
///
/// Places and scroll values are twips of the screen (a page at 100 % is as many twips wide on
/// screen as on paper). Every picture is drawn from the records at the zoom shown and the
/// screen's pixel ratio, so each zoom is sharp; pictures already drawn are kept for page flips
/// and returns to an earlier zoom.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// Draws page `page` (from 0) at `twipsPerPixel` twips per device pixel: the whole picture,
    /// or only the pixels `part` of it; null when it cannot.
    using DrawPage = std::function<QImage(int32_t page, double twipsPerPixel, const QRect& part)>;
    /// Pages whose picture would pass this many pixels are drawn in parts, as they show.
    static constexpr qint64 kWholePictureLimit = qint64(32) << 20;

    static constexpr int kSmallChange = 100;   ///< twips moved by an arrow key
    static constexpr int kLargeChange = 400;   ///< twips moved by a wheel notch
    static constexpr double kGap = 50;         ///< twips around and between the pages

    explicit PageView(QWidget* parent = nullptr);

    /// The pages to show: how to draw them, their size in twips and the last page index.
    void setPages(DrawPage draw, QSizeF pageSize, int32_t lastPage);
    /// Twips per logical pixel of the screen (15 at 96 dpi).
    void setScreenTwipsPerPixel(double twipsPerPixel);
    double screenTwipsPerPixel() const { return tpp_; }

    int32_t currentPage() const { return current_; }
    int32_t lastPage() const { return last_; }
    QSizeF pageSize() const { return pageSize_; }
    /// The zoom of the pages shown, in percent (in the two-page view, the zoom that fits them).
    double zoom() const;
    bool twoPages() const { return twoPages_; }

    // Page operations; each does nothing (and returns false) when the page would not change.
    bool showFirstPage();
    bool showPreviousPage(bool atBottom = false);
    bool showNextPage();
    bool showLastPage();
    /// Shows a page from its top-left corner (also the page shown now); keeps the search hit.
    void goPage(int32_t page);

    /// The single-page view at a zoom (percent), from the top-left corner.
    void setZoom(double percent);
    /// The two-page view: the current page and the next one, whole, side by side.
    void setTwoPages();
    /// The zoom at which the page fills the width of the page area.
    double pageWidthZoom() const;
    /// The zoom at which the whole page fits the page area.
    double wholePageZoom() const;

    /// Magnifier pointer, zoom by click and wheel scrolling over the pages.
    void setMouseZoom(bool allowed) { mouseZoom_ = allowed; }
    bool mouseZoom() const { return mouseZoom_; }

    /// Where the first (0) or second (1) page shown lies in the viewport, in logical pixels;
    /// empty when that page is not shown.
    QRectF pageRect(int index) const;
    /// The picture the view paints for page `page` at the zoom and pixel ratio shown now; null
    /// when the page is drawn in parts.
    QImage picture(int32_t page);
    /// Whether the pages are too large at this zoom to be drawn whole: only what shows (and a
    /// margin around it) is drawn then, at the same scale.
    bool drawsInParts() const;
    /// A page looks different now (a search hit on it came or went).
    void dropPicturesOf(int32_t page);
    PagePictureCache& pictures() { return pictures_; }
    /// Draws ahead of time, while the view is idle, what is likely to be asked next: the page
    /// after the current one, and the current page one zoom step in and out.
    void setPrefetch(bool on) { prefetch_ = on; }

signals:
    /// A page operation is about to leave the current page.
    void leavingPage();
    void pageChanged(int32_t page);
    void zoomInClicked();
    void zoomOutClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The size of what is shown (one page, or two pages and the gap), in twips.
    QSizeF contentSize() const;
    /// The size of the page area without scroll bars, in twips.
    QSizeF fullArea() const;
    double pictureTwipsPerPixel() const;
    /// Whether a page's whole picture at this zoom would pass kWholePictureLimit.
    bool tooLargeAt(double zoom) const;
    void updateRanges();
    void movePage(int32_t page, bool atBottom);
    bool overPage(const QPointF& position) const;
    void schedulePrefetch();
    /// Draws one picture ahead; schedules the next while there is more to draw.
    void prefetchOne();
    /// A page's picture at a zoom, drawn now unless it is kept already.
    QImage pictureAt(int32_t page, double zoom);
    /// A picture of at least the pixels `needed` of a page's picture at the scale shown.
    struct PartPicture {
        int32_t page = 0;
        double twipsPerPixel = 0;
        QRect part;
        QImage picture;
    };
    const PartPicture& partPicture(int32_t page, const QRect& needed);

    DrawPage draw_;
    QSizeF pageSize_{11906, 16838};
    int32_t current_ = 0;
    int32_t last_ = 0;
    double tpp_ = 15;
    double zoom_ = 100;
    bool twoPages_ = false;
    bool mouseZoom_ = true;
    bool prefetch_ = true;
    bool prefetchPending_ = false;
    bool updatingRanges_ = false;
    int wheelRemainder_ = 0;
    PagePictureCache pictures_;
    std::vector<PartPicture> parts_;  // newest last
    std::optional<QCursor> magnifier_;
    qreal magnifierRatio_ = 0;
};

} // namespace quireline
