#include "files/pdfwriter/PdfPaintEngine.h"

#include "files/pdfwriter/PdfFontSet.h"
#include "files/pdfwriter/PdfObjectWriter.h"
#include "files/pdfwriter/PdfShownText.h"
#include "files/pdfwriter/PlainLineGlyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

// Text: glyphs of embedded subset fonts, laid out as Qt lays them out.

Q_GUI_EXPORT int qt_defaultDpiY();  // the resolution Qt lays text out at without a device

namespace quireline {

namespace {
// Text drawn further than this from where a reader would put it by the font's widths alone is
// moved into place (in twips: a twentieth of a point).
constexpr double kDriftTwips = 1.0;
// Fonts whose plain glyphs are kept at once (most documents use a handful).
constexpr size_t kPlainFonts = 32;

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

/// The text as the font's capitalization shows it: small capitals and capitals are drawn with
/// the glyphs of the capital letters, lower case with those of the small letters. Letter by
/// letter, as the layout changes them, so that each glyph keeps its place in the text.
QString casedText(const QString& text, QFont::Capitalization capitalization)
{
    const bool upper = capitalization == QFont::SmallCaps || capitalization == QFont::AllUppercase;
    if (!upper && capitalization != QFont::AllLowercase)
        return text;
    QString cased;
    cased.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        const char32_t changed = upper ? QChar::toUpper(c) : QChar::toLower(c);
        // A letter whose other case lies outside or inside the BMP would change the length.
        if (QChar::requiresSurrogates(changed) == (length == 2))
            c = changed;
        cased += QString::fromUcs4(&c, 1);
        i += length;
    }
    return cased;
}

/// Spreads `extra` width evenly over the spaces of left-to-right runs, as a justified line has
/// them (its trailing spaces are not part of its last item): the glyphs after each space move
/// right by its share.
void widenSpaces(QList<QGlyphRun>& runs, double extra)
{
    std::vector<double> spaces;  // where the widened spaces stand
    for (const QGlyphRun& run : runs) {
        const QList<quint32> space = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
        if (space.size() != 1 || space.front() == 0)
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            if (glyphs[i] == space.front())
                spaces.push_back(positions[i].x());
    }
    if (spaces.empty())
        return;
    std::sort(spaces.begin(), spaces.end());
    const double share = extra / double(spaces.size());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions) {
            const auto before = std::lower_bound(spaces.begin(), spaces.end(), at.x());
            at.rx() += share * double(before - spaces.begin());
        }
        run.setPositions(positions);
    }
}

} // namespace

PdfPaintEngine::~PdfPaintEngine() = default;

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
    drawText(origin, item.text(), item.font(), bool(item.renderFlags() & QTextItem::RightToLeft), item.width());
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

void PdfPaintEngine::drawText(QPointF origin, const QString& written, const QFont& font, bool rightToLeft, double width)
{
    if (written.isEmpty() || clippedAway() || pen_.style() == Qt::NoPen)
        return;
    if (!rightToLeft && width < 0 && plainLinesFromTables_ && drawPlainLine(origin, written, font))
        return;
    // The text layer carries the letters drawn: capitals where small capitals are shown.
    const QString text = casedText(written, font.capitalization());
    if (!layoutFontValid_ || font != layoutFontAsked_) {
        layoutFontAsked_ = font;
        layoutFont_ = device_ ? QFont(font, device_) : font;
        // Qt widens absolute letter spacing by the device's resolution over the screen's; the
        // text was laid out at the screen's, in the device's units already.
        if (device_ && font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)
            layoutFont_.setLetterSpacing(QFont::AbsoluteSpacing,
                                         font.letterSpacing() * qt_defaultDpiY() / device_->logicalDpiY());
        layoutFontValid_ = true;
    }
    QTextLayout layout(written);
    layout.setFont(layoutFont_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    // The glyphs shaped for the line stay for glyphRuns(): without the cache endLayout() drops
    // them and the text is shaped a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setNumColumns(int(written.size()));
    layout.endLayout();
    const QPointF offset = origin - QPointF(0, line.ascent());
    QList<QGlyphRun> runs = layout.glyphRuns();
    // A tab's advance depends on where the item stands in its line: such items keep theirs.
    if (!rightToLeft && width - line.horizontalAdvance() > kDriftTwips && !written.contains(u'\t'))
        widenSpaces(runs, width - line.horizontalAdvance());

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
        if (PdfFontSet::glyphCharacters(text, face, glyphs, glyphShows))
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
            showRun(face, run.glyphIndexes().constData(), run.positions().constData(),
                    std::min(run.glyphIndexes().size(), run.positions().size()), shows[size_t(r)], offset, font);
    }
    if (wholeText)
        content_ += "EMC\n";
    for (const QGlyphRun& run : outlined)
        drawGlyphOutlines(run, offset);
}

bool PdfPaintEngine::drawPlainLine(QPointF origin, const QString& text, const QFont& font)
{
    // Lines come in runs of one font: the font of the last line is looked at first.
    auto found = std::find_if(plainFaces_.rbegin(), plainFaces_.rend(),
                              [&font](const std::unique_ptr<PlainLineGlyphs>& f) { return f->font() == font; });
    PlainLineGlyphs* plain = nullptr;
    if (found == plainFaces_.rend()) {
        if (plainFaces_.size() == kPlainFonts)  // the font used longest ago goes
            plainFaces_.erase(plainFaces_.begin());
        plainFaces_.push_back(std::make_unique<PlainLineGlyphs>(font, device_));
        plain = plainFaces_.back().get();
    } else {
        const auto at = std::prev(found.base());
        std::rotate(at, std::next(at), plainFaces_.end());  // the fonts stay in the order of last use
        plain = plainFaces_.back().get();
    }
    if (!plain->usable() || !fonts_.canEmbed(plain->face()) || !plain->place(text, plainGlyphs_, plainX_))
        return false;
    const size_t count = plainGlyphs_.size();
    plainPositions_.resize(count);
    plainShows_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        plainPositions_[i] = QPointF(plainX_[i], 0);
        plainShows_[i] = QStringView(text).mid(qsizetype(i), 1);
    }
    applyClip();
    beginText();
    setFillColor(pen_.color());
    showRun(plain->face(), plainGlyphs_.data(), plainPositions_.data(), qsizetype(count), plainShows_, origin, font);
    return true;
}

void PdfPaintEngine::showRun(const QRawFont& face, const quint32* glyphs, const QPointF* positions, qsizetype count,
                             const std::vector<QStringView>& shows, QPointF offset, const QFont& font)
{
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
            PdfObjectWriter::appendOperand(content_, written_.lineWidth);
            content_ += "w\n";
        }
    }
    const int mode = emboldened ? 2 : 0;
    if (mode != written_.renderMode) {
        written_.renderMode = mode;
        content_ += QByteArray::number(mode) + " Tr\n";
    }

    PdfShownText shown;
    double penX = 0;  // where a reader's pen stands, by the widths of the glyphs shown
    double lineY = 0;
    const auto startAt = [&](QPointF at) {
        shown.writeTo(content_);
        const QTransform tm = slant * QTransform(1, 0, 0, -1, 0, 0) * QTransform::fromTranslate(at.x(), at.y()) * matrix_;
        const bool upright = tm.m11() == 1 && tm.m12() == 0 && tm.m21() == 0 && tm.m22() == -1;
        if (upright && lineMatrixValid_ && lineMatrix_.m11() == 1 && lineMatrix_.m12() == 0 &&
            lineMatrix_.m21() == 0 && lineMatrix_.m22() == -1) {
            // A move from the start of the last line: runs of lines compress to almost nothing.
            PdfObjectWriter::appendOperand(content_, tm.dx() - lineMatrix_.dx());
            PdfObjectWriter::appendOperand(content_, lineMatrix_.dy() - tm.dy());
            content_ += "Td\n";
        } else {
            PdfObjectWriter::appendMatrix(content_, tm);
            content_ += "Tm\n";
        }
        lineMatrix_ = tm;
        lineMatrixValid_ = true;
        penX = at.x();
        lineY = at.y();
    };
    for (qsizetype i = 0; i < count; ++i) {
        const PdfFontSet::GlyphCode code = fonts_.code(face, glyphs[i], shows[size_t(i)], objects_);
        if (code.font != written_.font || size != written_.fontSize) {
            shown.writeTo(content_);
            written_.font = code.font;
            written_.fontSize = size;
            content_ += "/F" + QByteArray::number(code.font) + ' ';
            PdfObjectWriter::appendOperand(content_, size);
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
