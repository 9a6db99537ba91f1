#include "files/rtfreader/RtfPicture.h"

#include "files/rtfreader/RtfTokenizer.h"
#include "model/ScreenPixels.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>

namespace quireline {

namespace {

constexpr double kMaxSide = 31680;  // 22 inches

// Data that is a metafile: no decoder here reads it, and guessing at it could only make noise.
bool looksLikeMetafile(const QByteArray& bytes)
{
    const bool emf = bytes.size() >= 44 && bytes.mid(40, 4) == QByteArrayView(" EMF");
    const bool placeable = bytes.startsWith(QByteArrayView("\xD7\xCD\xC6\x9A", 4));
    const bool windows = bytes.size() >= 4 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 &&
                         bytes[3] == 0;
    return emf || placeable || windows;
}

// Reads the picture unless it holds more than kMaxPixels (then `tooLarge` is set).
QImage read(const QByteArray& bytes, const char* format, bool* tooLarge = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(int(RtfPicture::kMaxPixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > RtfPicture::kMaxPixels) {
        if (tooLarge)
            *tooLarge = true;
        return QImage();
    }
    return reader.read();
}

// A device-independent bitmap as RTF holds it has no file header; a BMP file is the header
// and the bitmap.
QImage readDeviceIndependentBitmap(const QByteArray& dib, bool* tooLarge)
{
    if (dib.size() < 40)
        return QImage();
    const auto u32 = [&dib](int at) { return qFromLittleEndian<quint32>(dib.constData() + at); };
    const auto u16 = [&dib](int at) { return qFromLittleEndian<quint16>(dib.constData() + at); };
    const quint32 headerSize = u32(0);
    if (headerSize < 40 || headerSize > quint32(dib.size()))
        return QImage();
    const quint16 bitCount = u16(14);
    quint32 colors = u32(32);
    if (colors == 0 && bitCount <= 8)
        colors = 1u << bitCount;
    quint32 masks = (u32(16) == 3 && headerSize == 40) ? 12 : 0;  // BI_BITFIELDS after a short header
    const quint64 offset = 14 + quint64(headerSize) + masks + quint64(std::min<quint32>(colors, 256)) * 4;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(std::min<quint64>(offset, UINT32_MAX)), file.data() + 10);
    return read(file + dib, "BMP", tooLarge);
}

double side(double twips)
{
    return std::clamp(twips, 1.0, kMaxSide);
}

} // namespace

void RtfPicture::addHex(QByteArrayView text)
{
    data_.reserve(data_.size() + text.size() / 2);
    for (char c : text) {
        const int v = RtfTokenizer::hexValue(c);
        if (v < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = v;
        } else {
            data_.append(char(pendingNibble_ * 16 + v));
            pendingNibble_ = -1;
        }
    }
}

void RtfPicture::addBinary(QByteArrayView data)
{
    data_.append(data);
}

QImage RtfPicture::decode(bool* tooLarge) const
{
    // The bytes say what they are, whatever the picture's tag says: data tagged PNG or JPEG
    // without their signature is neither, and is left to the readers that know it (a PNG
    // reader given other data only complains).
    if (data_.startsWith(QByteArrayView("\x89PNG", 4)))
        return read(data_, "PNG", tooLarge);
    if (data_.startsWith(QByteArrayView("\xFF\xD8", 2)))
        return read(data_, "JPEG", tooLarge);
    if (format_ == Format::DeviceIndependentBitmap)
        return readDeviceIndependentBitmap(data_, tooLarge);
    if (data_.isEmpty() || looksLikeMetafile(data_))
        return QImage();
    return read(data_, nullptr, tooLarge);  // any other format the image readers know
}

QImage RtfPicture::image(bool* tooLarge) const
{
    if (tooLarge)
        *tooLarge = false;
    QImage decoded = decode(tooLarge);
    if (decoded.isNull()) {
        decoded = QImage(1, 1, QImage::Format_ARGB32);
        decoded.fill(Qt::transparent);
    }
    return decoded;
}

QSizeF RtfPicture::displaySize(const QImage& decoded) const
{
    const bool standIn = decoded.width() == 1 && decoded.height() == 1 && decoded.hasAlphaChannel();
    // The picture's own size: a decoded picture's pixels (\picw/\pich may say otherwise, and
    // are wrong then); for data not decoded \picw/\pich, pixels or hundredths of a millimetre
    // for metafiles.
    const double perUnit = metafile_ ? 1440.0 / 2540.0 : kTwipsPerPixel;
    double w = !standIn ? decoded.width() * kTwipsPerPixel : width_ > 0 ? width_ * perUnit : 0;
    double h = !standIn ? decoded.height() * kTwipsPerPixel : height_ > 0 ? height_ * perUnit : 0;
    if (goalWidth_ > 0)
        w = goalWidth_;
    if (goalHeight_ > 0)
        h = goalHeight_;
    const double sx = std::clamp(scaleX_ > 0 ? scaleX_ : 100, 1, 10000) / 100.0;
    const double sy = std::clamp(scaleY_ > 0 ? scaleY_ : 100, 1, 10000) / 100.0;
    return QSizeF(side(w * sx), side(h * sy));
}

} // namespace quireline
