// Preview members for pages and page furniture.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "preview/VariantArgument.h"

namespace quireline {

void Preview::NewPage(int32_t PaperBin)
{
    if (d->visibleOrMinimized())
        return;
    // The bin is stored before the engine starts the page, so the private state keeps the bin of
    // the last page requested; nothing changes while the window shows the document.
    d->paperBin = PaperBin;
    d->engine().NewPage(PaperBin);
}

void Preview::AddPageNumber(int32_t AlignVert, int32_t AlignHoriz, bool ShowMaxPages)
{
    d->engine().PrintPageNumber(AlignVert, AlignHoriz, ShowMaxPages);
}

void Preview::AddPageNumberPos(int32_t X, int32_t Y, bool ShowMaxPages)
{
    d->engine().PrintPageNumberPos(X, Y, ShowMaxPages);
}

void Preview::Watermark(const QString& Text, const QVariant& Color)
{
    if (d->visibleOrMinimized())
        return;
    // A colour argument that does not convert gives a light grey of 229 in each channel.
    d->engine().Watermark(Text, VariantArgument::toColor(Color).value_or(rgb(229, 229, 229)));
}

} // namespace quireline
