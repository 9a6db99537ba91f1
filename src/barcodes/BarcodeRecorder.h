#pragma once
#include <QString>
#include <cstdint>

namespace quireline {

class DocumentEngine;

/// Records a barcode as ordinary records: one filled box per bar and the data text under them.
class BarcodeRecorder {
public:
    /// A barcode (a BarCodeType) of Data in the room X, Y, Width, Height. Invalid data or an
    /// unknown type records nothing and gives false; the encoder's failure (its number, source
    /// and description) goes to the host through the message channel.
    static bool AddBarCode(DocumentEngine& engine, const QString& Data, int32_t TypeOfBarCode, int32_t X, int32_t Y,
                           int32_t Width, int32_t Height);
};

} // namespace quireline
