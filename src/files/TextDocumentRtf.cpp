/*
 * Turns a QTextDocument into RTF bytes in one pass over its blocks and their fragments. The body
 * is built first because Tables collects each font family and colour as fragments use them. The
 * header with both tables is written after that, then the body, all inside one outer group. Each
 * fragment sits in its own brace group, so its character settings end with it. Each paragraph
 * starts with \pard\plain to reset the paragraph and character state.
 */
#include "files/TextDocumentRtf.h"

#include "model/ScreenPixels.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace quireline {

namespace {

// Rounds a length in document pixels to whole twips for RTF control words.
int twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

void appendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == QChar::LineSeparator || u == '\n') {
            // The space ends the control word, so the text after it is not read as part of the
            // word.
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            // pictures are left out; paragraphs end with their blocks
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x20) {
            out += "\\u" + QByteArray::number(int16_t(u)) + '?';
        }
    }
}

// Font and colour tables kept in order of first use; an index, once handed out, names the same
// entry in the written tables.
class Tables {
public:
    int font(const QString& family)
    {
        const qsizetype at = fonts.indexOf(family);
        if (at >= 0)
            return int(at);
        fonts << family;
        return int(fonts.size() - 1);
    }
    int color(const QColor& c)
    {
        const QRgb value = c.rgb();
        const qsizetype at = colors.indexOf(value);
        if (at >= 0)
            return int(at) + 1;  // entry 0 is the automatic colour
        colors << value;
        return int(colors.size());
    }
    QStringList fonts;
    QList<QRgb> colors;
};
} // namespace

QByteArray TextDocumentRtf::write(const QTextDocument& document)
{
    Tables tables;
    const QFont base = document.defaultFont();
    // The default family takes index 0 first, which matches \deff0 in the header.
    tables.font(base.family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        body += "\\pard\\plain";
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        // Only one alignment word is written: centring wins over right, and right wins over
        // justify.
        if (align & Qt::AlignHCenter)
            body += "\\qc";
        else if (align & Qt::AlignRight)
            body += "\\qr";
        else if (align & Qt::AlignJustify)
            body += "\\qj";
        // Indent levels count in steps of indentWidth: indent 2 with an indentWidth of 40 and no
        // margin gives 80 pixels of left indent.
        const double left = f.leftMargin() + f.indent() * document.indentWidth();
        if (left != 0)
            body += "\\li" + QByteArray::number(twips(left));
        if (f.rightMargin() != 0)
            body += "\\ri" + QByteArray::number(twips(f.rightMargin()));
        if (f.textIndent() != 0)
            body += "\\fi" + QByteArray::number(twips(f.textIndent()));
        if (f.topMargin() != 0)
            body += "\\sb" + QByteArray::number(twips(f.topMargin()));
        if (f.bottomMargin() != 0)
            body += "\\sa" + QByteArray::number(twips(f.bottomMargin()));
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            body += "\\pagebb";
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat c = fragment.charFormat();
            const QFont font = c.font().resolve(base);
            // The size in points is the point size when set, else the pixel size at 96 dpi (16 px
            // gives 12 pt), else 12.
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12;
            body += "{\\f" + QByteArray::number(tables.font(font.family()));
            // \fs counts half points: 10.5 pt gives 21.
            body += "\\fs" + QByteArray::number(int(std::lround(points * 2)));
            if (font.bold())
                body += "\\b";
            if (font.italic())
                body += "\\i";
            if (font.underline())
                body += "\\ul";
            if (font.strikeOut())
                body += "\\strike";
            // A colour word is written only when the fragment sets a foreground brush that paints,
            // so other text keeps the automatic colour.
            if (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush)
                body += "\\cf" + QByteArray::number(tables.color(c.foreground().color()));
            body += ' ';
            appendText(body, fragment.text());
            body += '}';
        }
        // The last block gets no \par, which would add an empty paragraph at the end.
        body += block.next().isValid() ? "\\par\n" : "\n";
    }
    // The font and colour tables are complete only now that the body has been built.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (qsizetype i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendText(out, tables.fonts[i]);
        out += ";}";
    }
    // The lone semicolon closes an empty first entry, so the colour numbers that Tables handed out
    // from 1 line up with the entries.
    out += "}\n{\\colortbl;";
    for (const QRgb c : tables.colors)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
               + QByteArray::number(qBlue(c)) + ';';
    out += "}\n";
    out += body;
    out += "}\n";
    return out;
}

} // namespace quireline
