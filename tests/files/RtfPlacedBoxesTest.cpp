// The RTF reader with boxes placed down the page: frames and shapes that stand out of the
// text's flow on the page of their anchor, and where the laid-out pages draw them.
#include "support/TestSupport.h"

#include "RtfReading.h"
#include "fonts/FontCatalog.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace quireline;

namespace {

using Placement = TextPageFurniture::BoxPlacement;
using Reference = Placement::Reference;

/// A Letter page with 1440-twip margins (a column of 9360 twips) around `body`.
QByteArray placedDocument(const QByteArray& body)
{
    return timesDocument("\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n" + body);
}

QByteArray shapeWith(const QByteArray& words, const QByteArray& properties, const QByteArray& text)
{
    return "{\\shp{\\*\\shpinst" + words + properties + "{\\shptxt " + text + "}}}";
}

QByteArray property(const char* name, const QByteArray& value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

/// The laid-out pages' words of every page, as pageWords() does, from the RTF `body`.
QString wordsOf(const QByteArray& body)
{
    return pageWords(*pagesOf(readRtf(placedDocument(body))));
}

class RtfPlacedBoxesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontCatalog::ensureRegistered(); }
};

} // namespace

TEST_F(RtfPlacedBoxesTest, FramesAndShapesPlacedDownThePageLeaveTheFlow)
{
    struct Case {
        const char* name;
        QByteArray box;  ///< read before the paragraph "Anchor"
        Placement placement;
        double width;
    };
    const auto at = [](Reference across, Reference down, double x, double y, Qt::Alignment h = {}, Qt::Alignment v = {}) {
        Placement p;
        p.across = across;
        p.down = down;
        p.x = x;
        p.y = y;
        p.horizontal = h;
        p.vertical = v;
        return p;
    };
    const Case cases[] = {
        {"frame on the page", "\\pard\\pvpg\\phpg\\posx2007\\posy597\\absw3000 Boxed\\par",
         at(Reference::Page, Reference::Page, 2007, 597), 3000},
        {"frame centred in the margins", "\\pard\\pvmrg\\phmrg\\posxc\\posyc\\absw2000 Boxed\\par",
         at(Reference::Margin, Reference::Margin, 0, 0, Qt::AlignHCenter, Qt::AlignVCenter), 2000},
        {"frame of the column at the page's bottom", "\\pard\\pvpg\\posxr\\posyb\\absw2000 Boxed\\par",
         at(Reference::Margin, Reference::Page, 0, 0, Qt::AlignRight, Qt::AlignBottom), 2000},
        // As wide as its text (a word of 5 letters at 12 points, about 700 twips).
        {"frame without a width", "\\pard\\pvpg\\posx116\\posy2167 Boxed\\par", at(Reference::Margin, Reference::Page, 116, 2167),
         -1},
        {"shape on the page",
         shapeWith("\\shpbxpage\\shpbypage\\shpleft500\\shptop700\\shpright2500\\shpbottom1500", "", "Boxed"),
         at(Reference::Page, Reference::Page, 500, 700), 2000},
        {"shape centred down the margins",
         shapeWith("\\shpbxmargin\\shpbymargin\\shpleft0\\shpright3000", property("posv", "2"), "Boxed"),
         at(Reference::Margin, Reference::Margin, 0, 0, {}, Qt::AlignVCenter), 3000},
        {"shape over the text of its paragraph",
         shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft705\\shptop-130\\shpright1920\\shpbottom335", "", "Boxed"),
         at(Reference::Anchor, Reference::Anchor, 705, -130), 1215},
        {"the properties say more than the words",
         shapeWith("\\shpbxcolumn\\shpbypara\\shpleft100\\shptop200\\shpright1100",
                   property("posrelv", "1") + property("posrelh", "0") + property("posh", "3"), "Boxed"),
         at(Reference::Margin, Reference::Page, 100, 200, Qt::AlignRight), 1000},
        {"old drawing object on the page",
         "{\\*\\do\\dobxpage\\dobypage\\dptxbx{\\dptxbxtext\\pard Boxed\\par}\\dpx941\\dpy20\\dpxsize1349\\dpysize221}",
         at(Reference::Page, Reference::Page, 941, 20), 1349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfDocument d = readRtf(placedDocument("Before\\par " + c.box + "\\pard Anchor\\par After\\par"));
        EXPECT_FALSE(d.text->toPlainText().contains(QStringLiteral("Boxed")));
        ASSERT_EQ(d.furniture.placedBoxes.size(), 1u);
        const TextPageFurniture::PlacedBox& box = d.furniture.placedBoxes.front();
        EXPECT_TRUE(box.text->toPlainText().contains(QStringLiteral("Boxed")));
        EXPECT_EQ(box.placement.across, c.placement.across);
        EXPECT_EQ(box.placement.down, c.placement.down);
        EXPECT_EQ(box.placement.horizontal, c.placement.horizontal);
        EXPECT_EQ(box.placement.vertical, c.placement.vertical);
        if (!c.placement.horizontal)
            EXPECT_DOUBLE_EQ(box.placement.x, c.placement.x);
        if (!c.placement.vertical)
            EXPECT_DOUBLE_EQ(box.placement.y, c.placement.y);
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(box.width, c.width);
        } else {
            EXPECT_GT(box.width, 400);
            EXPECT_LT(box.width, 1200);
        }
        // Frames are anchored at the next paragraph, shapes at their own.
        EXPECT_EQ(blockOf(*d.text, QStringLiteral("Anchor")).blockFormat().intProperty(TextPageFurniture::PlacedBoxAnchorProperty), 1);
        EXPECT_FALSE(blockOf(*d.text, QStringLiteral("Before")).blockFormat().hasProperty(TextPageFurniture::PlacedBoxAnchorProperty));
    }
}

TEST_F(RtfPlacedBoxesTest, APictureOfAShapePlacedOnThePageIsABoxOfItsOwn)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray pib = property("pib", "{\\pict\\pngblip\\picw40\\pich20 " + png.toHex() + "}");
    struct Case {
        const char* words;
        bool behind;
    };
    // Also one behind the text, which the text's flow leaves out.
    const Case cases[] = {{"", false}, {"\\shpfblwtxt1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        RtfDocument d = readRtf(placedDocument(QByteArray("A{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft600\\shptop700"
                                                          "\\shpright3600\\shpbottom2200") +
                                               c.words + pib + "}}B\\par"));
        EXPECT_EQ(plainText(*d.text), QStringLiteral("AB"));
        ASSERT_EQ(d.furniture.placedBoxes.size(), 1u);
        const TextPageFurniture::PlacedBox& box = d.furniture.placedBoxes.front();
        EXPECT_EQ(box.placement.behindText, c.behind);
        EXPECT_DOUBLE_EQ(box.width, 3000);
        const std::vector<QTextImageFormat> found = picturesOf(*box.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_DOUBLE_EQ(found[0].width(), 3000);
        EXPECT_DOUBLE_EQ(found[0].height(), 1500);
        const QImage held = box.text->resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
        EXPECT_EQ(held.size(), QSize(40, 20));

        const auto pages = pagesOf(std::move(d));
        const QRectF rect = pages->placedBox(0).second;
        EXPECT_NEAR(rect.left(), 600, 1);
        EXPECT_NEAR(rect.top(), 700, 1);
    }
}

TEST_F(RtfPlacedBoxesTest, BoxesThatKeepToTheirParagraphStayInTheText)
{
    const QByteArray cases[] = {
        "\\pard\\pvpara\\posy100\\absw2000 Boxed\\par",
        "\\pard\\posx100\\posy100\\absw2000 Boxed\\par",
        "\\pard\\pvpg\\posyil\\absw2000 Boxed\\par",
        shapeWith("\\shpbypara\\shpwr2\\shpleft0\\shpright2000", "", "Boxed"),
        // A shape of a group keeps to the group, which stays in the text.
        "{\\shpgrp{\\*\\shpinst\\shpbypage\\shpleft0\\shpright4000{\\shp{\\*\\shpinst\\shpbypage{\\shptxt Boxed}}}}}",
    };
    for (const QByteArray& box : cases) {
        SCOPED_TRACE(box.toStdString());
        const RtfDocument d = readRtf(placedDocument("Before\\par " + box + "\\pard Anchor\\par"));
        EXPECT_TRUE(d.furniture.placedBoxes.empty());
        EXPECT_TRUE(d.text->toPlainText().contains(QStringLiteral("Boxed")));
    }
    // A header keeps its boxes in its own text.
    const RtfDocument header = readRtf(placedDocument("{\\header \\pard\\pvpg\\posy100 Boxed\\par}Body\\par"));
    EXPECT_TRUE(header.furniture.placedBoxes.empty());
}

TEST_F(RtfPlacedBoxesTest, APlacedBoxStandsAtItsPlaceOnTheSheet)
{
    // Letter paper, 1440-twip margins: the inside is 9360 x 12960 from (1440, 1440).
    struct Case {
        const char* name;
        QByteArray body;
        QRectF expected;  ///< the box's left, top and width (its height is its text's)
    };
    const Case cases[] = {
        {"on the page", "\\pard\\pvpg\\phpg\\posx2007\\posy5000\\absw3000 Boxed\\par\\pard Body\\par",
         QRectF(2007, 5000, 3000, 0)},
        {"in the margins", "\\pard\\pvmrg\\phmrg\\posx100\\posy200\\absw3000 Boxed\\par\\pard Body\\par",
         QRectF(1540, 1640, 3000, 0)},
        {"centred across the page", "\\pard\\pvpg\\phpg\\posxc\\posy300\\absw2000 Boxed\\par\\pard Body\\par",
         QRectF((12240 - 2000) / 2.0, 300, 2000, 0)},
        {"right in the margins", "\\pard\\pvpg\\posxr\\posy300\\absw2000 Boxed\\par\\pard Body\\par",
         QRectF(1440 + 9360 - 2000, 300, 2000, 0)},
        {"beside its paragraph's line",
         "\\pard First\\par\\pard Second " +
             shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft705\\shptop-130\\shpright1920\\shpbottom335", "",
                       "Boxed") +
             "\\par",
         QRectF(1440 + 705, 0, 1215, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = pagesOf(readRtf(placedDocument(c.body)));
        const auto [page, rect] = pages->placedBox(0);
        EXPECT_EQ(page, 0);
        EXPECT_NEAR(rect.left(), c.expected.left(), 1);
        EXPECT_NEAR(rect.width(), c.expected.width(), 1);
        EXPECT_GT(rect.height(), 100);  // a line of text
        if (c.expected.top() > 0)
            EXPECT_NEAR(rect.top(), c.expected.top(), 1);
        // The body does not make room for it: its text begins at the top of the inside.
        EXPECT_EQ(pages->pageText(0).split(u'\n').front().simplified(),
                  c.expected.top() > 0 ? QStringLiteral("Body") : QStringLiteral("First"));
    }

    // Down from the paragraph: from the top of its anchor's line, which is the second line.
    const auto first = pagesOf(readRtf(placedDocument(
        "\\pard First\\par\\pard Second " +
        shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft0\\shptop0\\shpright1000", "", "Boxed") + "\\par")));
    const auto lower = pagesOf(readRtf(placedDocument(
        "\\pard First\\par\\pard Second " +
        shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft0\\shptop-130\\shpright1000", "", "Boxed") + "\\par")));
    const double lineTop = first->placedBox(0).second.top();
    EXPECT_GT(lineTop, 1440 + 150);  // below the first line
    EXPECT_LT(lineTop, 1440 + 600);
    EXPECT_NEAR(lower->placedBox(0).second.top(), lineTop - 130, 1);

    // Centred down the page: by the box's own height.
    const auto centred = pagesOf(readRtf(placedDocument("\\pard\\pvpg\\phpg\\posxc\\posyc\\absw2000 Boxed\\par\\pard Body\\par")));
    const QRectF box = centred->placedBox(0).second;
    EXPECT_NEAR(box.center().y(), 15840 / 2.0, 1);
    EXPECT_NEAR(box.center().x(), 12240 / 2.0, 1);
}

TEST_F(RtfPlacedBoxesTest, ABoxInATableCellStandsBesideTheCellsText)
{
    // The box is placed from the cell's column, over the text: the cell's text comes first.
    const QByteArray body = "\\trowd\\cellx4680\\cellx9360\\pard\\intbl " +
                            shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft705\\shptop-130\\shpright1920\\shpbottom335",
                                      property("fLayoutInCell", "1"), "C") +
                            "A\\cell B\\cell\\row\\pard After\\par";
    const auto pages = pagesOf(readRtf(placedDocument(body)));
    EXPECT_EQ(pages->pageText(0).simplified(), QStringLiteral("A B After C"));
    const auto [page, rect] = pages->placedBox(0);
    EXPECT_EQ(page, 0);
    EXPECT_NEAR(rect.left(), 1440 + 705, 120);  // from the first cell's left (and its padding)
    EXPECT_LT(rect.top(), 1440);                // 130 twips above the row's top
    EXPECT_GT(rect.top(), 1440 - 200);

    // The second cell's column starts at its own left.
    const QByteArray second = "\\trowd\\cellx4680\\cellx9360\\pard\\intbl A\\cell " +
                              shapeWith("\\shpbxcolumn\\shpbypara\\shpwr3\\shpleft100\\shptop0\\shpright1100", "", "C") +
                              "B\\cell\\row\\pard After\\par";
    EXPECT_NEAR(pagesOf(readRtf(placedDocument(second)))->placedBox(0).second.left(), 1440 + 4680 + 100, 120);
}

TEST_F(RtfPlacedBoxesTest, BoxesGoOnThePageOfTheirAnchor)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* words;  ///< each page's body and boxes
    };
    const Case cases[] = {
        {"frames before the body's text", "\\pard\\pvpg\\posx116\\posy2167\\absw5000 first\\par"
                                          "\\pard\\pvpg\\posx5562\\posy5417\\absw5000 second\\par\\pard plain\\par",
         "plain first second"},
        {"a frame after a page break", "\\pard Body\\par\\page\\pard\\pvpg\\phpg\\posx100\\posy600 Boxed\\par\\pard Next\\par",
         "Body | Next Boxed"},
        {"frames each after a page break",
         "\\pard\\pvpg\\phpg\\posx2007\\posy597 one\\par\\page\\pard\\pvpg\\phpg\\posx2007\\posy597 two\\par"
         "\\page\\pard\\pvpg\\phpg\\posx2007\\posy597 three\\par\\pard End\\par",
         "one | two | End three"},
        {"a shape on the second page", "\\pard Body\\par\\page\\pard Next " +
                                           shapeWith("\\shpbxpage\\shpbypage\\shpleft0\\shptop0\\shpright2000", "", "Boxed") +
                                           "\\par",
         "Body | Next Boxed"},
        {"a frame after the last paragraph", "\\pard Body\\par\\pard\\pvpg\\posy100 Boxed\\par", "Body Boxed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordsOf(c.body).toStdString(), c.words);
    }
}

TEST_F(RtfPlacedBoxesTest, PlacedBoxesAreDrawnOverTheTextOrUnderIt)
{
    // A filled box on the page: its ink is where the box is, drawn over the text (or under it).
    const auto drawn = [](const QByteArray& words) {
        const QByteArray shape = shapeWith("\\shpbxpage\\shpbypage\\shpleft1440\\shptop1440\\shpright4320\\shpbottom2880" + words,
                                           property("fillColor", "255") + property("fLine", "0"), "X");
        const auto pages = pagesOf(readRtf(placedDocument("\\pard\\fs48 WWWWWWWWWWWWWWWW " + shape + "\\par")));
        QImage image(1224, 1584, QImage::Format_RGB32);  // a tenth of a twip's resolution
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        pages->drawPage(painter, 0);
        painter.end();
        return image;
    };
    const QImage over = drawn("");
    const QImage under = drawn("\\shpfblwtxt1");
    // Inside the box, where the text's first line runs (right of the box's own "X"): red over
    // the text, the text's black over red under it.
    int redOver = 0, darkOver = 0, darkUnder = 0;
    for (int y = 150; y < 180; ++y)
        for (int x = 200; x < 420; ++x) {
            const QRgb o = over.pixel(x, y);
            redOver += qRed(o) > 200 && qGreen(o) < 80 ? 1 : 0;
            darkOver += qGray(o) < 60 ? 1 : 0;
            darkUnder += qGray(under.pixel(x, y)) < 60 ? 1 : 0;
        }
    EXPECT_GT(redOver, 1000);
    EXPECT_EQ(darkOver, 0);
    EXPECT_GT(darkUnder, 100);
    // Outside the box nothing red.
    EXPECT_FALSE(qRed(over.pixel(100, 1000)) > 200 && qGreen(over.pixel(100, 1000)) < 80);
}

// A box keeps the height it is given and cuts its text off at its bottom edge, unless it grows
// to hold its text. Lines of 12 points (276 twips each, the first 72 twips down in a shape, at
// the top of a frame): in a shape 700 twips high the third line starts inside it and the fourth
// below it; in a frame 540 twips high the second starts inside it and the third below it.
TEST_F(RtfPlacedBoxesTest, ABoxOfItsOwnHeightCutsItsTextOff)
{
    const QByteArray lines = "\\pard One\\par\\pard Two\\par\\pard Three\\par\\pard Four\\par";
    const QByteArray shapeWords = "\\shpbxpage\\shpbypage\\shpleft1440\\shptop1440\\shpright4320\\shpbottom2140";
    struct Case {
        const char* name;
        QByteArray box;
        bool cut;
    };
    const Case cases[] = {
        {"a shape", shapeWith(shapeWords, property("fLine", "0"), lines), true},
        {"a shape with a border", shapeWith(shapeWords, "", lines), true},
        {"a shape that grows with its text", shapeWith(shapeWords, property("fFitShapeToText", "1"), lines), false},
        {"a shape without a height", shapeWith("\\shpbxpage\\shpbypage\\shpleft1440\\shptop1440\\shpright4320", "", lines),
         false},
        {"a frame of an exact height",
         "\\pard\\pvpg\\phpg\\posx1440\\posy1440\\absw2880\\absh-540 One\\par\\pard\\pvpg\\phpg\\posx1440\\posy1440"
         "\\absw2880\\absh-540 Two\\par\\pard\\pvpg\\phpg\\posx1440\\posy1440\\absw2880\\absh-540 Three\\par",
         true},
        {"a frame of a least height",
         "\\pard\\pvpg\\phpg\\posx1440\\posy1440\\absw2880\\absh540 One\\par\\pard\\pvpg\\phpg\\posx1440\\posy1440"
         "\\absw2880\\absh540 Two\\par\\pard\\pvpg\\phpg\\posx1440\\posy1440\\absw2880\\absh540 Three\\par",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool frame = c.box.startsWith("\\pard");
        const auto pages = pagesOf(readRtf(placedDocument(c.box + "\\pard Body\\par")));
        const QString words = pageWords(*pages);
        EXPECT_TRUE(words.contains(QStringLiteral("Two")));
        const QString last = frame ? QStringLiteral("Three") : QStringLiteral("Four");
        EXPECT_EQ(words.contains(last), !c.cut) << words.toStdString();
        const QRectF rect = pages->placedBox(0).second;
        if (c.cut)
            EXPECT_NEAR(rect.height(), frame ? 540 : 700, 1);
        else
            EXPECT_GT(rect.height(), frame ? 540 + 200 : 700 + 200);

        // Nothing is drawn below a box that cuts its text off.
        QImage image(1224, 1584, QImage::Format_RGB32);  // a tenth of a twip's resolution
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        pages->drawPage(painter, 0);
        painter.end();
        const int bottom = (1440 + (frame ? 540 : 700)) / 10;  // the height the box is given
        int inkBelow = 0;
        for (int y = bottom + 2; y < bottom + 40; ++y)
            for (int x = 144; x < 432; ++x)
                inkBelow += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_EQ(inkBelow == 0, c.cut) << inkBelow;
    }
}

TEST_F(RtfPlacedBoxesTest, AbsurdPlacesStayOnTheSheet)
{
    const QByteArray cases[] = {
        "\\pard\\pvpg\\phpg\\posx2147483647\\posy2147483647\\absw2147483647\\absh-2147483647 Boxed\\par",
        "\\pard\\pvpg\\phpg\\posnegx-2147483647\\posnegy-2147483647 Boxed\\par",
        shapeWith("\\shpbxpage\\shpbypage\\shpleft-2147483648\\shptop2147483647\\shpright2147483647\\shpbottom-5"
                  "\\shpz-2147483648",
                  property("posv", "99") + property("posrelv", "-7"), "Boxed"),
        shapeWith("\\shpbypara\\shpwr3\\shptop-2147483648", "", "Boxed"),
    };
    for (const QByteArray& box : cases) {
        SCOPED_TRACE(box.toStdString());
        const auto pages = pagesOf(readRtf(placedDocument(box + "\\pard After\\par")));
        const auto [page, rect] = pages->placedBox(0);
        EXPECT_EQ(page, 0);
        EXPECT_GE(rect.left(), 0);
        EXPECT_GE(rect.top(), 0);
        EXPECT_LE(rect.left(), 12240);
        EXPECT_LE(rect.top(), 15840);
        EXPECT_LE(rect.width(), 15840 * 40);
        QImage image(122, 158, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.scale(0.01, 0.01);
        pages->drawPage(painter, 0);
    }
}
