#pragma once
#include <QPixmap>

namespace quireline {

/// The pictures of a portrait and a landscape sheet beside the orientation options: a sheet
/// with a turned-down corner, a large letter and lines of text, drawn at any pixel ratio.
class SheetPicture {
public:
    /// A picture `side` device-independent pixels square.
    static QPixmap draw(bool landscape, int side, qreal pixelRatio);
};

} // namespace quireline
