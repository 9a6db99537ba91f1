#pragma once
#include <quireline/Enums.h>

#include <QString>
#include <cstdint>
#include <functional>

namespace quireline {

/// Turns a data text into the module pattern of one linear symbology: a text of "1" (dark
/// module) and "0" (light module), left to right. For PostNet the characters are bar heights
/// instead ("1" full, "0" half). The encoder knows nothing of pages; AddBarCode draws the pattern.
///
/// Typical use: `BarcodeEncoder encoder; QString modules = encoder.BarEncode(data, prEAN13, true);`
/// A pattern without any "1" means there is nothing to draw.
///
/// Each symbology lives in its own source file with its symbol tables: Code39.cpp, CodaBar.cpp,
/// EanUpc.cpp (EAN-8, EAN-13, UPC-A, UPC-E), TwoOfFive.cpp (ITF) and PostNet.cpp.
class BarcodeEncoder {
public:
    /// Failure number of every encoder failure (object-error base + 600).
    static constexpr int32_t kEncodeFailure = -2147220904; // &H80040258

    /// Error notification: called once per failure with the number (kEncodeFailure), the source
    /// ("class_BarCode." and the symbology method), the description and a cancel flag that starts
    /// false. A handler that sets cancel to true has dealt with the failure and keeps the encoder
    /// from logging it (category "quireline.barcodes", info level, off unless enabled). The
    /// encoder never throws; nobody has to listen.
    using ErrorHandler =
        std::function<void(int32_t number, const QString& source, const QString& description, bool& cancel)>;

    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    /// The pattern of DataToEncode in the symbology TypeOfBarCode, framed by five light modules
    /// on each side, and stored as BarCodeData. A failing symbology gives "" (after notifying);
    /// a type outside prCodaBar..prUPCE gives only the ten quiet-zone modules.
    QString BarEncode(const QString& DataToEncode, BarCodeType TypeOfBarCode, bool IncludeCheckDigit);

    /// The last pattern BarEncode returned.
    const QString& BarCodeData() const { return sBarCodeData_; }

    /// Every digit the EAN-8, EAN-13, UPC-A or UPC-E symbol of the last BarEncode carries, the
    /// computed check digit last (UPC-E: number system, six digits, check digit), as a reader of
    /// the symbol finds them; empty for the other symbologies and after a failure.
    const QString& EncodedDigits() const { return sEncodedDigits_; }

    // Symbology methods: the pattern without quiet zones, or "" after a failure notification.
    QString CodaBar(const QString& data);
    QString Code39(const QString& data, bool IncludeCheckDigit);
    QString EAN8(const QString& data);
    QString EAN13(const QString& data);
    QString ITF(const QString& data, bool IncludeCheckDigit);
    QString PostNet(const QString& data);
    QString UPCA(const QString& data);
    QString UPCE(const QString& data);

    /// The decimal digits 0-9 of text, in order; everything else is dropped.
    static QString KeepDigits(const QString& text);
    /// Interleaves two Interleaved 2 of 5 digit codes (five narrow/wide elements each): element i
    /// of the first as a bar, then element i of the second as a space, for i = 1 to 5.
    static QString InterleavePairs(const QString& barCode, const QString& spaceCode);

    /// Modules of a run of narrow/wide elements ("0" narrow, "1" wide) that alternate bar, space,
    /// bar, ... starting with a bar: narrow bar "1", wide bar "11", narrow space "0", wide space "00".
    static QString ElementsToModules(const QString& elements);

private:
    /// EAN-13 with `quietModules` light modules on each side, made in one piece.
    QString EAN13(const QString& data, int quietModules);
    /// Notifies a failure of the symbology method `method` and marks the encoding as failed.
    void fail(const char* method, const QString& description);

    ErrorHandler onError_;
    QString sDataToEncode_;
    BarCodeType barCodeType_ = prCodaBar;
    bool blnAddCheckDigit_ = true;
    QString sBarCodeData_;
    QString sEncodedDigits_;
    bool failed_ = false;
};

} // namespace quireline
