/*
 * Paints a page into a white RGB32 image whose size comes from the page's twips and the twips per
 * pixel. An image may be reused when its size and format match, or only a pixel rectangle of the
 * full picture may be made. The constructors begin the painter on the image only when it could be
 * made. The destructor and takeImage end it before the image goes.
 */
#include "rendering/PageImageSurface.h"

#include <cmath>

namespace quireline {

QSize PageImageSurface::pictureSize(double pageWidth, double pageHeight, double tppX, double tppY)
{
    const auto pixels = [](double twips, double tpp) {
        // A twips-per-pixel of zero or less falls back to 15; a 12240-twip width at 15 gives
        // ceil(816) = 816 pixels.
        const double n = std::ceil(twips / (tpp > 0 ? tpp : 15));
        // !(n >= 1) also catches NaN, which then gives one pixel.
        return !(n >= 1) ? 1 : n < 1e9 ? static_cast<int>(n) : 1000000000;  // too large to hold: drawing fails
    };
    return QSize(pixels(pageWidth, tppX), pixels(pageHeight, tppY));
}

QImage PageImageSurface::blankPicture(QSize size, double tppX, double tppY, QImage reuse)
{
    size = size.expandedTo(QSize(1, 1));
    // A reused image keeps its buffer only when its size and format match; otherwise a new one is
    // made.
    QImage image = reuse.size() == size && reuse.format() == QImage::Format_RGB32
                       ? std::move(reuse)
                       : QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    // 1440 twips per inch over tpp gives pixels per inch, divided by 0.0254 metres per inch: tpp
    // 15 gives 96 dpi, about 3780 dots per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(1440.0 / tppX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(1440.0 / tppY / 0.0254)));
    return image;
}

PageImageSurface::PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY)
    : PainterSurface(tppX, tppY, pageWidth, pageHeight),
      image_(blankPicture(pictureSize(pageWidth, pageHeight, tppX, tppY), tppX, tppY))
{
    if (!image_.isNull())
        begin(image_);
}

PageImageSurface::PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY, QImage reuse)
    : PainterSurface(tppX, tppY, pageWidth, pageHeight),
      image_(blankPicture(pictureSize(pageWidth, pageHeight, tppX, tppY), tppX, tppY, std::move(reuse)))
{
    if (!image_.isNull())
        begin(image_);
}

PageImageSurface::PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY, const QRect& part)
    : PainterSurface(tppX, tppY, pageWidth, pageHeight), image_(blankPicture(part.size(), tppX, tppY))
{
    if (image_.isNull())
        return;
    begin(image_);
    // The part's first pixel is the whole picture's pixel part.topLeft().
    painter().translate(-part.left() * twipsPerPixelX(), -part.top() * twipsPerPixelY());
}

PageImageSurface::~PageImageSurface()
{
    end();  // before the image goes
}

void PageImageSurface::cls()
{
    image_.fill(Qt::white);
}

QImage PageImageSurface::image() const
{
    return image_.copy();  // a deep copy: the painter keeps writing into image_
}

QImage PageImageSurface::takeImage()
{
    // Painting ends first, so the returned image holds every stroke and no painter still targets
    // it.
    end();
    return std::move(image_);
}

} // namespace quireline
