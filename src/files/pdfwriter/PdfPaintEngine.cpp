/*
 * Turns what a QPainter draws into one PDF content stream per page, held in content_ between
 * startPage() and finishPage(). updateState() only records the painter's pen, brush, matrix and
 * clip, and nothing is written until a draw call. Each draw call first writes the clip if it
 * changed and closes any open text object. It then writes colours and line settings only where
 * they differ from written_, which mirrors the stream's graphics state. It wraps the painter's
 * matrix in "q … cm … Q" and emits the path and paint operator. Pictures become separate image
 * objects, written to the file at once and shared by cache key.
 */
#include "files/pdfwriter/PdfPaintEngine.h"

#include "files/pdfwriter/PdfObjectWriter.h"
#include "files/pdfwriter/PlainLineGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace quireline {

namespace {
// The painter hands transforms, paths, antialiasing and alpha to this engine instead of emulating
// them; the matrix reaches the stream as a cm operator.
constexpr QPaintEngine::PaintEngineFeatures kFeatures =
    QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
    QPaintEngine::Antialiasing | QPaintEngine::AlphaBlend;

// Writes one operand for a gray colour and three otherwise, so it must be paired with isGray()
// when choosing g/rg or G/RG; (128,128,128) gives a single operand and "g".
void appendColor(QByteArray& out, QRgb rgb)
{
    const int r = qRed(rgb);
    const int g = qGreen(rgb);
    const int b = qBlue(rgb);
    if (r == g && g == b) {
        PdfObjectWriter::appendOperand(out, r / 255.0);
    } else {
        PdfObjectWriter::appendOperand(out, r / 255.0);
        PdfObjectWriter::appendOperand(out, g / 255.0);
        PdfObjectWriter::appendOperand(out, b / 255.0);
    }
}

bool isGray(QRgb rgb)
{
    return qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb);
}

} // namespace

PdfPaintEngine::PdfPaintEngine(PdfObjectWriter& objects, PdfFontSet& fonts)
    : QPaintEngine(kFeatures), objects_(objects), fonts_(fonts)
{
}

// The cached layout font was made for the previous device, so it is rebuilt on the next text.
bool PdfPaintEngine::begin(QPaintDevice* device)
{
    device_ = device;
    layoutFontValid_ = false;
    setActive(true);
    return true;
}

bool PdfPaintEngine::end()
{
    endText();
    setActive(false);
    return true;
}

// Example: a page 15840 twips high gives "0.05 0 0 -0.05 0 792 cm", so twip (0,0) lands at point
// (0,792), the top-left corner, and (0,15840) at the bottom. The stream starts with PDF's
// defaults, so written_ is reset with it.
void PdfPaintEngine::startPage(double height)
{
    content_.clear();
    content_.reserve(64 * 1024);
    // Twips from the top-left corner: a PDF unit is a point (20 twips) counted from the bottom.
    content_ += "0.05 0 0 -0.05 0 ";
    PdfObjectWriter::appendOperand(content_, height / 20);
    content_ += "cm\n";
    textOpen_ = clipOpen_ = lineMatrixValid_ = false;
    writtenClip_ = -1;
    written_ = WrittenState();
}

// Closes an open clip's "q" so the stream's q/Q pairs balance; content_ is left empty for the next
// page.
QByteArray PdfPaintEngine::finishPage()
{
    endText();
    if (clipOpen_)
        content_ += "Q\n";
    clipOpen_ = false;
    return std::exchange(content_, QByteArray());
}

// Only records state; clipVersion_ is bumped on any clip change so that applyClip() sees the
// written clip is stale.
void PdfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        matrix_ = state.transform();
    if (dirty & DirtyPen)
        pen_ = state.pen();
    if (dirty & DirtyBrush)
        brush_ = state.brush();
    if (dirty & DirtyClipEnabled) {
        clipEnabled_ = state.isClipEnabled();
        ++clipVersion_;
    }
    if (dirty & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath path;
        if (dirty & DirtyClipPath) {
            path = state.clipPath();
        } else {
            path.addRegion(state.clipRegion());
        }
        // The clip is kept in page coordinates: the matrix of the moment it was set applies.
        path = matrix_.map(path);
        // Intersecting while no clip is enabled takes the new path alone.
        switch (state.clipOperation()) {
        case Qt::NoClip:
            clipEnabled_ = false;
            clip_ = QPainterPath();
            break;
        case Qt::ReplaceClip:
            clipEnabled_ = true;
            clip_ = path;
            break;
        case Qt::IntersectClip:
            clip_ = clipEnabled_ ? clip_.intersected(path) : path;
            clipEnabled_ = true;
            break;
        }
        ++clipVersion_;
    }
}

// An enabled but empty clip hides everything, so draw calls return before writing anything.
bool PdfPaintEngine::clippedAway() const
{
    return clipEnabled_ && clip_.isEmpty();
}

// A PDF clip can only shrink, and only Q takes it back. A changed or dropped clip therefore closes
// its "q" first, and a new clip opens a fresh one. The clip is written before any "cm", because
// clip_ is already in page coordinates.
void PdfPaintEngine::applyClip()
{
    const bool wanted = clipEnabled_ && !clip_.isEmpty();
    if (clipOpen_ && (!wanted || writtenClip_ != clipVersion_)) {
        endText();
        content_ += "Q\n";
        clipOpen_ = false;
        // Q also undoes colours and line settings written since the q, so the mirror goes back to
        // the snapshot taken when the clip opened.
        written_ = beforeClip_;  // Q brings back the settings of the moment the clip began
    }
    if (wanted && !clipOpen_) {
        endText();
        content_ += "q\n";
        beforeClip_ = written_;
        appendPath(clip_);
        content_ += clip_.fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
        clipOpen_ = true;
        writtenClip_ = clipVersion_;
    }
}

// BT resets the text line matrix, so the next glyph position must be set with Tm rather than a
// relative Td.
void PdfPaintEngine::beginText()
{
    if (textOpen_)
        return;
    content_ += "BT\n";
    textOpen_ = true;
    lineMatrixValid_ = false;
}

void PdfPaintEngine::endText()
{
    if (!textOpen_)
        return;
    content_ += "ET\n";
    textOpen_ = false;
}

// Alpha is masked off, so only the RGB part is compared. The mirror starts at black, PDF's
// default, so a first black fill writes nothing.
void PdfPaintEngine::setFillColor(const QColor& c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    if (rgb == (written_.fill & 0xFFFFFF))
        return;
    written_.fill = rgb;
    appendColor(content_, rgb);
    content_ += isGray(rgb) ? "g\n" : "rg\n";
}

void PdfPaintEngine::setStrokeColor(const QColor& c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    if (rgb == (written_.stroke & 0xFFFFFF))
        return;
    written_.stroke = rgb;
    appendColor(content_, rgb);
    content_ += isGray(rgb) ? "G\n" : "RG\n";
}

// The width is interpreted in the user space of the later cm. Example: a cosmetic pen of width 20
// under a matrix scaling both axes by 2 has determinant 4 and scale 2, so 10 is written and the
// stroke ends up 20 wide.
bool PdfPaintEngine::applyPen()
{
    if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush)
        return false;
    setStrokeColor(pen_.color());
    double width = pen_.widthF();
    if (pen_.isCosmetic() && width > 0) {
        // A cosmetic pen keeps its width in device units whatever the matrix scales.
        const double scale = std::sqrt(std::abs(matrix_.determinant()));
        if (scale > 0)
            width /= scale;
    }
    if (width != written_.lineWidth) {
        written_.lineWidth = width;
        PdfObjectWriter::appendOperand(content_, width);
        content_ += "w\n";
    }
    // PDF caps are 0 butt, 1 round, 2 projecting square. Joins are 0 miter, 1 round, 2 bevel; any
    // other Qt style falls to 0.
    const int cap = pen_.capStyle() == Qt::RoundCap ? 1 : pen_.capStyle() == Qt::SquareCap ? 2 : 0;
    if (cap != written_.cap) {
        written_.cap = cap;
        content_ += QByteArray::number(cap) + " J\n";
    }
    const int join = pen_.joinStyle() == Qt::RoundJoin ? 1 : pen_.joinStyle() == Qt::BevelJoin ? 2 : 0;
    if (join != written_.join) {
        written_.join = join;
        content_ += QByteArray::number(join) + " j\n";
    }
    // Example: width 10 with a dash pattern of 4 on, 2 off writes "[40 20] 0 d". A solid pen
    // leaves dash empty, and "[] 0 d" is written only when a dash was in force.
    QByteArray dash;
    if (pen_.style() != Qt::SolidLine) {
        // Qt gives dashes in pen widths; a hairline's are in device units.
        const double unit = width > 0 ? width : 1.0;
        dash = "[";
        for (qreal d : pen_.dashPattern())
            PdfObjectWriter::appendOperand(dash, d * unit);
        dash += "] ";
        PdfObjectWriter::appendOperand(dash, pen_.dashOffset() * unit);
        dash += "d\n";
    }
    if (dash != written_.dash) {
        content_ += dash.isEmpty() ? QByteArray("[] 0 d\n") : dash;
        written_.dash = dash;
    }
    return true;
}

// The start of each subpath is remembered so that a closing line back to it becomes "h". A cubic
// is one CurveToElement followed by two CurveToDataElements, consumed together; a curve with fewer
// than two elements after it is dropped.
void PdfPaintEngine::appendPath(const QPainterPath& path)
{
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            PdfObjectWriter::appendPoint(content_, e);
            content_ += "m\n";
            break;
        case QPainterPath::LineToElement: {
            const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
            if (last && QPointF(e) == start) {
                content_ += "h\n";  // closed: the corner is joined, not capped
            } else {
                PdfObjectWriter::appendPoint(content_, e);
                content_ += "l\n";
            }
            break;
        }
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                PdfObjectWriter::appendPoint(content_, e);
                PdfObjectWriter::appendPoint(content_, path.elementAt(i + 1));
                PdfObjectWriter::appendPoint(content_, path.elementAt(i + 2));
                content_ += "c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

// Writes the painter's matrix for any matrix that is not the identity, a pure move included; a
// true result obliges the caller to close with "Q".
bool PdfPaintEngine::beginTransformed()
{
    if (matrix_.type() <= QTransform::TxTranslate && matrix_.isIdentity())
        return false;
    content_ += "q ";
    PdfObjectWriter::appendMatrix(content_, matrix_);
    content_ += "cm\n";
    return true;
}

// The clip and colours are written before the "q … cm", so the closing Q does not undo them and
// written_ stays true afterwards.
void PdfPaintEngine::paintPath(const QPainterPath& path, bool fill, bool stroke)
{
    if (path.isEmpty() || clippedAway())
        return;
    fill = fill && brush_.style() != Qt::NoBrush;
    applyClip();
    endText();
    if (fill)
        setFillColor(brush_.color());
    stroke = stroke && applyPen();
    if (!fill && !stroke)
        return;
    const bool transformed = beginTransformed();
    appendPath(path);
    const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
    if (fill && stroke)
        content_ += evenOdd ? "B*\n" : "B\n";
    else if (fill)
        content_ += evenOdd ? "f*\n" : "f\n";
    else
        content_ += "S\n";
    if (transformed)
        content_ += "Q\n";
}

void PdfPaintEngine::drawPath(const QPainterPath& path)
{
    paintPath(path, true, true);
}

// A polyline is only stroked. Other modes close the subpath, and appendPath() turns the closing
// segment into "h".
void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (count < 2)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    if (mode != PolylineMode)
        path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    paintPath(path, mode != PolylineMode, true);
}

// All rectangles form one path painted by one operator. "re" takes the corner and size, and under
// the flipped page matrix a positive height runs downward.
void PdfPaintEngine::drawRects(const QRectF* rects, int count)
{
    if (clippedAway())
        return;
    const bool fill = brush_.style() != Qt::NoBrush;
    applyClip();
    endText();
    if (fill)
        setFillColor(brush_.color());
    const bool stroke = applyPen();
    if (!fill && !stroke)
        return;
    const bool transformed = beginTransformed();
    for (int i = 0; i < count; ++i) {
        PdfObjectWriter::appendPoint(content_, rects[i].topLeft());
        PdfObjectWriter::appendOperand(content_, rects[i].width());
        PdfObjectWriter::appendOperand(content_, rects[i].height());
        content_ += "re\n";
    }
    content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    if (transformed)
        content_ += "Q\n";
}

// Each line is its own "m … l" subpath, so no joins form between lines, and one "S" strokes them
// all.
void PdfPaintEngine::drawLines(const QLineF* lines, int count)
{
    if (clippedAway())
        return;
    applyClip();
    endText();
    if (!applyPen())
        return;
    const bool transformed = beginTransformed();
    for (int i = 0; i < count; ++i) {
        PdfObjectWriter::appendPoint(content_, lines[i].p1());
        content_ += "m ";
        PdfObjectWriter::appendPoint(content_, lines[i].p2());
        content_ += "l\n";
    }
    content_ += "S\n";
    if (transformed)
        content_ += "Q\n";
}

void PdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source);
}

// Images are cached by cacheKey, so an image drawn many times is written once. Rows are copied
// without scanline padding, as the image dictionary's width requires. Transparency goes into a
// separate gray image named by /SMask. The object number also names the resource: object 12 adds
// "/Im12 12 0 R".
int32_t PdfPaintEngine::imageObject(const QImage& picture)
{
    const qint64 key = picture.cacheKey();
    if (auto found = images_.constFind(key); found != images_.constEnd())
        return *found;
    const int w = picture.width();
    const int h = picture.height();
    const bool alpha = picture.hasAlphaChannel();
    const bool gray = picture.isGrayscale();
    const QImage pixels = picture.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QByteArray data;
    const int rowBytes = gray ? w : w * 3;
    data.reserve(qsizetype(rowBytes) * h);
    for (int y = 0; y < h; ++y)
        data.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    QByteArray dictionary = "/Type/XObject/Subtype/Image/Width " + QByteArray::number(w) + "/Height " +
                            QByteArray::number(h) + "/BitsPerComponent 8/ColorSpace/" +
                            (gray ? "DeviceGray" : "DeviceRGB");
    if (alpha) {
        const QImage mask = picture.convertToFormat(QImage::Format_Alpha8);
        QByteArray alphaData;
        alphaData.reserve(qsizetype(w) * h);
        for (int y = 0; y < h; ++y)
            alphaData.append(reinterpret_cast<const char*>(mask.constScanLine(y)), w);
        const int32_t maskObject = objects_.reserve();
        objects_.writeStream(maskObject,
                             "/Type/XObject/Subtype/Image/Width " + QByteArray::number(w) + "/Height " +
                                 QByteArray::number(h) + "/BitsPerComponent 8/ColorSpace/DeviceGray",
                             alphaData);
        dictionary += "/SMask " + QByteArray::number(maskObject) + " 0 R";
    }
    const int32_t object = objects_.reserve();
    objects_.writeStream(object, dictionary, data);
    images_.insert(key, object);
    imageEntries_ += "/Im" + QByteArray::number(object) + ' ' + QByteArray::number(object) + " 0 R";
    return object;
}

void PdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || target.isEmpty() || clippedAway())
        return;
    // The source is rounded out to whole pixels and kept inside the image. A cropped part is
    // copied anew on each call, so its cache key differs each time.
    const QRect part = source.toAlignedRect().intersected(image.rect());
    if (part.isEmpty())
        return;
    const QImage picture = part == image.rect() ? image : image.copy(part);
    const int32_t object = imageObject(picture);
    applyClip();
    endText();
    // The painter's matrix and the image placement stay between this q and its Q, leaving the
    // written state unchanged for later drawing.
    content_ += "q ";
    if (!matrix_.isIdentity())
        PdfObjectWriter::appendMatrix(content_, matrix_), content_ += "cm ";
    // The image's unit square, turned upright on a page whose Y grows downwards.
    PdfObjectWriter::appendOperand(content_, target.width());
    content_ += "0 0 ";
    PdfObjectWriter::appendOperand(content_, -target.height());
    // Example: target (100, 200) of size 300×400 gives "300 0 0 -400 100 600 cm", so the image's
    // top row (unit y 1) lands at y 200, the target's top.
    PdfObjectWriter::appendPoint(content_, QPointF(target.left(), target.top() + target.height()));
    content_ += "cm /Im" + QByteArray::number(object) + " Do Q\n";
}

} // namespace quireline
