#pragma once
#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace quireline {

/// The picture of one \pict group: its data, format and the size it is shown at.
///
/// PNG and JPEG data are decoded by their bytes whatever the tag says, device-independent
/// bitmaps by their tag, other data by any image reader that knows it; what none reads
/// (metafiles, device bitmaps) keeps its place as blank space of its size. Decoding never allocates more than a
/// fixed budget, whatever size the data claims.
class RtfPicture {
public:
    enum class Format { Unknown, Png, Jpeg, DeviceIndependentBitmap, Other };

    /// Pixels a decoded picture may have (about 64 MB of colour).
    static constexpr qint64 kMaxPixels = qint64(1) << 24;

    void setFormat(Format format) { format_ = format; }
    void setMetafile(bool metafile) { metafile_ = metafile; }
    void setWidth(int32_t value) { width_ = value; }          ///< \picw: pixels (metafiles: 0.01 mm)
    void setHeight(int32_t value) { height_ = value; }        ///< \pich
    void setGoalWidth(int32_t twips) { goalWidth_ = twips; }  ///< \picwgoal
    void setGoalHeight(int32_t twips) { goalHeight_ = twips; }
    void setScaleX(int32_t percent) { scaleX_ = percent; }    ///< \picscalex
    void setScaleY(int32_t percent) { scaleY_ = percent; }

    /// Hexadecimal text of the data; anything else in it (line ends, spaces) is passed over.
    void addHex(QByteArrayView text);
    /// The data of \binN.
    void addBinary(QByteArrayView data);

    /// The decoded picture, or a transparent stand-in when it cannot be decoded; `tooLarge`
    /// says whether that was because it holds more than kMaxPixels.
    QImage image(bool* tooLarge = nullptr) const;
    /// The size it is shown at, in twips: the goal size (or else the decoded pixels at 96 dots
    /// per inch, or else \picw and \pich) times the scale, each side between 1 twip and 22 inches.
    QSizeF displaySize(const QImage& decoded) const;

private:
    QImage decode(bool* tooLarge) const;

    Format format_ = Format::Unknown;
    bool metafile_ = false;
    QByteArray data_;
    int pendingNibble_ = -1;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t goalWidth_ = 0;
    int32_t goalHeight_ = 0;
    int32_t scaleX_ = 100;
    int32_t scaleY_ = 100;
};

} // namespace quireline
