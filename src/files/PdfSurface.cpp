#include "files/PdfSurface.h"

namespace quireline {

PdfSurface::PdfSurface(QIODevice& out) : PainterSurface(1, 1, 0, 0), device_(out)
{
    setPenTwipsPerPixel(15);  // lines as wide as on a screen page unless the caller says otherwise
}

PdfSurface::~PdfSurface()
{
    finish();
}

void PdfSurface::startPage(QSizeF size)
{
    device_.newPage(size);
    setPageSize(size.width(), size.height());
    if (!started_) {
        started_ = true;
        begin(device_);
    }
}

void PdfSurface::drawTextLine(QPainter& painter, QPointF baseline, const QString& text)
{
    if (!device_.drawPlainText(painter, baseline, text))
        painter.drawText(baseline, text);
}

bool PdfSurface::finish()
{
    end();
    return device_.finish();
}

} // namespace quireline
