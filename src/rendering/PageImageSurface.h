#pragma once
#include "rendering/PainterSurface.h"

#include <QImage>
#include <QRect>

namespace quireline {

/// A page picture: a drawing surface on a white QImage of the whole page at a resolution.
class PageImageSurface : public PainterSurface {
public:
    /// A page of pageWidth x pageHeight twips, tppX x tppY twips per pixel (15 at 96 dpi).
    PageImageSurface(double pageWidth, double pageHeight, double tppX = 15, double tppY = 15);
    /// The same page drawn into `reuse` when that picture has the page's size (it is blanked
    /// first), so that page after page needs no fresh picture; otherwise into a new one.
    PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY, QImage reuse);
    /// Only the pixels `part` of that page's picture, each as it is in the whole picture (a
    /// large page at a high resolution is drawn piece by piece).
    PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY, const QRect& part);
    /// The size in pixels of the whole page's picture.
    static QSize pictureSize(double pageWidth, double pageHeight, double tppX, double tppY);
    ~PageImageSurface() override;

    /// False when the page was too large to hold in memory (nothing is drawn then).
    bool valid() const { return !image_.isNull(); }
    /// Blanks the page.
    void cls() override;
    /// The page as painted so far.
    QImage image() const override;
    /// The page, without a copy; the surface draws nothing more afterwards.
    QImage takeImage();

private:
    static QImage blankPicture(QSize size, double tppX, double tppY, QImage reuse = QImage());
    QImage image_;
};

} // namespace quireline
