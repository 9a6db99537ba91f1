/*
 * Records the showcase document into a Preview, one section after another. record sets one-inch
 * margins and a watermark, then textPage and boxesAndTables fill the first page, and shapesPage
 * and barcodesPage each open a new page of their own. The helpers share the Preview's current
 * font, style, colours and cursor: each ends by moving CurrentY below what it drew so the next
 * section starts there, and most put the draw, fill and rotation settings they change back
 * afterwards. Page numbers are added last, once every page exists. Positions and sizes are in
 * twips, 1440 to the inch.
 */
#include "DemoDocument.h"

#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

using namespace quireline;

namespace {

// One inch in twips; 720 is half an inch.
constexpr int32_t kInch = 1440;
constexpr int32_t kBlack = 0;
// Colour values handed unchanged to the drawing calls below.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x008000;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGrey = 0xC0C0C0;

// Builds the same 160 by 100 pixel picture on each call, a diagonal gradient with a white circle
// of radius 30 at its centre, so the pictures section needs no file.
QImage samplePicture()
{
    QImage image(160, 100, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 160, 100);
    gradient.setColorAt(0, QColor(40, 90, 200));
    gradient.setColorAt(1, QColor(250, 200, 60));
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::white);
    p.drawEllipse(QPoint(80, 50), 30, 30);
    return image;
}

// Writes a section title in the Heading2 style from the inside left margin, then returns to Normal
// so the text that follows is not set as a heading.
void heading(Preview& p, const QString& text)
{
    p.ApplyStyle(QStringLiteral("Heading2"));
    p.setCurrentX(p.PageInsideLeft());
    p.setText(text);
    p.ApplyStyle(QStringLiteral("Normal"));
}

void textPage(Preview& p)
{
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(22);
    p.setFontBold(true);
    // Centred on the midpoint between the left and right inside margins.
    p.AddTextAt(QStringLiteral("Quireline showcase"), (p.PageInsideLeft() + p.PageInsideRight()) / 2, -1, prCenter);
    p.setCurrentX(p.PageInsideLeft());
    p.ApplyStyle(QStringLiteral("Normal"));
    p.setText(QStringLiteral("Every drawing call below became one or more records of this document."));
    p.setText(QString());

    heading(p, QStringLiteral("Fonts and styles"));
    const char* faces[] = {"Times New Roman", "Arial", "Courier New"};
    // Each face is set before its own line, so each of the three sample lines shows its font.
    for (const char* face : faces) {
        p.setFontName(QString::fromLatin1(face));
        p.setFontSize(12);
        p.setText(QStringLiteral("%1 12 pt: The quick brown fox jumps over the lazy dog.").arg(QLatin1String(face)));
    }
    // Each style is switched on for one line and off right after it, so only that line shows it.
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontBold(true);
    p.setText(QStringLiteral("Bold"));
    p.setFontBold(false);
    p.setFontItalic(true);
    p.setText(QStringLiteral("Italic"));
    p.setFontItalic(false);
    p.setFontUnderline(true);
    p.setText(QStringLiteral("Underlined"));
    p.setFontUnderline(false);
    p.setFontStrikethru(true);
    p.setText(QStringLiteral("Struck through"));
    p.setFontStrikethru(false);
    p.setForeColor(kBlue);
    p.setBackColor(0x00FFFF);
    p.setText(QStringLiteral("Blue on a yellow background"));
    // Foreground and background are reset before the aligned lines.
    p.setForeColor(kBlack);
    p.setBackColor(0xFFFFFF);
    // The right inside margin is read once: the right-aligned line ends there and the centred line
    // sits halfway between it and the left inside margin.
    const int32_t right = p.PageInsideRight();
    p.AddTextAt(QStringLiteral("Aligned right at the margin"), right, -1, prRight);
    p.AddTextAt(QStringLiteral("Centred on the page"), (p.PageInsideLeft() + right) / 2, -1, prCenter);
    p.setCurrentX(p.PageInsideLeft());
    // Word wrapping is on only for the one long paragraph and off again after it.
    p.setWordWrap(true);
    p.setCurrentX(p.PageInsideLeft());
    p.setText(QStringLiteral("With word wrapping on, a long paragraph is cut at the word that reaches the right edge "
                             "of the space between the margins and continues on the next line, one record per line."));
    p.setWordWrap(false);
    p.setText(QString());

    heading(p, QStringLiteral("Turned text"));
    // The rotated labels are placed at fixed offsets from this Y, and the cursor is then set 2300
    // twips below it so the next section starts under them.
    const int32_t y = p.CurrentY();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    p.setTextRotation(90);
    p.AddTextAt(QStringLiteral("Turned 90"), p.PageInsideLeft() + 200, y + 2000);
    p.setTextRotation(30);
    p.AddTextAt(QStringLiteral("Turned 30 degrees"), p.PageInsideLeft() + 900, y + 1400);
    // Rotation goes back to 0 so later text is upright.
    p.setTextRotation(0);
    p.setCurrentY(y + 2300);
}

void boxesAndTables(Preview& p)
{
    heading(p, QStringLiteral("Text boxes and tabulation"));
    const QString text = QStringLiteral(
        "A text box flows its words into a rectangle, left, right, centred or <bd 1>justified<bd 0>, as here. "
        "Inline markers switch <bd 1>bold<bd 0> and <it 1>italic<it 0> on and off, and words that do not fit "
        "stay for the next box.");
    // The justified box is 4 inches (5760 twips) wide and 1200 twips high; the grey line drawn
    // before it reaches 60 twips past it on each side, from left-60 to left+5820 and from top-60
    // to top+1260.
    const int32_t left = p.PageInsideLeft();
    const int32_t top = p.CurrentY() + 100;
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(11);
    p.DrawLine(left - 60, top - 60, left + 4 * kInch + 60, top + 1260, kGrey, 1);
    p.DrawBoxText(text, left, top, left + 4 * kInch, top + 1200, jtJustify, true);
    // The second box starts 300 twips right of the first and is 2 inches wide, from left+6060 to
    // left+8940, with the same 60-twip reach of its line.
    p.DrawLine(left + 4 * kInch + 300 - 60, top - 60, left + 6 * kInch + 300 + 60, top + 1260, kGrey, 1);
    p.DrawBoxText(QStringLiteral("A right-aligned box: every line ends at the right edge."), left + 4 * kInch + 300, top,
                  left + 6 * kInch + 300, top + 1200, jtRight);
    // Both boxes end at top+1200, so the table starts 200 twips under them.
    p.setCurrentY(top + 1400);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    // The data rows share these column definitions; the bold heading row passes its own list,
    // whose last entry differs.
    const QStringList defs = {QStringLiteral("l2400;200"), QStringLiteral("r900;200"), QStringLiteral("d1800;600")};
    p.setFontBold(true);
    p.Tabulate(QStringList{QStringLiteral("Article"), QStringLiteral("Qty"), QStringLiteral("Amount")},
               QStringList{QStringLiteral("l2400;200"), QStringLiteral("r900;200"), QStringLiteral("r1800")});
    p.setFontBold(false);
    p.Tabulate(QStringList{QStringLiteral("Paper, 500 sheets"), QStringLiteral("12"), QStringLiteral("54.60")}, defs);
    p.Tabulate(QStringList{QStringLiteral("Toner"), QStringLiteral("2"), QStringLiteral("138.5")}, defs);
    p.Tabulate(QStringList{QStringLiteral("Staples"), QStringLiteral("100"), QStringLiteral("3.125")}, defs);
    // An empty string leaves the Qty cell of this row blank.
    p.Tabulate(QStringList{QStringLiteral("Delivery"), QString(), QStringLiteral("15")}, defs);
}

void shapesPage(Preview& p)
{
    // Each of the last two sections begins with NewPage and SetInside before its heading.
    p.NewPage();
    p.SetInside();
    heading(p, QStringLiteral("Lines, boxes and fills"));
    int32_t y = p.CurrentY() + 200;
    const int32_t left = p.PageInsideLeft();
    const char* styles[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot"};
    p.setFontSize(9);
    // Styles 0 to 4 each get a 3-inch line with its name beside it, 250 twips apart; style 0 is
    // set again after the loop.
    for (int style = 0; style < 5; ++style) {
        p.setDrawStyle(style);
        p.DrawLine(left, y, left + 3 * kInch, y);
        p.AddTextAt(QString::fromLatin1(styles[style]), left + 3 * kInch + 200, y - 100);
        y += 250;
    }
    p.setDrawStyle(0);
    // One wide red line, then the width goes back to 1 for the shapes below.
    p.setDrawWidth(45);
    p.DrawLine(left, y, left + 3 * kInch, y, kRed);
    p.setDrawWidth(1);
    y += 400;
    p.DrawLine(left, y, left + kInch, y + kInch, kBlack, 1);
    p.DrawLine(left + 1700, y, left + 1700 + kInch, y + kInch, kGreen, 2);
    // Fill styles 2 to 7 each draw one shape 750 twips wide and an inch high, 950 twips apart:
    // fill 2 starts at left+3400 and fill 7 at left+8150. Fill style 1 is set again after the
    // loop.
    for (int fill = 2; fill <= 7; ++fill) {
        p.setFillStyle(fill);
        p.setFillColor(kBlue);
        const int32_t x = left + 3400 + (fill - 2) * 950;
        p.DrawLine(x, y, x + 750, y + kInch, kBlack, 1);
    }
    p.setFillStyle(1);
    p.setCurrentY(y + kInch + 300);

    heading(p, QStringLiteral("Circles, arcs, ellipses and points"));
    y = p.CurrentY() + 900;
    // pi is taken from acos(-1) for the angle values passed to DrawCircle.
    const double pi = std::acos(-1.0);
    p.DrawCircle(left + 700, y, 600);
    p.setFillStyle(0);
    p.setFillColor(0x80C0FF);
    p.DrawCircle(left + 2200, y, 600, kRed, -pi / 4, -3 * pi / 2);
    p.setFillStyle(1);
    p.DrawCircle(left + 3700, y, 600, kBlue, 0, pi);
    // Empty QVariants leave the two arguments after the colour unset while the last one is given.
    p.DrawCircle(left + 5200, y, 700, kGreen, QVariant(), QVariant(), 0.5);
    p.setDrawWidth(60);
    // Eight points 200 twips apart, black for even i and red for odd i, drawn at width 60 before
    // the width returns to 1.
    for (int i = 0; i < 8; ++i)
        p.DrawPSet(left + 6300 + i * 200, y, i % 2 ? kRed : kBlack);
    p.setDrawWidth(1);
    p.setCurrentY(y + 900);

    heading(p, QStringLiteral("Pictures and form controls"));
    y = p.CurrentY() + 200;
    // The picture is drawn once as built and once with an explicit size of 1200 by 750 twips.
    p.DrawPictureMemory(samplePicture(), left, y);
    p.DrawPictureMemory(samplePicture(), left + 3000, y, 1200, 750);
    p.DrawCheckBox(left + 5000, y + 100, 250, 250, true);
    p.DrawCheckBox(left + 5500, y + 100, 250, 250, false);
    p.DrawRadio(left + 6200, y + 225, 130, true);
    p.DrawRadio(left + 6600, y + 225, 130, false);
    p.DrawBulletText(left + 5000, y + 600, QStringLiteral("A bullet with its text"));
    p.setCurrentY(y + 1800);

    heading(p, QStringLiteral("Circular text"));
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(12);
    // Circular text is an engine operation: the document object has no member for it.
    const int32_t centreY = p.CurrentY() + 1300;
    DocumentEngine& engine = ComponentState::current().engine();
    engine.DrawCircularText(QStringLiteral("ALONG A CIRCLE, LETTER BY LETTER"), 90, 1150, left + 1400, centreY, 300, false);
    engine.DrawCircularText(QStringLiteral("GUIDE LINES"), 120, 1000, left + 5000, centreY, 150, true);
    p.setCurrentY(centreY + 1300);
}

void barcodesPage(Preview& p)
{
    p.NewPage();
    p.SetInside();
    heading(p, QStringLiteral("Barcodes"));
    p.setText(QStringLiteral("Each symbol is recorded as filled boxes with its data written under it."));
    p.setText(QString());
    struct Sample {
        const char* name;
        BarCodeType type;
        const char* data;
        int32_t width;
        int32_t height;
    };
    // Widths give modules of 20 twips; POSTNET bars and the spaces between them are 33 twips wide.
    const Sample samples[] = {
        {"Codabar", prCodaBar, "A40156B", 20 * 81, 900},
        {"Code 39", prCode39, "QUIRELINE", 20 * 166, 900},
        {"EAN-8", prEAN8, "9638507", 20 * 77, 900},
        {"EAN-13", prEAN13, "400638133393", 20 * 105, 900},
        {"Interleaved 2 of 5", prITF, "1234567890", 20 * 88, 900},
        {"POSTNET", prPostNet, "12345-6789", 33 * 113, 180},
        {"UPC-A", prUPCA, "03600029145", 20 * 105, 900},
        {"UPC-E", prUPCE, "0425261", 20 * 61, 900},
    };
    const int32_t left = p.PageInsideLeft();
    // The inside width is split into two columns; sample i goes to column i % 2 and row i / 2, so
    // sample 5 (POSTNET) sits in the right column of the third row, at top + 2 * 1900.
    const int32_t column = (p.PageInsideRight() - left) / 2;
    const int32_t top = p.CurrentY() + 200;
    constexpr int32_t row = 1900;
    // The bound 8 is the number of entries in samples.
    for (int i = 0; i < 8; ++i) {
        const Sample& s = samples[i];
        const int32_t x = left + (i % 2) * column;
        const int32_t y = top + (i / 2) * row;
        p.AddTextAt(QString::fromLatin1(s.name), x, y);
        // Each symbol starts 300 twips under its name, with the width and height its sample gives.
        p.AddBarCode(QString::fromLatin1(s.data), s.type, x, y + 300, s.width, s.height);
    }
    // Four rows of 1900 twips put the cursor below the last row.
    p.setCurrentY(top + 4 * row);
}

} // namespace

void DemoDocument::record(Preview& p)
{
    // Margins of one inch on all four sides are set before anything is recorded.
    p.setPageMarginLeft(kInch);
    p.setPageMarginRight(kInch);
    p.setPageMarginTop(kInch);
    p.setPageMarginBottom(kInch);
    p.Watermark(QStringLiteral("DEMO"));
    textPage(p);
    boxesAndTables(p);
    shapesPage(p);
    barcodesPage(p);
    // Page numbers come in a separate pass once every page exists, visiting each page with
    // setPage, so the loop runs up to the final page count.
    for (int32_t page = 1; page <= p.TotalPages(); ++page) {
        p.setPage(page);
        p.AddPageNumber(prBottom, prCenter, true);
    }
}
