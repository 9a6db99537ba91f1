/*
 * Turns a data text into a framed module pattern: BarEncode resets its per-call state, sends the
 * data to one symbology method, and then either discards the result when that method called fail
 * or wraps it in five light modules on each side. fail passes each failure to the error handler
 * and logs it only when the handler leaves cancel false. ElementsToModules turns runs of narrow
 * and wide elements into modules.
 */
#include "barcodes/BarcodeEncoder.h"

#include <QLoggingCategory>

namespace quireline {

// Silent unless a developer enables "quireline.barcodes.info" in the logging rules.
Q_LOGGING_CATEGORY(lcBarCodes, "quireline.barcodes", QtWarningMsg)

namespace {
const QString kQuietZone = QStringLiteral("00000");
constexpr int kQuietModules = 5;
} // namespace

QString BarcodeEncoder::BarEncode(const QString& DataToEncode, BarCodeType TypeOfBarCode, bool IncludeCheckDigit)
{
    sDataToEncode_ = DataToEncode;
    barCodeType_ = TypeOfBarCode;
    blnAddCheckDigit_ = IncludeCheckDigit;
    failed_ = false;
    // Cleared first so that symbologies which never set the digits leave them empty.
    sEncodedDigits_.clear();

    if (TypeOfBarCode == prEAN13) {
        // The most common symbology is made with its quiet zones in one piece.
        QString framed = EAN13(DataToEncode, kQuietModules);
        // A failure discards whatever EAN13 built, even a partial pattern.
        sBarCodeData_ = failed_ ? QString() : std::move(framed);
        return sBarCodeData_;
    }
    QString pattern;
    switch (TypeOfBarCode) {
    case prCodaBar: pattern = CodaBar(DataToEncode); break;
    case prCode39: pattern = Code39(DataToEncode, IncludeCheckDigit); break;
    case prEAN8: pattern = EAN8(DataToEncode); break;
    case prEAN13: pattern = EAN13(DataToEncode); break;
    case prITF: pattern = ITF(DataToEncode, IncludeCheckDigit); break;
    case prPostNet: pattern = PostNet(DataToEncode); break;
    case prUPCA: pattern = UPCA(DataToEncode); break;
    case prUPCE: pattern = UPCE(DataToEncode); break;
    }
    if (failed_) {
        sBarCodeData_ = QString();
        // A symbology may have filled in the digits before it failed.
        sEncodedDigits_.clear();
    } else {
        sBarCodeData_.clear();
        sBarCodeData_.reserve(pattern.size() + 2 * kQuietModules);
        sBarCodeData_ += kQuietZone;
        sBarCodeData_ += pattern;
        sBarCodeData_ += kQuietZone;
    }
    return sBarCodeData_;
}

QString BarcodeEncoder::KeepDigits(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        // Only ASCII digits: other scripts' digits have no symbol character.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QString BarcodeEncoder::ElementsToModules(const QString& elements)
{
    QString modules;
    modules.reserve(elements.size() * 2);
    bool bar = true;
    // Elements alternate bar and space, starting with a bar; for example "01" gives "1" and then
    // "00", so "100".
    for (QChar e : elements) {
        const QChar m = bar ? u'1' : u'0';
        modules.append(m);
        if (e == u'1')
            modules.append(m);
        bar = !bar;
    }
    return modules;
}

void BarcodeEncoder::fail(const char* method, const QString& description)
{
    failed_ = true;
    const QString source = QStringLiteral("class_BarCode.") + QLatin1String(method);
    bool cancel = false;
    if (onError_)
        onError_(kEncodeFailure, source, description, cancel);
    // A handler that set cancel has already dealt with the failure.
    if (!cancel)
        qCInfo(lcBarCodes).noquote() << source << kEncodeFailure << description;
}

} // namespace quireline
