// The RTF reader with drawn shapes: text boxes, old drawing objects, pictures in shapes and
// positioned frames, each where it is anchored in the text.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"
#include "rendering/TextDocumentPages.h"

#include <QBuffer>
#include <QTextImageFormat>
#include <QTextTable>

using namespace quireline;

namespace {

/// A document on a Letter page with 1440-twip margins (a column of 9360 twips) around `body`.
QByteArray shapesDocument(const QByteArray& body)
{
    // The margins come first, so page-relative positions in the tests can subtract a known 1440.
    return timesDocument("\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n" + body);
}

/// A text box shape with these position words and properties around the text `text`.
QByteArray textBoxShape(const QByteArray& words, const QByteArray& properties, const QByteArray& text)
{
    // words carry the \shp position controls and properties the \sp groups from shapeProperty;
    // text goes into \shptxt, all inside \*\shpinst.
    return "{\\shp{\\*\\shpinst" + words + properties + "{\\shptxt " + text + "}}}";
}

QByteArray shapeProperty(const char* name, const QByteArray& value)
{
    // One name and value of a shape: shapeProperty("fLine", "0") gives {\sp{\sn fLine}{\sv 0}}.
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

QByteArray shapeImageBytes(QSize size, const char* format)
{
    // A solid dark-magenta image encoded in format, so tests can check a decoded picture's size
    // and a pixel colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// Where `text` starts; -1 when the document lacks it.
int shapeTextPosition(const QTextDocument& d, const QString& text)
{
    const QTextCursor found = d.find(text, 0, QTextDocument::FindCaseSensitively);
    // The start of the first case-sensitive match, so positions order texts in the document.
    return found.isNull() ? -1 : found.selectionStart();
}

/// How often `text` occurs in the document.
int shapeTextCount(const QTextDocument& d, const QString& text)
{
    // Counts in the plain text, so text shown twice, as a shape and as its fallback, counts twice.
    return int(d.toPlainText().count(text));
}

/// The table `text` stands in, or null.
QTextTable* boxHolding(const QTextDocument& d, const QString& text)
{
    const QTextCursor found = d.find(text, 0, QTextDocument::FindCaseSensitively);
    // A box is read into a one-cell table, so the table around found text tells whether that text
    // is boxed.
    return found.isNull() ? nullptr : found.currentTable();
}

double boxColumnWidth(const QTextTable& box)
{
    const QList<QTextLength> widths = box.format().columnWidthConstraints();
    // A box's width is its first column's width constraint; -1 when there is none.
    return widths.isEmpty() ? -1 : widths.front().rawValue();
}

class RtfShapesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(RtfShapesTest, TheTextOfABoxComesOutAtItsAnchorInABoxOfItsWidth)
{
    struct Case {
        const char* name;
        QByteArray shape;
        double width;
    };
    // Widths are right minus left: 2880, 3100 - 100 = 3000, 2500 - 500 = 2000, and the old
    // object's \dpxsize 1349. In the group, groupLeft to groupRight, 0 to 8000, maps onto 0 to
    // 4000 twips, halving relLeft 2000 and relRight 6000 to 1000 and 3000, so the box is 2000
    // wide. 99999 is cut to the 9360 column.
    const Case cases[] = {
        {"text box", textBoxShape("\\shpleft0\\shptop0\\shpright2880\\shpbottom720", "", "Boxed\\par"), 2880},
        {"properties after the text",
         "{\\shp{\\*\\shpinst\\shpleft100\\shpright3100{\\shptxt Boxed}" + shapeProperty("fLine", "0") + "}}", 3000},
        {"words before the instructions", "{\\shp\\shpleft500\\shpright2500{\\shpinst{\\shptxt Boxed\\par}}}", 2000},
        {"old drawing object",
         "{\\*\\do\\dobxcolumn\\dobypara\\dptxbx{\\dptxbxtext\\pard Boxed\\par}\\dpx941\\dpy20\\dpxsize1349\\dpysize221}", 1349},
        {"shape of a group",
         "{\\shpgrp{\\*\\shpinst\\shpleft0\\shpright4000" + shapeProperty("groupLeft", "0") + shapeProperty("groupRight", "8000") +
             "{\\shp{\\*\\shpinst" + shapeProperty("relLeft", "2000") + shapeProperty("relRight", "6000") +
             "{\\shptxt Boxed}}}}}",
         2000},
        {"wider than the column", textBoxShape("\\shpleft0\\shpright99999", "", "Boxed"), 9360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument("Before\\par " + c.shape + "Anchor\\par After\\par"));
        const int boxed = shapeTextPosition(*d.text, QStringLiteral("Boxed"));
        ASSERT_GE(boxed, 0);
        // The box's text sits between the paragraph before it and its anchor's paragraph.
        EXPECT_LT(shapeTextPosition(*d.text, QStringLiteral("Before")), boxed);
        EXPECT_LT(boxed, shapeTextPosition(*d.text, QStringLiteral("Anchor")));
        EXPECT_LT(shapeTextPosition(*d.text, QStringLiteral("Anchor")), shapeTextPosition(*d.text, QStringLiteral("After")));
        const QTextTable* box = boxHolding(*d.text, QStringLiteral("Boxed"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->rows(), 1);
        EXPECT_EQ(box->columns(), 1);
        EXPECT_DOUBLE_EQ(boxColumnWidth(*box), c.width);
        EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Anchor")), nullptr);
        EXPECT_EQ(boxHolding(*d.text, QStringLiteral("After")), nullptr);
    }
}

TEST_F(RtfShapesTest, ABoxHasTheShapesPlaceBorderAndFill)
{
    struct Case {
        const char* name;
        QByteArray shape;
        double left;
        Qt::Alignment alignment;
        double border;
        QColor borderColor;
        QColor fill;
    };
    // Borders are in twips: 0.75 point is 15, lineWidth 25400 EMU / 635 is 40, and \dplinew30 is
    // 30. lineColor 16711680 is 0xFF0000 read blue-green-red, so blue, and fillColor 255 is red.
    // Page-relative positions lose the 1440 margin: 2440 gives 1000 and \dpx1940 gives 500. A box
    // whose right edge at 9360 meets the column's right is aligned right.
    const Case cases[] = {
        // Defaults of a shape: a black line of 0.75 point, filled white (nothing to draw).
        {"defaults", textBoxShape("\\shpleft720\\shpright2720", "", "Boxed"), 720, Qt::AlignLeft, 15, Qt::black, QColor()},
        {"no line, coloured fill",
         textBoxShape("\\shpleft0\\shpright2000", shapeProperty("fLine", "0") + shapeProperty("fillColor", "255"), "Boxed"), 0,
         Qt::AlignLeft, 0, Qt::black, QColor(255, 0, 0)},
        {"line width in EMU, colour as blue-green-red",
         textBoxShape("\\shpleft0\\shpright2000", shapeProperty("lineWidth", "25400") + shapeProperty("lineColor", "16711680"),
                      "Boxed"),
         0, Qt::AlignLeft, 40, QColor(0, 0, 255), QColor()},
        {"not filled", textBoxShape("\\shpleft0\\shpright2000", shapeProperty("fFilled", "0") + shapeProperty("fillColor", "255"), "Boxed"),
         0, Qt::AlignLeft, 15, Qt::black, QColor()},
        // From the page's left edge: 2440 is 1000 inside the margin.
        {"relative to the page", textBoxShape("\\shpbxpage\\shpleft2440\\shpright4440", "", "Boxed"), 1000, Qt::AlignLeft,
         15, Qt::black, QColor()},
        {"against the right margin", textBoxShape("\\shpbxmargin\\shpleft7360\\shpright9360", "", "Boxed"), 7360,
         Qt::AlignRight, 15, Qt::black, QColor()},
        {"old drawing object",
         "{\\*\\do\\dobxpage\\dobypara\\dprect\\dptxbx{\\dptxbxtext Boxed}\\dpx1940\\dpxsize2000\\dplinew30"
         "\\dplinecor0\\dplinecog128\\dplinecob0\\dpfillpat1\\dpfillbgcr79\\dpfillbgcg129\\dpfillbgcb189}",
         500, Qt::AlignLeft, 30, QColor(0, 128, 0), QColor(79, 129, 189)},
        {"old drawing object without a line", "{\\*\\do\\dptxbx{\\dptxbxtext Boxed}\\dpx0\\dpxsize2000\\dplinehollow}", 0,
         Qt::AlignLeft, 0, Qt::black, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument(c.shape + "\\par"));
        const QTextTable* box = boxHolding(*d.text, QStringLiteral("Boxed"));
        ASSERT_NE(box, nullptr);
        const QTextTableFormat format = box->format();
        EXPECT_DOUBLE_EQ(format.leftMargin(), c.left);
        // Only the horizontal alignment bits are compared.
        EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, c.alignment);
        const QTextTableCellFormat cell = box->cellAt(0, 0).format().toTableCellFormat();
        for (const double side : {cell.leftBorder(), cell.topBorder(), cell.rightBorder(), cell.bottomBorder()})
            EXPECT_DOUBLE_EQ(side, c.border);
        // A border colour is only checked where a border is drawn.
        if (c.border > 0) {
            EXPECT_EQ(cell.leftBorderBrush().color(), c.borderColor);
        }
        // The fill is read from the CellFillProperty brush; NoBrush where nothing is painted, as
        // with the default white fill or fFilled 0.
        const QBrush fill = cell.brushProperty(TextDocumentPages::CellFillProperty);
        if (c.fill.isValid()) {
            EXPECT_EQ(fill.style(), Qt::SolidPattern);
            EXPECT_EQ(fill.color(), c.fill);
        } else {
            EXPECT_EQ(fill.style(), Qt::NoBrush);
        }
    }
}

TEST_F(RtfShapesTest, TheFallbackOfAShapeIsShownOnlyWhenTheShapeShowsNothing)
{
    // An old drawing object in \shprslt that carries the same text as the shape.
    const QByteArray fallbackBox = "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext Twice}\\dpx0\\dpxsize2000}}";
    struct Case {
        const char* name;
        QByteArray body;
        const char* text;
        int count;
    };
    // When the shape's text box is read, its \shprslt copy is dropped, so Twice appears once; a
    // shape the reader does not draw falls back to its \shprslt text instead.
    const Case cases[] = {
        {"text box and its drawing object",
         "{\\shp{\\*\\shpinst\\shpleft0\\shpright2000{\\shptxt Twice}}" + fallbackBox + "}\\par", "Twice", 1},
        {"shape the reader cannot draw",
         "{\\shp{\\*\\shpinst\\shpleft0\\shpright2000" + shapeProperty("shapeType", "100") + "}{\\shprslt Fallback}}\\par",
         "Fallback", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument(c.body));
        EXPECT_EQ(shapeTextCount(*d.text, QString::fromLatin1(c.text)), c.count);
    }
}

TEST_F(RtfShapesTest, ABoxAnchoredInATableCellKeepsItsTextInTheCell)
{
    // fLayoutInCell keeps the box in the cell whose paragraph anchors it, here the first.
    const RtfDocument d = readRtf(shapesDocument(
        "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " +
        textBoxShape("\\shpleft100\\shpright1300", shapeProperty("fLayoutInCell", "1"), "\\pard Boxed\\par") +
        "A\\cell B\\cell\\row\\pard After\\par"));
    const QTextTable* table = boxHolding(*d.text, QStringLiteral("A"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 2);
    const QTextCursor boxed = d.text->find(QStringLiteral("Boxed"));
    ASSERT_FALSE(boxed.isNull());
    // The box's text ended up in the same table as A, not in a table of its own.
    ASSERT_EQ(boxed.currentTable(), table);
    EXPECT_EQ(table->cellAt(boxed).column(), 0);
    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("After")), nullptr);
}

TEST_F(RtfShapesTest, APictureInAShapeHasTheShapesSize)
{
    const QByteArray png = shapeImageBytes(QSize(40, 20), "PNG");
    // The picture sits in the pib property; the shape's 3000 by 1500 twips win over the 40 by 20
    // of \picw and \pich.
    const RtfDocument d = readRtf(shapesDocument(
        "A{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom1500" +
        shapeProperty("pib", "{\\pict\\pngblip\\picw40\\pich20 " + png.toHex() + "}") + "}}B\\par"));
    // U+FFFC, the object replacement character, stands for the picture between A and B.
    EXPECT_EQ(plainText(*d.text), QStringLiteral("A\uFFFCB"));
    const std::vector<QTextImageFormat> found = picturesOf(*d.text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].width(), 3000);
    EXPECT_DOUBLE_EQ(found[0].height(), 1500);
    const QImage image = d.text->resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    EXPECT_EQ(image.size(), QSize(40, 20));
    // The pixel colour shows the PNG bytes were decoded rather than replaced.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::darkMagenta));
}

TEST_F(RtfShapesTest, AShapeWithoutTextShowsWhatItCan)
{
    struct Case {
        const char* name;
        QByteArray shape;
        int pictures;
        int boxes;
    };
    const QByteArray png = shapeImageBytes(QSize(4, 4), "PNG");
    // Only shapes with something to draw become boxes: a fill makes the rectangle and the old
    // \dprect a one-cell table, while a picture behind the text, a bare rectangle and a line add
    // neither a picture nor a box.
    const Case cases[] = {
        {"picture behind the text",
         "{\\shp{\\*\\shpinst\\shpleft0\\shpright3000\\shpbottom1500\\shpfblwtxt1" +
             shapeProperty("pib", "{\\pict\\pngblip " + png.toHex() + "}") + "}}",
         0, 0},
        {"filled rectangle",
         "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom900" + shapeProperty("shapeType", "1") +
             shapeProperty("fillColor", "255") + "}}",
         0, 1},
        {"rectangle without line or fill",
         "{\\shp{\\*\\shpinst\\shpleft0\\shpright3000\\shpbottom900" + shapeProperty("shapeType", "1") +
             shapeProperty("fLine", "0") + shapeProperty("fFilled", "0") + "}}",
         0, 0},
        {"line", "{\\shp{\\*\\shpinst\\shpleft0\\shpright3000" + shapeProperty("shapeType", "20") + "}}", 0, 0},
        {"old rectangle", "{\\*\\do\\dprect\\dpx0\\dpy0\\dpxsize1770\\dpysize855\\dpfillpat1\\dpfillbgcr79}", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument("A" + c.shape + "B\\par"));
        EXPECT_EQ(int(picturesOf(*d.text).size()), c.pictures);
        int boxes = 0;
        for (QTextFrame* frame : d.text->rootFrame()->childFrames())
            boxes += qobject_cast<QTextTable*>(frame) ? 1 : 0;
        EXPECT_EQ(boxes, c.boxes);
        // AB staying whole shows nothing was put between the two letters.
        EXPECT_EQ(shapeTextCount(*d.text, QStringLiteral("AB")), 1);
    }
}

TEST_F(RtfShapesTest, AVisibleBoxIsAsHighAsTheShape)
{
    struct Case {
        const char* name;
        QByteArray shape;
        double height;  ///< what the shape adds to the document's height
    };
    // Heights are bottom minus top: 855 from \dpysize, 2000 for the text box, and 99999 cut to the
    // page's inside, 15840 - 2 * 1440 = 12960.
    const Case cases[] = {
        {"old rectangle", "{\\*\\do\\dprect\\dpx0\\dpy0\\dpxsize1770\\dpysize855\\dpfillpat1}", 855},
        {"text box with a line", textBoxShape("\\shpleft0\\shptop0\\shpright3000\\shpbottom2000", "", "Boxed"), 2000},
        {"taller than the page", textBoxShape("\\shpleft0\\shptop0\\shpright3000\\shpbottom99999", "", "Boxed"), 12960},
    };
    const RtfDocument plain = readRtf(shapesDocument("\\par"));
    // Laid out at the 9360-twip column width, so the difference in height is the shape's alone.
    TextDocumentPages plainPages(*plain.text, 9360);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument(c.shape + "\\par"));
        TextDocumentPages pages(*d.text, 9360);
        EXPECT_NEAR(pages.documentHeight() - plainPages.documentHeight(), c.height, 1);
    }

    // Text that runs under a box does not keep clear of it: the box stands out of the text's
    // flow, as high as the shape, and adds nothing to the text's height.
    RtfDocument under =
        readRtf(shapesDocument(textBoxShape("\\shpleft0\\shptop0\\shpright3000\\shpbottom2000\\shpwr3", "", "Boxed") + "\\par"));
    TextDocumentPages underPages(*under.text, 9360);
    EXPECT_NEAR(underPages.documentHeight(), plainPages.documentHeight(), 1);
    // With \shpwr3 the box goes into furniture.placedBoxes with a document of its own, which, laid
    // out at the box's 3000-twip width, is 2000 high.
    ASSERT_EQ(under.furniture.placedBoxes.size(), 1u);
    TextDocumentPages boxPages(*under.furniture.placedBoxes.front().text, 3000);
    EXPECT_NEAR(boxPages.documentHeight(), 2000, 1);
}

TEST_F(RtfShapesTest, BoxesSideBySideShareARow)
{
    // Given in the order Right, Left, Over.
    const RtfDocument d = readRtf(shapesDocument(
        textBoxShape("\\shpleft5000\\shpright8000", "", "Right") + textBoxShape("\\shpleft0\\shpright3000", "", "Left") +
        textBoxShape("\\shpleft1000\\shpright2000", "", "Over") + "Anchor\\par"));
    const QTextTable* row = boxHolding(*d.text, QStringLiteral("Left"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Right")), row);
    EXPECT_EQ(row->rows(), 1);
    ASSERT_EQ(row->columns(), 3);  // left box, the gap, right box
    // Left (0 to 3000) and Right (5000 to 8000) do not overlap, so they share a row ordered by
    // position: 3000, the 5000 - 3000 = 2000 gap as a borderless middle cell, then 3000. Over
    // (1000 to 2000) overlaps Left.
    const QList<QTextLength> widths = row->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 3000);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 2000);
    EXPECT_DOUBLE_EQ(widths[2].rawValue(), 3000);
    EXPECT_DOUBLE_EQ(row->cellAt(0, 1).format().toTableCellFormat().leftBorder(), 0);
    // Left comes first in the text although Right was given first.
    EXPECT_LT(shapeTextPosition(*d.text, QStringLiteral("Left")), shapeTextPosition(*d.text, QStringLiteral("Right")));
    // A box over one of them starts a row of its own, after them.
    const QTextTable* over = boxHolding(*d.text, QStringLiteral("Over"));
    ASSERT_NE(over, nullptr);
    EXPECT_NE(over, row);
    EXPECT_LT(shapeTextPosition(*d.text, QStringLiteral("Right")), shapeTextPosition(*d.text, QStringLiteral("Over")));
    EXPECT_LT(shapeTextPosition(*d.text, QStringLiteral("Over")), shapeTextPosition(*d.text, QStringLiteral("Anchor")));

    // Boxes that overlap a little (moved into a column narrower than they were drawn for) stay
    // side by side, the second from where the first ends.
    const RtfDocument close = readRtf(shapesDocument(textBoxShape("\\shpleft0\\shpright3000", "", "First") +
                                                     textBoxShape("\\shpleft2800\\shpright5800", "", "Second") + "\\par"));
    const QTextTable* pair = boxHolding(*close.text, QStringLiteral("First"));
    ASSERT_NE(pair, nullptr);
    // First ends at 3000 and Second starts at 2800; Second is moved to start at 3000 and keeps its
    // right edge of 5800, so its column is 2800 wide.
    EXPECT_EQ(boxHolding(*close.text, QStringLiteral("Second")), pair);
    const QList<QTextLength> pairWidths = pair->format().columnWidthConstraints();
    ASSERT_EQ(pairWidths.size(), 2);
    EXPECT_DOUBLE_EQ(pairWidths[0].rawValue(), 3000);
    EXPECT_DOUBLE_EQ(pairWidths[1].rawValue(), 2800);
}

TEST_F(RtfShapesTest, PictureDataIsDecodedByItsBytesWhateverItsTag)
{
    struct Case {
        const char* name;
        const char* tag;
        QByteArray bytes;
        QSize size;  ///< invalid: not decoded, a transparent stand-in
    };
    // The first four cases carry real PNG, JPEG and BMP bytes under tags of another format.
    const Case cases[] = {
        {"PNG under jpegblip", "jpegblip", shapeImageBytes(QSize(7, 3), "PNG"), QSize(7, 3)},
        {"JPEG under pngblip", "pngblip", shapeImageBytes(QSize(16, 8), "JPEG"), QSize(16, 8)},
        {"PNG under emfblip", "emfblip", shapeImageBytes(QSize(5, 6), "PNG"), QSize(5, 6)},
        {"BMP file under wmetafile8", "wmetafile8", shapeImageBytes(QSize(9, 2), "BMP"), QSize(9, 2)},
        {"a Windows metafile", "wmetafile8", QByteArray::fromHex("0100090000036c00000000000000"), QSize()},
        {"bytes no reader knows", "jpegblip", QByteArray::fromHex("00112233445566778899"), QSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(
            shapesDocument(QByteArray("A{\\pict\\") + c.tag + "\\picwgoal300\\pichgoal300 " + c.bytes.toHex() + "}B\\par"));
        const std::vector<QTextImageFormat> found = picturesOf(*d.text);
        ASSERT_EQ(found.size(), 1u);
        const QImage image = d.text->resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
        // Bytes no image reader decodes give a 1 by 1 transparent image, so the picture still has
        // a resource.
        if (c.size.isValid()) {
            EXPECT_EQ(image.size(), c.size);
        } else {
            EXPECT_EQ(image.size(), QSize(1, 1));
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
}

TEST_F(RtfShapesTest, ADecodedPictureWithoutAGoalSizeHasTheSizeOfItsPixels)
{
    // \picw and \pich say 1 by 2 pixels; the data has 30 by 10.
    const RtfDocument d = readRtf(shapesDocument(
        "A{\\pict\\picw1\\pich2\\jpegblip " + shapeImageBytes(QSize(30, 10), "PNG").toHex() + "}"
        "B{\\pict\\wmetafile8\\picw2540\\pich1270 0100090000036c00000000000000}C\\par"));
    // Without \picwgoal and \pichgoal a decoded picture is 15 twips per pixel, whatever \picw and
    // \pich say: 30 by 10 gives 450 by 150.
    const std::vector<QTextImageFormat> found = picturesOf(*d.text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_DOUBLE_EQ(found[0].width(), 30 * 15);
    EXPECT_DOUBLE_EQ(found[0].height(), 10 * 15);
    // Data not decoded keeps the size it states: 2540 by 1270 hundredths of a millimetre.
    EXPECT_DOUBLE_EQ(found[1].width(), 1440);
    EXPECT_DOUBLE_EQ(found[1].height(), 720);
}

TEST_F(RtfShapesTest, PositionedParagraphsShareAFramePerRunOfTheSameFrameWords)
{
    // Paragraphs with the same frame words share one frame until \pard changes them: One and Two
    // share a frame, Three starts a second, Body has none, and Wide starts a third, clamped to the
    // 9360 column.
    const RtfDocument d = readRtf(shapesDocument(
        "Start\\par"
        "\\pard\\phpg\\posx2440\\posy3000\\absw3000 One\\par Two\\par"
        "\\pard\\phmrg\\posxr\\absw2000 Three\\par"
        "\\pard Body\\par"
        "\\pard\\posx0\\absw99999 Wide\\par"
        "\\pard\\dxfrtext180\\nowrap Loose\\par"));
    const QStringList order = {QStringLiteral("Start"), QStringLiteral("One"), QStringLiteral("Two"),
                               QStringLiteral("Three"), QStringLiteral("Body"), QStringLiteral("Wide")};
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(shapeTextPosition(*d.text, order[i - 1]), shapeTextPosition(*d.text, order[i])) << order[i].toStdString();

    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Start")), nullptr);
    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Body")), nullptr);
    const QTextTable* first = boxHolding(*d.text, QStringLiteral("One"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Two")), first);
    EXPECT_DOUBLE_EQ(boxColumnWidth(*first), 3000);
    // 2440 less the 1440 margin.
    EXPECT_DOUBLE_EQ(first->format().leftMargin(), 1000);  // 2440 from the page's edge

    const QTextTable* second = boxHolding(*d.text, QStringLiteral("Three"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_DOUBLE_EQ(boxColumnWidth(*second), 2000);
    // \posxr measured against the margin (\phmrg) aligns the frame to the right.
    EXPECT_EQ(second->format().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    const QTextTable* wide = boxHolding(*d.text, QStringLiteral("Wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_DOUBLE_EQ(boxColumnWidth(*wide), 9360);
    // Words about the distance to a frame's text frame nothing by themselves.
    EXPECT_EQ(boxHolding(*d.text, QStringLiteral("Loose")), nullptr);
}

TEST_F(RtfShapesTest, MalformedShapesAreReadWithoutHarm)
{
    struct Case {
        const char* name;
        QByteArray body;
    };
    // Puts a text box 40 groups deep; the case then appends Boxed after every group has closed, so
    // only that Boxed is counted.
    QByteArray nested;
    for (int i = 0; i < 40; ++i)
        nested += "{\\shpgrp{\\*\\shpinst\\shpleft0\\shpright100";
    nested += "{\\shp{\\*\\shpinst{\\shptxt Deep}}}";
    for (int i = 0; i < 40; ++i)
        nested += "}}";
    // Each case must still give Boxed once and leave After outside any table. The inputs are
    // 64-bit extremes, negative sizes, an empty group range with groupLeft equal to groupRight, an
    // unknown destination ending a box's text, an empty \sn, and table rows, page and section
    // breaks inside a box.
    const Case cases[] = {
        {"absurd numbers",
         textBoxShape("\\shpleft-2147483648\\shptop-99999999\\shpright2147483647\\shpbottom2147483647",
                      shapeProperty("lineWidth", "9223372036854775807") + shapeProperty("fillColor", "-5") +
                          shapeProperty("dxTextLeft", "-99999999999") + shapeProperty("lineColor", "99999999999"),
                      "Boxed")},
        {"absurd group units",
         "{\\shpgrp{\\*\\shpinst\\shpleft0\\shpright4000" + shapeProperty("groupLeft", "5") + shapeProperty("groupRight", "5") +
             "{\\shp{\\*\\shpinst" + shapeProperty("relLeft", "-9223372036854775807") +
             shapeProperty("relRight", "9223372036854775807") + "{\\shptxt Boxed}}}}}"},
        {"text of a box cut short by an unknown destination",
         "{\\shp{\\*\\shpinst\\shpleft0\\shpright2000{\\shptxt Boxed\\*\\unknownword more}}}"},
        {"a property value without a name", "{\\shp{\\*\\shpinst{\\sp{\\sv 1}}{\\sp{\\sn}}{\\shptxt Boxed}}}"},
        {"shapes in groups deeper than the reader follows", nested + "Boxed"},
        {"rows and page breaks inside a box",
         textBoxShape("\\shpleft0\\shpright2000", "", "\\intbl x\\cell y\\cell\\row\\page\\sect Boxed")},
        {"huge frame", "\\pard\\posx2147483647\\posy-2147483647\\absw2147483647\\absh2147483647 Boxed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RtfDocument d = readRtf(shapesDocument(c.body + "\\par\\pard After\\par"));
        EXPECT_EQ(shapeTextCount(*d.text, QStringLiteral("Boxed")), 1);
        EXPECT_EQ(boxHolding(*d.text, QStringLiteral("After")), nullptr);
        // Every table, box or frame, must stay 1 to 9360 wide, start at a non-negative left margin
        // and have a border of at most 1440 twips.
        for (QTextFrame* frame : d.text->rootFrame()->childFrames())
            if (auto* box = qobject_cast<QTextTable*>(frame)) {
                EXPECT_GE(boxColumnWidth(*box), 1);
                EXPECT_LE(boxColumnWidth(*box), 9360);
                EXPECT_GE(box->format().leftMargin(), 0);
                EXPECT_LE(box->cellAt(0, 0).format().toTableCellFormat().leftBorder(), 1440);
            }
    }

    // A shape whose group never closes is refused as any unclosed group is.
    RtfDocument document;
    RtfReadError error;
    // The shape's text group never closes, so readBytes reports failure.
    EXPECT_FALSE(RtfReader::readBytes(shapesDocument("{\\shp{\\*\\shpinst{\\shptxt Open"), document, &error));
}
