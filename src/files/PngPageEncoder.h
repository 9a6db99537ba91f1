#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;
struct libdeflate_compressor;

namespace quireline {

/// Compresses page pictures into PNG files, chosen for speed over the last few per cent of size:
/// one fast deflate pass over the whole picture. A picture whose pixels are all grey (a page of
/// black text) is written as 8-bit greyscale, a third of the data of RGB, rows unfiltered; any
/// colour keeps RGB, rows filtered against the row above.
/// Decoded, the file has the picture's pixels exactly.
///
/// One encoder per thread: it keeps its buffers and compressor from page to page.
class PngPageEncoder {
public:
    PngPageEncoder();
    ~PngPageEncoder();
    PngPageEncoder(const PngPageEncoder&) = delete;
    PngPageEncoder& operator=(const PngPageEncoder&) = delete;

    /// Whether `picture` can be written here: an opaque picture (no alpha channel), not null.
    static bool handles(const QImage& picture);

    /// The PNG file of `picture` (see handles()). Throws std::bad_alloc when memory runs out.
    QByteArray encode(const QImage& picture);
    /// Writes the PNG file of `picture` to `device`; false with the device's reason in *error
    /// when it cannot be written.
    bool write(const QImage& picture, QIODevice& device, QString* error);

private:
    /// Fills filtered_ with the rows, each behind its filter byte; true when written as grey.
    bool filterRows(const QImage& picture);
    void compress();

    libdeflate_compressor* compressor_ = nullptr;
    std::vector<uint8_t> filtered_;
    std::vector<uint8_t> packed_;
    size_t packedSize_ = 0;
};

} // namespace quireline
