#include "rendering/PageImageSurface.h"

#include <cmath>

namespace quireline {

QImage PageImageSurface::blankPage(double pageWidth, double pageHeight, double tppX, double tppY)
{
    const int w = std::max(1, static_cast<int>(std::ceil(pageWidth / (tppX > 0 ? tppX : 15))));
    const int h = std::max(1, static_cast<int>(std::ceil(pageHeight / (tppY > 0 ? tppY : 15))));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(1440.0 / tppX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(1440.0 / tppY / 0.0254)));
    return image;
}

PageImageSurface::PageImageSurface(double pageWidth, double pageHeight, double tppX, double tppY)
    : PainterSurface(tppX, tppY, pageWidth, pageHeight), image_(blankPage(pageWidth, pageHeight, tppX, tppY))
{
    if (!image_.isNull())
        begin(image_);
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
    end();
    return std::move(image_);
}

} // namespace quireline
