// Recording a picture of one of the host's windows.
#include "support/TestSupport.h"

#include "capture/FormCapture.h"

#include <quireline/Preview.h>

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace quireline {
namespace {

class FormCaptureTest : public ComponentTest {};

TEST_F(FormCaptureTest, DrawFormRecordsTheWindowAtItsOwnSize)
{
    QWidget form;
    form.resize(320, 200);
    form.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The short pause after the window is exposed gives it time to paint its red background before
    // DrawForm records it.
    QTest::qWait(100);
    Preview p;
    // The two numbers are where the picture goes on the page, in twips (one inch across, half an
    // inch down), and the record must keep them as its current position.
    p.DrawForm(&form, 1440, 720);
    ASSERT_EQ(p.Count(), 1);
    const DrawingRecord& picture = record(1);
    EXPECT_EQ(picture.sSystem, QStringLiteral("BITMAP"));
    EXPECT_EQ(picture.nCurrentX, 1440);
    EXPECT_EQ(picture.nCurrentY, 720);
    EXPECT_EQ(picture.nX1, -1);  // its own size
    const QImage saved(picture.sText);
    ASSERT_FALSE(saved.isNull());
    // The picture's own size in twips is the window's size in twips.
    const double dpi = form.screen()->logicalDotsPerInch();
    // Pixels times 1440 over dots per inch gives twips, and dotsPerMeter times 0.0254 is dots per
    // inch: a 320-pixel window at 96 dpi is 4800 twips. The 15-twip tolerance absorbs the rounding
    // of dots per metre.
    EXPECT_NEAR(saved.width() * 1440.0 / (saved.dotsPerMeterX() * 0.0254), 320 * 1440.0 / dpi, 15);
    EXPECT_NEAR(saved.height() * 1440.0 / (saved.dotsPerMeterY() * 0.0254), 200 * 1440.0 / dpi, 15);
    EXPECT_EQ(saved.pixelColor(160, 100), QColor(255, 0, 0));  // what the window shows
}

// Where the screen can be read, the window is taken as the user sees it: a window over it shows.
TEST_F(FormCaptureTest, ACoveringWindowShowsOnAReadableScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the screen can be read only on X11 (ctest capture_tests_on_screen runs this under Xvfb)";
    QWidget form;
    form.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    form.setGeometry(100, 100, 200, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget cover;
    cover.setStyleSheet(QStringLiteral("background: rgb(0, 0, 255);"));
    cover.setGeometry(250, 250, 100, 100);
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    QTest::qWait(200);
    const FormCapture::Result capture = FormCapture::captureWholeForm(&form);
    ASSERT_FALSE(capture.picture.isNull()) << capture.error.toStdString();
    EXPECT_EQ(capture.method, FormCapture::Method::Screen);
    // The screen capture starts at the frame's top-left corner, so a point inside a window is
    // mapped to the screen and then taken relative to that corner. The cover spans 250 to 350,
    // over the form's lower-right part (100 to 300).
    const QPoint inside = form.mapToGlobal(QPoint(20, 20)) - form.frameGeometry().topLeft();
    const QPoint covered = cover.mapToGlobal(QPoint(20, 20)) - form.frameGeometry().topLeft();
    EXPECT_EQ(capture.picture.pixelColor(inside), QColor(255, 0, 0));
    EXPECT_EQ(capture.picture.pixelColor(covered), QColor(0, 0, 255));
}

TEST_F(FormCaptureTest, NoWindowRaisesAndRecordsNothing)
{
    Preview p;
    try {
        // A null window must raise an AutomationError naming Preview.DrawForm as its source.
        p.DrawForm(nullptr, 0, 0);
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Preview.DrawForm"));
    }
    // The failed call leaves no record behind.
    EXPECT_EQ(p.Count(), 0);
}

TEST_F(FormCaptureTest, RecordedEvenWhileThePreviewIsShown)
{
    QWidget form;
    form.resize(50, 40);
    form.show();
    Preview p;
    // Marking the preview window visible checks that a shown preview does not stop recording.
    component().window.visible = true;
    p.DrawForm(&form, 0, 0, 720, 576);
    EXPECT_EQ(p.Count(), 1);
}

} // namespace
} // namespace quireline
