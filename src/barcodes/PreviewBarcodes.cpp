// Preview members that draw barcodes.
#include <quireline/Preview.h>

#include "recording/Preview_p.h"

namespace quireline {

// Not held back while the preview window is shown, unlike the other drawing members.
void Preview::AddBarCode(const QString& Data, int32_t TypeOfBarCode, int32_t X, int32_t Y, int32_t Width,
                         int32_t Height)
{
    d->engine().AddBarCode(Data, TypeOfBarCode, X, Y, Width, Height);
}

} // namespace quireline
