// Preview members that draw barcodes.
#include <quireline/Preview.h>

#include "barcodes/BarcodeRecorder.h"
#include "preview/Preview_p.h"

namespace quireline {

// Not held back while the preview window is shown, unlike the other drawing members.
bool Preview::AddBarCode(const QString& Data, int32_t TypeOfBarCode, int32_t X, int32_t Y, int32_t Width,
                         int32_t Height)
{
    return BarcodeRecorder::AddBarCode(d->engine(), Data, TypeOfBarCode, X, Y, Width, Height);
}

} // namespace quireline
