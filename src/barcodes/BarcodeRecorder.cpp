#include "barcodes/BarcodeRecorder.h"

#include "barcodes/BarCodeBoxes.h"
#include "barcodes/BarcodeEncoder.h"
#include "common/UserMessages.h"
#include "recording/DocumentEngine.h"
#include "fonts/TextMetrics.h"

#include <cmath>

namespace quireline {

namespace {
const QString kCaptionFont = QStringLiteral("Courier New");
constexpr float kCaptionSize = 10;
constexpr float kFilledBox = 2;
constexpr int32_t kInvalidArgument = 5;  // Invalid procedure call or argument
const QString kBarcodeSource = QStringLiteral("Preview.AddBarCode");

void tellHost(int32_t number, const QString& source, const QString& description)
{
    UserMessages::notify(UserMessage{UserMessage::Kind::Error, source, description, number});
}
} // namespace

bool BarcodeRecorder::AddBarCode(DocumentEngine& engine, const QString& Data, int32_t TypeOfBarCode, int32_t X,
                                 int32_t Y, int32_t Width, int32_t Height)
{
    if (TypeOfBarCode < prCodaBar || TypeOfBarCode > prUPCE) {
        // No symbology: only quiet zones, nothing to draw.
        tellHost(kInvalidArgument, kBarcodeSource, QStringLiteral("Unknown barcode type %1").arg(TypeOfBarCode));
        return false;
    }
    const auto type = static_cast<BarCodeType>(TypeOfBarCode);
    BarcodeEncoder encoder;
    bool told = false;
    encoder.setErrorHandler([&](int32_t number, const QString& source, const QString& description, bool& cancel) {
        tellHost(number, source, description);
        told = true;
        cancel = true;  // dealt with: the encoder need not log it
    });
    const QString pattern = encoder.BarEncode(Data, type, true);
    if (!pattern.contains(u'1')) {
        // Invalid data: not even the text is recorded.
        if (!told)
            tellHost(BarcodeEncoder::kEncodeFailure, kBarcodeSource, QStringLiteral("Nothing to draw for \"%1\"").arg(Data));
        return false;
    }

    const std::vector<BarCodeBox> boxes = type == prPostNet ? BarCodeBoxes::postNet(pattern, X, Y, Width, Height)
                                                            : BarCodeBoxes::modules(pattern, X, Y, Width, Height);
    for (const BarCodeBox& box : boxes)
        engine.DrawLine(box.x1, box.y1, box.x2, box.y2, box.color, kFilledBox);

    // Centred under the symbol's room: for EAN and UPC the digits a reader finds in the symbol,
    // the check digit the data leaves out included; for the others the data as given.
    const QString text = encoder.EncodedDigits().isEmpty() ? Data : encoder.EncodedDigits();
    const FontSpec caption{kCaptionFont, kCaptionSize};
    const double w = TextMetrics::instance().width(caption, text);
    const int32_t textX = saturated(static_cast<int64_t>(std::nearbyint(X + Width / 2.0 - w / 2.0)));
    const int32_t textY = saturated(int64_t(Y) + Height);
    engine.document().CommitRecord([&](DrawingRecord& r) {
        r.sSystem.clear();
        r.sText = text;
        r.sFontName = kCaptionFont;
        r.dFontSize = kCaptionSize;
        r.bFontBold = false;
        r.bFontItalic = false;
        r.bFontUnderline = false;
        r.nTextRotation = 0;
        r.nForeColor = 0;
        r.nCurrentX = textX;
        r.nCurrentY = textY;
    });
    return true;
}

} // namespace quireline
