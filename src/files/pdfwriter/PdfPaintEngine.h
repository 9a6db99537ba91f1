#pragma once
#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

class QGlyphRun;
class QRawFont;

namespace quireline {

class PdfFontSet;
class PlainLineGlyphs;
class PdfObjectWriter;

/// Turns what a QPainter draws into the content stream of a PDF page: paths, rectangles and
/// lines as PDF paths, pictures as image objects, text as glyphs of embedded subset fonts
/// (searchable and selectable). Colours, line settings and the clip are written only when
/// they change, and runs of text share one text object, so text pages stay small.
class PdfPaintEngine : public QPaintEngine {
public:
    PdfPaintEngine(PdfObjectWriter& objects, PdfFontSet& fonts);
    ~PdfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;

    /// Draws a line of text with its baseline starting at `origin`, in the painter's font, pen
    /// and matrix, laying it out once instead of twice (QPainter's own layout and this
    /// engine's). False, with nothing drawn, for text the painter must draw itself: clipped,
    /// or with lines through or under it.
    bool drawPlainText(const QPainter& painter, QPointF origin, const QString& text);
    /// Whether plain lines take their glyphs straight from the face's tables (the default) or,
    /// like every other line, from Qt's layout. Both give the same page.
    void setPlainLinesFromFaceTables(bool on) { plainLinesFromTables_ = on; }

    /// Starts the content of a page `height` twips high (the origin at its top-left corner,
    /// one unit a twip).
    void startPage(double height);
    /// The page's content stream so far, closed; the engine starts no new page by itself.
    QByteArray finishPage();
    /// "/Im1 7 0 R..." for the /XObject dictionary of the page resources.
    QByteArray imageEntries() const { return imageEntries_; }

private:
    bool clippedAway() const;
    void applyClip();
    void beginText();
    void endText();
    void setFillColor(const QColor& color);
    void setStrokeColor(const QColor& color);
    /// Colour, width, caps, joins and dashes of the pen; false when the pen draws nothing.
    bool applyPen();
    void appendPath(const QPainterPath& path);
    void paintPath(const QPainterPath& path, bool fill, bool stroke);
    /// Opens "q ... cm" when the painter's matrix is more than a move; true when it did.
    bool beginTransformed();
    int32_t imageObject(const QImage& image);
    void drawGlyphOutlines(const QGlyphRun& run, QPointF offset);
    /// Lays `text` out as Qt does and shows it. A `width` wider than that layout (the item of a
    /// justified line) is filled by widening the spaces.
    void drawText(QPointF origin, const QString& text, const QFont& font, bool rightToLeft, double width = -1);
    /// A line whose characters are each one glyph of the font's face (PlainLineGlyphs), shown
    /// without Qt's layout; false, with nothing drawn, when the line needs that layout.
    bool drawPlainLine(QPointF origin, const QString& text, const QFont& font);
    /// The glyphs of one run of one face at `positions` + `offset`; `shows` holds what each
    /// glyph stands for.
    void showRun(const QRawFont& face, const quint32* glyphs, const QPointF* positions, qsizetype count,
                 const std::vector<QStringView>& shows, QPointF offset, const QFont& font);

    PdfObjectWriter& objects_;
    PdfFontSet& fonts_;
    QPaintDevice* device_ = nullptr;
    QByteArray content_;

    // What the painter asks for.
    QPen pen_;
    QBrush brush_;
    QTransform matrix_;
    QPainterPath clip_;
    bool clipEnabled_ = false;
    int clipVersion_ = 0;

    // What the content stream says now (a page starts with PDF's own settings).
    struct WrittenState {
        QRgb fill = 0;
        QRgb stroke = 0;
        double lineWidth = 1;
        int cap = 0;
        int join = 0;
        QByteArray dash;
        int32_t font = -1;
        double fontSize = -1;
        int renderMode = 0;
    };
    WrittenState written_;
    WrittenState beforeClip_;
    bool textOpen_ = false;
    bool clipOpen_ = false;
    int writtenClip_ = -1;
    bool lineMatrixValid_ = false;
    QTransform lineMatrix_;

    bool plainLinesFromTables_ = true;
    std::vector<std::unique_ptr<PlainLineGlyphs>> plainFaces_;  // one per font, the last used last
    std::vector<quint32> plainGlyphs_;
    std::vector<QPointF> plainPositions_;
    std::vector<double> plainX_;
    std::vector<QStringView> plainShows_;

    QHash<qint64, int32_t> images_;
    QByteArray imageEntries_;

    // The last font text was laid out in, and the same font for the device: a font made for a
    // device anew finds its glyph engines anew, which costs more than laying out a short item.
    QFont layoutFontAsked_;
    QFont layoutFont_;
    bool layoutFontValid_ = false;
};

} // namespace quireline
