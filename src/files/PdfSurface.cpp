#include "files/PdfSurface.h"

#include <QPageLayout>
#include <QPageSize>

namespace quireline {

namespace {
constexpr int kTwipsPerInch = 1440;

QPageLayout layoutFor(QSizeF twips)
{
    const QPageSize size(QSizeF(twips.width() / kTwipsPerInch, twips.height() / kTwipsPerInch), QPageSize::Inch,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF());
}
} // namespace

PdfSurface::PdfSurface(QIODevice& out) : PainterSurface(1, 1, 0, 0), writer_(&out)
{
    writer_.setResolution(kTwipsPerInch);
    writer_.setCreator(QStringLiteral("Quireline"));
    setPenTwipsPerPixel(15);  // lines as wide as on a screen page unless the caller says otherwise
}

PdfSurface::~PdfSurface()
{
    finish();
}

void PdfSurface::startPage(QSizeF size)
{
    writer_.setPageLayout(layoutFor(size));
    setPageSize(size.width(), size.height());
    if (!started_) {
        started_ = true;
        begin(writer_);
    } else {
        writer_.newPage();
    }
}

void PdfSurface::finish()
{
    end();
}

} // namespace quireline
