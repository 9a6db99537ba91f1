#include "files/pdfwriter/PdfPaintEngine.h"

#include "files/pdfwriter/PdfFontSet.h"
#include "files/pdfwriter/PdfObjectWriter.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace quireline {

namespace {
constexpr QPaintEngine::PaintEngineFeatures kFeatures =
    QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
    QPaintEngine::Antialiasing | QPaintEngine::AlphaBlend;

// Text drawn further than this from where a reader would put it by the font's widths alone is
// moved into place (in twips: a fiftieth of a point).
constexpr double kDriftTwips = 1.0;

void number(QByteArray& out, double value)
{
    PdfObjectWriter::appendNumber(out, value);
    out += ' ';
}

void point(QByteArray& out, QPointF p)
{
    number(out, p.x());
    number(out, p.y());
}

void matrix(QByteArray& out, const QTransform& m)
{
    // Turning parts need more decimals than positions: they multiply coordinates of thousands.
    for (double v : {m.m11(), m.m12(), m.m21(), m.m22()}) {
        PdfObjectWriter::appendNumber(out, v, 6);
        out += ' ';
    }
    number(out, m.dx());
    number(out, m.dy());
}

void color(QByteArray& out, QRgb rgb)
{
    const int r = qRed(rgb);
    const int g = qGreen(rgb);
    const int b = qBlue(rgb);
    if (r == g && g == b) {
        number(out, r / 255.0);
    } else {
        number(out, r / 255.0);
        number(out, g / 255.0);
        number(out, b / 255.0);
    }
}

bool isGray(QRgb rgb)
{
    return qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb);
}

// A string of one-byte codes shown with adjustments between them (a TJ array), or plainly.
class ShownText {
public:
    void add(uint8_t code) { codes_ += char(code); }
    void move(double thousandths)
    {
        if (codes_.isEmpty())
            return;
        pieces_ += codes_;
        codes_.clear();
        moves_.push_back(thousandths);
    }
    bool isEmpty() const { return codes_.isEmpty() && pieces_.isEmpty(); }
    void writeTo(QByteArray& out)
    {
        if (isEmpty())
            return;
        if (pieces_.isEmpty()) {
            PdfObjectWriter::appendLiteral(out, codes_);
            out += "Tj\n";
        } else {
            out += '[';
            for (qsizetype i = 0; i < pieces_.size(); ++i) {
                PdfObjectWriter::appendLiteral(out, pieces_[i]);
                PdfObjectWriter::appendNumber(out, moves_[size_t(i)]);
            }
            PdfObjectWriter::appendLiteral(out, codes_);
            out += "]TJ\n";
        }
        codes_.clear();
        pieces_.clear();
        moves_.clear();
    }

private:
    QByteArray codes_;
    QList<QByteArray> pieces_;
    std::vector<double> moves_;
};
} // namespace

PdfPaintEngine::PdfPaintEngine(PdfObjectWriter& objects, PdfFontSet& fonts)
    : QPaintEngine(kFeatures), objects_(objects), fonts_(fonts)
{
}

bool PdfPaintEngine::begin(QPaintDevice* device)
{
    device_ = device;
    setActive(true);
    return true;
}

bool PdfPaintEngine::end()
{
    endText();
    setActive(false);
    return true;
}

void PdfPaintEngine::startPage(double height)
{
    content_.clear();
    content_.reserve(64 * 1024);
    // Twips from the top-left corner: a PDF unit is a point (20 twips) counted from the bottom.
    content_ += "0.05 0 0 -0.05 0 ";
    number(content_, height / 20);
    content_ += "cm\n";
    textOpen_ = clipOpen_ = lineMatrixValid_ = false;
    writtenClip_ = -1;
    written_ = WrittenState();
}

QByteArray PdfPaintEngine::finishPage()
{
    endText();
    if (clipOpen_)
        content_ += "Q\n";
    clipOpen_ = false;
    return std::exchange(content_, QByteArray());
}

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

bool PdfPaintEngine::clippedAway() const
{
    return clipEnabled_ && clip_.isEmpty();
}

void PdfPaintEngine::applyClip()
{
    const bool wanted = clipEnabled_ && !clip_.isEmpty();
    if (clipOpen_ && (!wanted || writtenClip_ != clipVersion_)) {
        endText();
        content_ += "Q\n";
        clipOpen_ = false;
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

void PdfPaintEngine::setFillColor(const QColor& c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    if (rgb == (written_.fill & 0xFFFFFF))
        return;
    written_.fill = rgb;
    color(content_, rgb);
    content_ += isGray(rgb) ? "g\n" : "rg\n";
}

void PdfPaintEngine::setStrokeColor(const QColor& c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    if (rgb == (written_.stroke & 0xFFFFFF))
        return;
    written_.stroke = rgb;
    color(content_, rgb);
    content_ += isGray(rgb) ? "G\n" : "RG\n";
}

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
        number(content_, width);
        content_ += "w\n";
    }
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
    QByteArray dash;
    if (pen_.style() != Qt::SolidLine) {
        // Qt gives dashes in pen widths; a hairline's are in device units.
        const double unit = width > 0 ? width : 1.0;
        dash = "[";
        for (qreal d : pen_.dashPattern())
            number(dash, d * unit);
        dash += "] ";
        number(dash, pen_.dashOffset() * unit);
        dash += "d\n";
    }
    if (dash != written_.dash) {
        content_ += dash.isEmpty() ? QByteArray("[] 0 d\n") : dash;
        written_.dash = dash;
    }
    return true;
}

void PdfPaintEngine::appendPath(const QPainterPath& path)
{
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            point(content_, e);
            content_ += "m\n";
            break;
        case QPainterPath::LineToElement: {
            const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
            if (last && QPointF(e) == start) {
                content_ += "h\n";  // closed: the corner is joined, not capped
            } else {
                point(content_, e);
                content_ += "l\n";
            }
            break;
        }
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                point(content_, e);
                point(content_, path.elementAt(i + 1));
                point(content_, path.elementAt(i + 2));
                content_ += "c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

bool PdfPaintEngine::beginTransformed()
{
    if (matrix_.type() <= QTransform::TxTranslate && matrix_.isIdentity())
        return false;
    content_ += "q ";
    matrix(content_, matrix_);
    content_ += "cm\n";
    return true;
}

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
        point(content_, rects[i].topLeft());
        number(content_, rects[i].width());
        number(content_, rects[i].height());
        content_ += "re\n";
    }
    content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    if (transformed)
        content_ += "Q\n";
}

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
        point(content_, lines[i].p1());
        content_ += "m ";
        point(content_, lines[i].p2());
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
    const QRect part = source.toAlignedRect().intersected(image.rect());
    if (part.isEmpty())
        return;
    const QImage picture = part == image.rect() ? image : image.copy(part);
    const int32_t object = imageObject(picture);
    applyClip();
    endText();
    content_ += "q ";
    if (!matrix_.isIdentity())
        matrix(content_, matrix_), content_ += "cm ";
    // The image's unit square, turned upright on a page whose Y grows downwards.
    number(content_, target.width());
    content_ += "0 0 ";
    number(content_, -target.height());
    point(content_, QPointF(target.left(), target.top() + target.height()));
    content_ += "cm /Im" + QByteArray::number(object) + " Do Q\n";
}

void PdfPaintEngine::drawGlyphOutlines(const QGlyphRun& run, QPointF offset)
{
    // A face that cannot be embedded (no TrueType outlines) is drawn as shapes.
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QPainterPath outlines;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + offset));
    const QBrush saved = brush_;
    const QPen savedPen = pen_;
    brush_ = QBrush(pen_.color());
    pen_ = QPen(Qt::NoPen);
    paintPath(outlines, true, false);
    brush_ = saved;
    pen_ = savedPen;
}

void PdfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    // QTextItem shows only its text and font, so the item is laid out again: the same shaping
    // and fallback fonts give the same glyphs at the same places.
    drawText(origin, item.text(), item.font(), bool(item.renderFlags() & QTextItem::RightToLeft));
}

bool PdfPaintEngine::drawPlainText(const QPainter& painter, QPointF origin, const QString& text)
{
    const QFont& font = painter.font();
    // A clip the painter has set or has not yet taken back from this engine is the painter's
    // to apply: such text goes the painter's way.
    if (painter.hasClipping() || clipEnabled_ || font.underline() || font.strikeOut() || font.overline())
        return false;
    // The painter's matrix and pen as they stand; afterwards the engine holds again what the
    // painter last sent it, which is what the painter compares its next state with.
    const QTransform sentMatrix = std::exchange(matrix_, painter.combinedTransform());
    const QPen sentPen = std::exchange(pen_, painter.pen());
    drawText(origin, text, font, painter.layoutDirection() == Qt::RightToLeft);
    matrix_ = sentMatrix;
    pen_ = sentPen;
    return true;
}

namespace {
bool hasRightToLeft(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x0590)
            continue;
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO || d == QChar::DirRLI)
            return true;
    }
    return false;
}

// What each glyph of a run shows: the characters the face's own character map gives it. A
// glyph with none (made from several characters, or changed by shaping) is left empty.
bool glyphTexts(const QString& text, const QRawFont& face, const QList<quint32>& glyphs,
                std::vector<QStringView>& shows)
{
    shows.assign(size_t(glyphs.size()), QStringView());
    std::vector<quint32> mapped(size_t(text.size()) + 1);
    int count = int(mapped.size());
    if (!face.glyphIndexesForChars(text.constData(), int(text.size()), mapped.data(), &count))
        return false;
    std::vector<QStringView> characters;
    characters.reserve(size_t(count));
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters.push_back(QStringView(text).mid(i, length));
        i += length;
    }
    count = std::min<int>(count, int(characters.size()));
    // Most text: glyph for character, in order.
    if (glyphs.size() == count &&
        std::equal(glyphs.begin(), glyphs.end(), mapped.begin())) {
        std::copy(characters.begin(), characters.begin() + count, shows.begin());
        return true;
    }
    QHash<quint32, QStringView> byGlyph;
    for (int i = 0; i < count; ++i)
        if (mapped[size_t(i)])
            byGlyph.insert(mapped[size_t(i)], characters[size_t(i)]);
    bool all = true;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const auto found = byGlyph.constFind(glyphs[i]);
        if (found == byGlyph.constEnd())
            all = false;
        else
            shows[size_t(i)] = *found;
    }
    return all;
}
} // namespace

void PdfPaintEngine::drawText(QPointF origin, const QString& text, const QFont& font, bool rightToLeft)
{
    if (text.isEmpty() || clippedAway() || pen_.style() == Qt::NoPen)
        return;
    QTextLayout layout(text, font, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    const QPointF offset = origin - QPointF(0, line.ascent());
    const QList<QGlyphRun> runs = layout.glyphRuns();

    applyClip();
    beginText();
    setFillColor(pen_.color());

    // A glyph that stands for no single character of the text (a ligature, a conjunct) makes the
    // item carry its text as a whole, so that it is found and copied as it was written. Readers
    // put right-to-left glyphs back into reading order themselves: those keep the characters
    // their glyphs show, joined letter forms included.
    const bool rightToLeftText = rightToLeft || hasRightToLeft(text);
    bool wholeText = false;
    std::vector<std::vector<QStringView>> shows(size_t(runs.size()));
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QRawFont face = runs[r].rawFont();
        if (!fonts_.canEmbed(face))
            continue;
        std::vector<QStringView>& glyphShows = shows[size_t(r)];
        const QList<quint32> glyphs = runs[r].glyphIndexes();
        if (glyphTexts(text, face, glyphs, glyphShows))
            continue;
        wholeText = !rightToLeftText;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            if (glyphShows[size_t(i)].isEmpty())
                glyphShows[size_t(i)] = fonts_.characterOf(face, glyphs[i]);
    }
    if (wholeText)
        content_ += "/Span<</ActualText" + PdfObjectWriter::textString(text) + ">>BDC\n";

    QList<QGlyphRun> outlined;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QGlyphRun& run = runs[r];
        const QRawFont face = run.rawFont();
        if (!fonts_.canEmbed(face))
            outlined << run;
        else
            showRun(run, shows[size_t(r)], offset, font);
    }
    if (wholeText)
        content_ += "EMC\n";
    for (const QGlyphRun& run : outlined)
        drawGlyphOutlines(run, offset);
}

void PdfPaintEngine::showRun(const QGlyphRun& run, const std::vector<QStringView>& shows, QPointF offset,
                             const QFont& font)
{
    const QRawFont face = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const double size = face.pixelSize();
    // A style the face lacks is made up as the screen makes it: slanted, or outlined thicker.
    QTransform slant;
    if (font.italic() && face.style() == QFont::StyleNormal)
        slant = QTransform(1, 0, 0.2, 1, 0, 0);
    const bool emboldened = font.weight() >= QFont::DemiBold && face.weight() < QFont::DemiBold;
    if (emboldened) {
        setStrokeColor(pen_.color());
        if (written_.lineWidth != size / 30) {
            written_.lineWidth = size / 30;
            number(content_, written_.lineWidth);
            content_ += "w\n";
        }
    }
    const int mode = emboldened ? 2 : 0;
    if (mode != written_.renderMode) {
        written_.renderMode = mode;
        content_ += QByteArray::number(mode) + " Tr\n";
    }

    ShownText shown;
    double penX = 0;  // where a reader's pen stands, by the widths of the glyphs shown
    double lineY = 0;
    const auto startAt = [&](QPointF at) {
        shown.writeTo(content_);
        const QTransform tm = slant * QTransform(1, 0, 0, -1, 0, 0) * QTransform::fromTranslate(at.x(), at.y()) * matrix_;
        const bool upright = tm.m11() == 1 && tm.m12() == 0 && tm.m21() == 0 && tm.m22() == -1;
        if (upright && lineMatrixValid_ && lineMatrix_.m11() == 1 && lineMatrix_.m12() == 0 &&
            lineMatrix_.m21() == 0 && lineMatrix_.m22() == -1) {
            // A move from the start of the last line: runs of lines compress to almost nothing.
            number(content_, tm.dx() - lineMatrix_.dx());
            number(content_, lineMatrix_.dy() - tm.dy());
            content_ += "Td\n";
        } else {
            matrix(content_, tm);
            content_ += "Tm\n";
        }
        lineMatrix_ = tm;
        lineMatrixValid_ = true;
        penX = at.x();
        lineY = at.y();
    };
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const PdfFontSet::GlyphCode code = fonts_.code(face, glyphs[i], shows[size_t(i)], objects_);
        if (code.font != written_.font || size != written_.fontSize) {
            shown.writeTo(content_);
            written_.font = code.font;
            written_.fontSize = size;
            content_ += "/F" + QByteArray::number(code.font) + ' ';
            number(content_, size);
            content_ += "Tf\n";
        }
        const QPointF at = positions[i] + offset;
        if (i == 0 || std::abs(at.y() - lineY) > 0.01) {
            startAt(at);
        } else if (std::abs(at.x() - penX) > kDriftTwips) {
            if (shown.isEmpty()) {
                startAt(at);
            } else {
                shown.move((penX - at.x()) * 1000 / size);
                penX = at.x();
            }
        }
        shown.add(code.code);
        penX += code.advance * size / 1000;
    }
    shown.writeTo(content_);
}

} // namespace quireline
