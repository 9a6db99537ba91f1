#include "files/PngPageEncoder.h"

#include <QIODevice>

#include <cmath>
#include <cstring>
#include <libdeflate.h>
#include <new>

namespace quireline {

namespace {
// libdeflate's level 2: on a 300-dpi page of text the fastest level (a fifth faster than
// level 1, 2 per cent larger); level 6 saves 7 per cent more for twice the time.
constexpr int kLevel = 2;
// IDAT chunks of at most this size: a chunk's length must stay below 2^31.
constexpr size_t kChunkData = size_t(1) << 24;
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;  // colour pages and pictures: smaller than none
constexpr uint8_t kColourGrey = 0;
constexpr uint8_t kColourRgb = 2;

void appendBigEndian(QByteArray& out, uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char type[4], const uint8_t* data, size_t size)
{
    appendBigEndian(out, uint32_t(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size > 0)
        out.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto* covered = reinterpret_cast<const uint8_t*>(out.constData() + start);
    appendBigEndian(out, libdeflate_crc32(0, covered, size + 4));
}

} // namespace

PngPageEncoder::PngPageEncoder() = default;

PngPageEncoder::~PngPageEncoder()
{
    if (compressor_)
        libdeflate_free_compressor(compressor_);
}

bool PngPageEncoder::handles(const QImage& picture)
{
    return !picture.isNull() && !picture.hasAlphaChannel();
}

bool PngPageEncoder::filterRows(const QImage& picture)
{
    const size_t width = size_t(picture.width());
    const size_t height = size_t(picture.height());
    // Taken as grey, unfiltered (black text on white compresses best as it is), in one pass
    // without branches per pixel; the first row with colour turns the picture to RGB.
    const size_t greyStride = 1 + width;
    filtered_.resize(greyStride * height);
    bool grey = true;
    for (size_t y = 0; y < height && grey; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(int(y)));
        uint8_t* out = filtered_.data() + y * greyStride;
        out[0] = kFilterNone;
        uint32_t colour = 0;
        for (size_t x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            colour |= ((pixel >> 16) ^ (pixel >> 8)) & 0xff;
            colour |= ((pixel >> 8) ^ pixel) & 0xff;
            out[1 + x] = uint8_t(pixel);
        }
        grey = colour == 0;
    }
    if (grey)
        return true;
    const size_t stride = 1 + width * 3;
    filtered_.resize(stride * height);
    std::vector<uint8_t> previous(width * 3, 0), current(width * 3);
    for (size_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(int(y)));
        for (size_t x = 0; x < width; ++x) {
            current[3 * x] = uint8_t(qRed(row[x]));
            current[3 * x + 1] = uint8_t(qGreen(row[x]));
            current[3 * x + 2] = uint8_t(qBlue(row[x]));
        }
        uint8_t* out = filtered_.data() + y * stride;
        out[0] = kFilterUp;
        for (size_t i = 0; i < current.size(); ++i)
            out[1 + i] = uint8_t(current[i] - previous[i]);
        previous.swap(current);
    }
    return false;
}

void PngPageEncoder::compress()
{
    if (!compressor_) {
        compressor_ = libdeflate_alloc_compressor(kLevel);
        if (!compressor_)
            throw std::bad_alloc();
    }
    packed_.resize(libdeflate_zlib_compress_bound(compressor_, filtered_.size()));
    packedSize_ = libdeflate_zlib_compress(compressor_, filtered_.data(), filtered_.size(), packed_.data(), packed_.size());
    if (packedSize_ == 0)  // cannot happen with the bound's room; a file of no data is worse
        throw std::bad_alloc();
}

QByteArray PngPageEncoder::encode(const QImage& source)
{
    const QImage picture = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    const bool grey = filterRows(picture);
    compress();

    QByteArray out;
    out.reserve(qsizetype(packedSize_ + 128));
    out.append("\x89PNG\r\n\x1a\n", 8);
    uint8_t header[13];
    const uint32_t size[2] = {uint32_t(picture.width()), uint32_t(picture.height())};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            header[4 * i + b] = uint8_t(size[i] >> (24 - 8 * b));
    header[8] = 8;  // bits per sample
    header[9] = grey ? kColourGrey : kColourRgb;
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
    appendChunk(out, "IHDR", header, sizeof header);
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0) {  // the resolution it was drawn at
        uint8_t physical[9];
        const uint32_t dots[2] = {uint32_t(picture.dotsPerMeterX()), uint32_t(picture.dotsPerMeterY())};
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 4; ++b)
                physical[4 * i + b] = uint8_t(dots[i] >> (24 - 8 * b));
        physical[8] = 1;  // per metre
        appendChunk(out, "pHYs", physical, sizeof physical);
    }
    for (size_t at = 0; at < packedSize_; at += kChunkData)
        appendChunk(out, "IDAT", packed_.data() + at, std::min(kChunkData, packedSize_ - at));
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngPageEncoder::write(const QImage& picture, QIODevice& device, QString* error)
{
    const QByteArray file = encode(picture);
    if (device.write(file) == file.size())
        return true;
    if (error)
        *error = device.errorString();
    return false;
}

} // namespace quireline
