/*
 * Checks the drawing records that Preview's shape calls append to the engine's document: lines,
 * points, circles, pictures from files and from memory, check boxes, radio buttons, bullets and
 * circular text. Each test reads the records back in order through record(i) and compares
 * coordinates, colours, line options and text. It also checks that the object's position, its
 * colour and the shared state are left as they were. The fixture adds kinds(), which lists each
 * record's sSystem tag. Memory pictures go to temporary files that are removed with the document.
 * Nothing is recorded while the component window is shown or minimized.
 */
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include "fonts/TextMetrics.h"

#include <quireline/Preview.h>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

using namespace quireline;

namespace {

class Shapes : public ComponentTest {
protected:
    // Walks indices 1 to Count(), the range record() uses, so records without a tag appear as
    // empty strings.
    QStringList kinds()
    {
        QStringList out;
        for (int32_t i = 1; i <= engine().document().Count(); ++i)
            out << record(i).sSystem;
        return out;
    }
};

} // namespace

TEST_F(Shapes, LinesPointsAndCirclesCarryTheirCoordinates)
{
    Preview p;
    p.setForeColor(0x123456);
    p.setCurrentX(100);
    p.setCurrentY(200);
    // The fifth and sixth arguments set the colour and line option of this record only. The object
    // and the state keep 0x123456.
    p.DrawLine(0, 0, 1000, 1000, 255, 1);
    // Without a colour argument, the point takes the current fore colour.
    p.DrawPSet(30, 40);
    // After the radius come colour, start, end and a last value stored in sOptionLine. Start and
    // end reach nX2 and nY2 only when both are given, as the fourth record shows.
    p.DrawCircle(500, 600, 250.5f, QVariant(), 0.5, QVariant(), 0.5);
    p.DrawCircle(500, 600, 100, 0xFF, 0.25, 1.5);
    ASSERT_EQ(kinds(), (QStringList{"LINE", "PSET", "CIRCLE", "CIRCLE"}));
    const DrawingRecord& line = record(1);
    EXPECT_EQ(line.sOptionLine, 1);
    EXPECT_EQ(line.nForeColor, 255);
    EXPECT_EQ(line.nX2, 1000);
    EXPECT_EQ(line.nY2, 1000);
    EXPECT_EQ(line.nCurrentX, 100);  // anchored at the current position
    EXPECT_EQ(line.nCurrentY, 200);
    EXPECT_EQ(p.ForeColor(), 0x123456);
    EXPECT_EQ(engine().state().nForeColor, 0x123456);
    EXPECT_EQ(record(2).nX1, 30);
    EXPECT_EQ(record(2).nForeColor, 0x123456);
    const DrawingRecord& full = record(3);  // a start without an end draws the whole circle
    EXPECT_EQ(full.sRadius, 250.5f);
    EXPECT_EQ(full.nX2, 0);
    EXPECT_EQ(full.nY2, 0);
    EXPECT_EQ(full.sOptionLine, 0.5f);
    EXPECT_EQ(record(4).nX2, 0.25f);
    EXPECT_EQ(record(4).nY2, 1.5f);
    EXPECT_EQ(record(4).sOptionLine, 0);
}

TEST_F(Shapes, ArgumentsThatDoNotConvertKeepTheStateValues)
{
    Preview p;
    p.setForeColor(77);
    // Strings that do not parse leave the colour at the fore colour 77 and the option at 0.
    // Numeric strings convert, even with spaces around them.
    p.DrawLine(0, 0, 10, 10, QStringLiteral("red"), QStringLiteral("box"));
    p.DrawLine(0, 0, 10, 10, QStringLiteral("255"), QStringLiteral(" 2 "));
    EXPECT_EQ(record(1).nForeColor, 77);
    EXPECT_EQ(record(1).sOptionLine, 0);
    EXPECT_EQ(record(2).nForeColor, 255);
    EXPECT_EQ(record(2).sOptionLine, 2);
}

TEST_F(Shapes, PictureFromAFileFollowsAnEmptyLine)
{
    Preview p;
    p.setCurrentX(700);
    p.setCurrentY(1000);
    // The height of one text line, which an empty picture name moves down by.
    const int32_t line = p.TextHeight(QStringLiteral("A"));
    // A name of only spaces records an entry with an empty tag and text, sets X to 0 and moves Y
    // to 1000 + line.
    p.DrawPicture(QStringLiteral("   "));
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(record(1).sSystem, QString());
    EXPECT_EQ(record(1).sText, QString());
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 1000 + line);

    // A real name first adds another empty line and then the BITMAP record. The record has X 0, Y
    // 500, and the size values 1440 and -1, while Y ends two lines below 1000.
    p.DrawPicture(QStringLiteral(" logo.png"), -1, 500, 1440, -1);
    ASSERT_EQ(kinds(), (QStringList{"", "", "BITMAP"}));
    const DrawingRecord& picture = record(3);
    EXPECT_EQ(picture.sText, QStringLiteral(" logo.png"));  // as given, untrimmed
    EXPECT_EQ(picture.nCurrentX, 0);
    EXPECT_EQ(picture.nCurrentY, 500);
    EXPECT_EQ(picture.nX1, 1440);
    EXPECT_EQ(picture.nY1, -1);
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 1000 + 2 * line);
}

TEST_F(Shapes, PictureFromMemoryIsSavedToAPrivateTemporaryFile)
{
    Preview p;
    QImage opaque(8, 4, QImage::Format_RGB32);
    opaque.fill(QColor(10, 200, 30));
    QImage clear(8, 4, QImage::Format_ARGB32);
    clear.fill(QColor(0, 0, 255, 100));
    p.setCurrentY(300);
    // Memory pictures skip the empty line and leave CurrentY at 300. The 800 goes to nX1, and the
    // omitted height is stored as -1.
    p.DrawPictureMemory(opaque, 100, 200, 800);
    p.DrawPictureMemory(QPixmap::fromImage(clear), 100, 200);
    ASSERT_EQ(kinds(), (QStringList{"BITMAP", "BITMAP"}));  // no empty line first
    EXPECT_EQ(p.CurrentY(), 300);
    const QString first = record(1).sText;
    const QString second = record(2).sText;
    EXPECT_NE(first, second);
    // Each picture gets its own file in the system temporary directory. The opaque image is saved
    // as BMP and the one with alpha as PNG.
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(QDir::tempPath() + "/x").absolutePath());
    EXPECT_TRUE(first.endsWith(QStringLiteral(".bmp")));
    EXPECT_TRUE(second.endsWith(QStringLiteral(".png")));  // transparency needs a format that keeps it
    // The saved files must give other users neither read nor write permission.
    EXPECT_EQ(QFileInfo(first).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // Reading the files back confirms that the pixels survived, including alpha 100 in the PNG.
    const QImage back = QImageReader(first).read();
    EXPECT_EQ(back.size(), opaque.size());
    EXPECT_EQ(back.pixelColor(3, 2), QColor(10, 200, 30));
    EXPECT_EQ(QImageReader(second).read().pixelColor(1, 1).alpha(), 100);
    EXPECT_EQ(record(1).nX1, 800);
    EXPECT_EQ(record(1).nY1, -1);

    p.KillDoc();  // nothing names the files any more
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    // A null image raises automation error 481 from Preview.DrawPictureMemory and records nothing.
    EXPECT_TRUE(raisesAutomationError([&] { p.DrawPictureMemory(QImage(), 0, 0); }, 481,
                                      QStringLiteral("Preview.DrawPictureMemory")));
    EXPECT_EQ(p.Count(), 0);
}

TEST_F(Shapes, AFullTemporaryFolderIsReportedWithTheSystemsReason)
{
    Preview p;
    QImage large(400, 400, QImage::Format_RGB32);  // some 640 kB as a bitmap
    large.fill(Qt::blue);
    try {
        // While limit is in scope and active, saving the large bitmap fails. The description
        // starts with the temporary path and ends with the system's reason.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        p.DrawPictureMemory(large, 0, 0);
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "nothing raised";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Preview.DrawPictureMemory"));
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Cannot save the picture to ") + QDir::tempPath()))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(QStringLiteral(": File too large"))) << e.description().toStdString();
    }
    EXPECT_EQ(p.Count(), 0);  // nothing recorded
}

TEST_F(Shapes, CheckBoxRecords)
{
    Preview p;
    p.setCurrentX(5);
    p.setForeColor(0x00FF00);
    // With both flags true, five records appear: a shadow at the given rectangle, then a white
    // box, its outline and two diagonals, here offset up and left by 100.
    p.DrawCheckBox(1000, 1000, 500, 500, true, true);
    ASSERT_EQ(p.Count(), 5);
    struct Expected {
        float x1, y1, x2, y2, mode;
        int32_t color;
    };
    const Expected expected[] = {
        {1000, 1000, 1500, 1500, 2, 0},        // shadow
        {900, 900, 1400, 1400, 2, 0xFFFFFF},   // white box
        {900, 900, 1400, 1400, 1, 0},          // its outline
        {900, 900, 1400, 1400, 0, 0},          // diagonals
        {900, 1400, 1400, 900, 0, 0},
    };
    for (int i = 0; i < 5; ++i) {
        const DrawingRecord& r = record(i + 1);
        EXPECT_EQ(r.nX1, expected[i].x1) << i;
        EXPECT_EQ(r.nY1, expected[i].y1) << i;
        EXPECT_EQ(r.nX2, expected[i].x2) << i;
        EXPECT_EQ(r.nY2, expected[i].y2) << i;
        EXPECT_EQ(r.sOptionLine, expected[i].mode) << i;
        EXPECT_EQ(r.nForeColor, expected[i].color) << i;
        EXPECT_EQ(r.nCurrentX, i == 0 ? 1000 : 900) << i;
    }
    // The position and the state's fore colour are left as they were before the call.
    EXPECT_EQ(p.CurrentX(), 5);
    EXPECT_EQ(engine().state().nForeColor, 0x00FF00);
    // With both flags false, only two records are added.
    p.DrawCheckBox(0, 0, 100, 100, false, false);
    EXPECT_EQ(p.Count(), 7);
}

TEST_F(Shapes, RadioButtonAndBullet)
{
    Preview p;
    p.setDrawWidth(40);
    p.setDrawStyle(3);
    p.setCurrentX(11);
    p.setCurrentY(22);
    // With the flag true, four circles are drawn at the centre: the given radius 30, then 1, 5 and
    // 9, all with line option 1.
    p.DrawRadio(2000, 3000, 30, true);
    ASSERT_EQ(p.Count(), 4);
    const float radii[] = {30, 1, 5, 9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(record(i + 1).sRadius, radii[i]);
        EXPECT_EQ(record(i + 1).nCurrentX, 2000);
        EXPECT_EQ(record(i + 1).sOptionLine, 1);
    }
    // Afterwards DrawWidth reads 1 and the state's draw style reads 0 instead of the 40 and 3 set
    // earlier, while CurrentX is restored.
    EXPECT_EQ(p.DrawWidth(), 1);
    EXPECT_EQ(engine().state().nDrawStyle, 0);
    EXPECT_EQ(p.CurrentX(), 11);

    p.KillDoc();
    p.setCurrentX(11);
    p.setCurrentY(22);
    p.setForeColor(255);
    // The circles sit at x 1000, one text height below y 2000 as measured in the window's font, in
    // colour 0. The text starts 30 to the right, at 1030, in fore colour 255.
    p.DrawBulletText(1000, 2000, QStringLiteral("Item"), 30);
    const FontSpec windowFont = component().window.font;
    const int32_t t = TextMetrics::instance().height(windowFont, QStringLiteral("Item"));
    ASSERT_EQ(p.Count(), 4);  // radii 1, 5, 9 and the text
    EXPECT_EQ(record(1).nX1, 1000);
    EXPECT_EQ(record(1).nY1, 2000 + t);
    EXPECT_EQ(record(1).nForeColor, 0);
    EXPECT_EQ(record(4).sText, QStringLiteral("Item"));
    EXPECT_EQ(record(4).nCurrentX, 1030);
    EXPECT_EQ(record(4).nCurrentY, 2000);
    EXPECT_EQ(record(4).nForeColor, 255);
    EXPECT_EQ(p.CurrentX(), 11);
    EXPECT_EQ(p.CurrentY(), 22);
}

TEST_F(Shapes, CircularTextRecord)
{
    Preview p;
    p.setCurrentX(1);
    // Called on the engine: the centre 4000, 5000 becomes the record position, start 90 goes to
    // sOptionLine and the radius to sRadius.
    engine().DrawCircularText(QStringLiteral("around"), 90, 1000, 4000, 5000, 179.5f, true);
    const DrawingRecord& r = record(1);
    EXPECT_EQ(r.sSystem, QStringLiteral("CIRCULARTEXT"));
    EXPECT_EQ(r.nCurrentX, 4000);
    EXPECT_EQ(r.nCurrentY, 5000);
    EXPECT_EQ(r.sOptionLine, 90);
    EXPECT_EQ(r.sRadius, 1000);
    EXPECT_EQ(r.nTextRotation, 180);  // rounded, halves to even
    // The true flag stores Lines in this record's sData only; the state's sData stays empty.
    EXPECT_EQ(r.sData, QStringLiteral("Lines"));
    EXPECT_EQ(r.sKey(), QStringLiteral("0000005000004000"));
    EXPECT_EQ(engine().state().sData, QString());
    EXPECT_EQ(p.CurrentX(), 1);
}

// A host records circular text through the public member: the same record as the engine's.
TEST_F(Shapes, CircularTextFromTheHost)
{
    // Each case lists inputs with the expected rotation and sData. A fresh Preview per case keeps
    // the result as the only record.
    struct Case {
        const char* text;
        float start;
        float radius;
        int32_t x;
        int32_t y;
        float arc;
        bool lines;
        int32_t rotation;  // the arc, rounded with halves to even
        const char* data;
    };
    // The second case shows that a negative start and fractional radius pass unchanged, while an
    // arc of 270.5 rounds to the even 270.
    const Case cases[] = {
        {"around", 90, 1000, 4000, 5000, 179.5f, true, 180, "Lines"},
        {"ring", -45.5f, 720.25f, 100, 200, 270.5f, false, 270, ""},
        {"", 0, 0, 0, 0, 0, true, 0, "Lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Preview p;
        p.setCurrentX(7);
        p.DrawCircularText(QString::fromLatin1(c.text), c.start, c.radius, c.x, c.y, c.arc, c.lines);
        ASSERT_EQ(p.Count(), 1);
        const DrawingRecord& r = record(1);
        EXPECT_EQ(r.sSystem, QStringLiteral("CIRCULARTEXT"));
        EXPECT_EQ(r.sText, QString::fromLatin1(c.text));
        EXPECT_EQ(r.nCurrentX, c.x);
        EXPECT_EQ(r.nCurrentY, c.y);
        EXPECT_EQ(r.sOptionLine, c.start);
        EXPECT_EQ(r.sRadius, c.radius);
        EXPECT_EQ(r.nTextRotation, c.rotation);
        EXPECT_EQ(r.sData, QString::fromLatin1(c.data));
        EXPECT_EQ(p.CurrentX(), 7);  // the position is left alone
    }
    Preview p;
    p.DrawCircularText(QStringLiteral("x"), 90, 1000, 1, 2, 90);
    EXPECT_EQ(record(1).sData, QString());  // no guide lines unless asked for
}

TEST_F(Shapes, NothingIsRecordedWhileTheWindowIsShownOrMinimized)
{
    Preview p;
    // Each call is tried once with the window visible and once minimized but hidden; neither case
    // may add a record.
    for (bool minimized : {false, true}) {
        component().window.visible = !minimized;
        component().window.minimized = minimized;
        p.DrawLine(0, 0, 1, 1);
        p.DrawPSet(0, 0);
        p.DrawCircle(0, 0, 5);
        p.DrawPicture(QStringLiteral("x.bmp"));
        p.DrawCheckBox(0, 0, 5, 5);
        p.DrawRadio(0, 0, 5);
        p.DrawBulletText(0, 0, QStringLiteral("x"));
        p.DrawPageBorder();
        p.DrawCircularText(QStringLiteral("x"), 90, 1000, 1, 2, 90);
        EXPECT_EQ(p.Count(), 0);
    }
}
