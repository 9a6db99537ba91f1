// Zoom and scrolling: the zoom list and box, the fitted views, the zoom steps, the wheel, and
// pages drawn from their records at the zoom and pixel ratio shown.
#include "WindowTestSupport.h"
#include "window/ZoomRules.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

using namespace quireline;

namespace {

// Helpers that the zoom tests share on top of the window fixture.
class ZoomTest : public WindowTest {
protected:
    // Returns the text after the first " : " in the title; for example, "Print Preview : 100%"
    // gives "100%".
    static QString zoomInTitle(PreviewWindow* w) { return w->windowTitle().section(QStringLiteral(" : "), 1); }
    static void wheel(PageView* view, QPointF at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A wheel event that has only an angle delta and no pixel delta, sent straight to the
        // viewport; a negative delta moves down the page.
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    static QSizeF areaInPixels(PageView* view) { return QSizeF(view->viewport()->size()); }
};

} // namespace

TEST_F(ZoomTest, TypedZoomsAreLimitedAndShownInTheBox)
{
    Preview p;
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Preview : 100%"));
    ZoomList* list = w->zoomList();
    // Each case holds the typed text, the zoom that Enter should give, the text of the box and the
    // list index. 5 is raised to 10 and 300 is lowered to 200, which is entry 0. 75 matches entry
    // 3 of the list checked below, while 80 matches no entry.
    const struct {
        const char* typed;
        double zoom;
        const char* box;
        int entry;  // the list entry selected, -1 for none
    } cases[] = {
        {"5", 10, "10%", -1},  {"300", 200, "200%", 0}, {"75", 75, "75%", 3},
        {"80", 80, "80%", -1}, {"7a5", 75, "75%", 3},   // letters are not taken
    };
    for (const auto& c : cases) {
        w->pageView()->setZoom(100);  // so each typed value is news
        typeAndEnter(list->lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->zoom(), c.zoom) << c.typed;
        EXPECT_EQ(w->pageView()->zoom(), c.zoom) << c.typed;
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.box)) << c.typed;
        EXPECT_EQ(list->currentIndex(), c.entry) << c.typed;
        EXPECT_EQ(zoomInTitle(w), QString::fromLatin1(c.box)) << c.typed;
    }
    const QStringList entries{QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                              QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%"),
                              QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("Two Pages")};
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->itemText(i);
    EXPECT_EQ(listed, entries);
}

TEST_F(ZoomTest, FittedViewsFitThePageArea)
{
    Preview p;
    recordPages(p, 3);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    PageView* view = w->pageView();
    // Twips per screen pixel at 100 %, used to turn the 100-twip margin into pixels.
    const double tpp = view->screenTwipsPerPixel();

    button(w, "PageWidth")->trigger();
    settle();
    QRectF page = view->pageRect(0);
    // At page width the page fills the viewport less a 100-twip margin, to within one pixel; for
    // example, at 15 twips per pixel the margin is about 6.7 pixels.
    EXPECT_NEAR(page.width(), view->viewport()->width() - 100 / tpp, 1.0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(zoomInTitle(w), ZoomRules::percentText(w->zoom()));

    button(w, "WholePage")->trigger();
    settle();
    page = view->pageRect(0);
    EXPECT_TRUE(QRectF(QPointF(), areaInPixels(view)).contains(page));
    EXPECT_NEAR(page.height(), view->viewport()->height() - 100 / tpp, 1.0);  // a portrait page in a wide area
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

    button(w, "2Pages")->trigger();
    settle();
    EXPECT_TRUE(view->twoPages());
    // In the two-page view the zoom reads -1 and does not name a percentage.
    EXPECT_EQ(w->zoom(), -1);
    EXPECT_EQ(zoomInTitle(w), QStringLiteral("Two Pages"));
    EXPECT_EQ(w->zoomList()->currentText(), QStringLiteral("Two Pages"));
    const QRectF left = view->pageRect(0), right = view->pageRect(1);
    EXPECT_TRUE(QRectF(QPointF(), areaInPixels(view)).contains(left.united(right)));
    EXPECT_GT(right.left(), left.right());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    button(w, "Last")->trigger();  // no page after the last: only one shown
    EXPECT_TRUE(view->pageRect(1).isEmpty());
    button(w, "100Pc")->trigger();
    EXPECT_FALSE(view->twoPages());
    EXPECT_EQ(view->zoom(), 100);
    closeWindow();

    // One page: two pages change nothing but the box's text.
    Preview one;
    recordPages(one, 1);
    w = open(one);
    // With a single page there is no second page to place beside the first.
    w->applyZoomChoice(QStringLiteral("Two Pages"));
    EXPECT_FALSE(w->pageView()->twoPages());
    EXPECT_EQ(w->pageView()->zoom(), 100);
    EXPECT_EQ(w->zoomList()->currentText(), QStringLiteral("Two Pages"));
    closeWindow();

    // Landscape pages are shown whole too.
    Preview wide;
    wide.setOrientation(prORLandscape);
    recordPages(wide, 2);
    w = open(wide);
    view = w->pageView();
    // For landscape pages, the whole-page and two-page views must both fit in the area while each
    // page stays wider than it is tall.
    for (const char* fit : {"WholePage", "2Pages"}) {
        button(w, fit)->trigger();
        settle();
        const QRectF shown = view->pageRect(0).united(view->pageRect(1));
        EXPECT_TRUE(QRectF(QPointF(), areaInPixels(view)).contains(shown)) << fit;
        EXPECT_GT(view->pageRect(0).width(), view->pageRect(0).height()) << fit;
    }
}

TEST_F(ZoomTest, TheSameChoiceAgainDoesNothingUntilTheWindowIsResized)
{
    Preview p;
    recordPages(p, 1);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    w->applyZoomChoice(QStringLiteral("Page Width"));
    settle();
    const double wide = w->zoom();
    EXPECT_NE(wide, 100);
    w->pageView()->setZoom(75);  // moved by other means
    w->applyZoomChoice(QStringLiteral("Page Width"));
    // Choosing the same entry again is ignored, so the zoom set by other means stays at 75.
    EXPECT_EQ(w->pageView()->zoom(), 75);
    w->resize(w->width() - 100, w->height());
    settle();
    w->applyZoomChoice(QStringLiteral("Page Width"));  // computed again for the new width
    // The narrower window gives a smaller page-width zoom, and the view follows it.
    EXPECT_LT(w->zoom(), wide);
    EXPECT_EQ(w->pageView()->zoom(), w->zoom());
}

TEST_F(ZoomTest, ZoomButtonsAndMouseClicksStepByQuarters)
{
    Preview p;
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        button(w, "Zoom")->trigger();
        seen.push_back(w->zoom());
    }
    for (int i = 0; i < 8; ++i) {
        button(w, "UnZoom")->trigger();
        seen.push_back(w->zoom());
    }
    // Each step is 25. Zooming in stops at 200. Zooming out stays at 25, because another step
    // would fall below the 10 % limit tested in ZoomRulesTest.
    EXPECT_EQ(seen, (std::vector<double>{125, 150, 175, 200, 200, 175, 150, 125, 100, 75, 50, 25, 25}));
    w->applyZoomChoice(QStringLiteral("100%"));  // after the buttons the list's 100% applies again
    EXPECT_EQ(w->zoom(), 100);

    PageView* view = w->pageView();
    settle();
    const QPoint onPage = view->pageRect(0).center().toPoint();
    QMouseEvent move(QEvent::MouseMove, onPage, view->viewport()->mapToGlobal(onPage), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);  // the magnifier
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPage);
    // A left click on the page steps the zoom in, and a right click steps it back out.
    EXPECT_EQ(w->zoom(), 125);
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, view->pageRect(0).center().toPoint());
    EXPECT_EQ(w->zoom(), 100);

    w->applyZoomChoice(QStringLiteral("Two Pages"));
    button(w, "Zoom")->trigger();  // out of the two-page view, at 100 %
    EXPECT_FALSE(view->twoPages());
    EXPECT_EQ(w->zoom(), 100);
    closeWindow();

    Preview still;
    // With the zoom button hidden, neither zoomIn nor a click on the page changes the zoom.
    still.setShowZoomButton(false);
    recordPages(still, 1);
    w = open(still);
    w->zoomIn();
    QTest::mouseClick(w->pageView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->pageView()->pageRect(0).center().toPoint());
    EXPECT_EQ(w->zoom(), 100);
}

TEST_F(ZoomTest, WheelScrollsFourHundredTwipsOverThePageOnly)
{
    Preview p;
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    w->applyZoomChoice(QStringLiteral("200%"));
    settle();
    PageView* view = w->pageView();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    const QPointF middle = QRectF(view->viewport()->rect()).center();
    wheel(view, middle, -120);
    // The scroll bar counts in twips, so one notch reads as 400 at any zoom.
    EXPECT_EQ(v->value(), 400);
    wheel(view, middle, -360);  // a delta of three notches is still one message: one step
    EXPECT_EQ(v->value(), 800);
    for (int i = 0; i < 4; ++i)
        wheel(view, middle, -30);  // a fine wheel: four parts of a notch make one step
    EXPECT_EQ(v->value(), 1200);
    wheel(view, middle, 120);
    EXPECT_EQ(v->value(), 800);
    // With Ctrl held, the wheel scrolls sideways and the vertical position does not move.
    wheel(view, middle, -120, Qt::ControlModifier);
    EXPECT_EQ(h->value(), 400);
    EXPECT_EQ(v->value(), 800);
    // At the bottom, the wheel neither scrolls further nor turns to the next page.
    v->setValue(v->maximum());
    wheel(view, middle, -120);
    EXPECT_EQ(v->value(), v->maximum());
    EXPECT_EQ(view->currentPage(), 0);  // the wheel never turns the page

    w->applyZoomChoice(QStringLiteral("50%"));  // grey beside the page
    settle();
    ASSERT_GT(v->maximum(), 0);
    // At 50 % the point (2, 40) lies on the grey area left of the page, where the wheel does not
    // scroll.
    wheel(view, QPointF(2, 40), -120);
    EXPECT_EQ(v->value(), 0);
    // With mouse zoom turned off, the test expects that even a wheel over the page leaves the
    // position at 0.
    p.setAllowMouseToZoom(false);
    w->activateWindow();
    QCoreApplication::processEvents();
    view->setMouseZoom(false);
    wheel(view, view->pageRect(0).center(), -120);
    EXPECT_EQ(v->value(), 0);
}

TEST_F(ZoomTest, PagesAreDrawnFromTheRecordsAtTheZoomAndPixelRatioShown)
{
    Preview p;
    p.setDrawWidth(15);
    p.DrawLine(3000, 1000, 3000, 9000);
    recordPages(p, 2);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    PageView* view = w->pageView();
    const qreal dpr = view->viewport()->devicePixelRatioF();
    // When a scale factor is forced through the environment, the viewport's pixel ratio must match
    // it.
    if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        EXPECT_EQ(dpr, scale.toDouble());
    }
    for (const char* zoom : {"25", "75", "100", "150", "200"}) {
        w->applyZoomChoice(QString::fromLatin1(zoom));
        // Twips per device pixel at this zoom. For example, 15 screen twips per pixel at 200 % and
        // a ratio of 1 gives 7.5, so the 11906-twip page is ceil(1587.47) = 1588 pixels wide.
        const double tpp = view->screenTwipsPerPixel() * 100 / w->zoom() / dpr;
        const QImage shown = view->picture(0);
        EXPECT_EQ(shown.devicePixelRatio(), dpr) << zoom;
        EXPECT_EQ(shown.width(), int(std::ceil(11906 / tpp))) << zoom;
        // A fresh drawing of the page at the same resolution; the shown picture must equal it
        // exactly.
        QImage drawn = component().drawPagePicture(0, tpp);
        drawn.setDevicePixelRatio(dpr);
        EXPECT_TRUE(shown == drawn) << zoom;  // drawn at this zoom, not scaled from another
        // The line of one screen pixel at 100 % is as many device pixels wide as the zoom makes it.
        const int row = int(5000 / tpp);
        int dark = 0;
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, row)) < 128;
        // The expected width is zoom/100 times the ratio, rounded, and never less than 1. At 25 %
        // it rounds to 0 and becomes 1; at 150 % with a ratio of 1 it is 1.5, which rounds to 2,
        // within a tolerance of 1.
        EXPECT_NEAR(dark, std::max(1.0, std::round(w->zoom() / 100 * dpr)), 1) << zoom;
    }
    // Back to a zoom drawn before: its picture is taken again, not drawn anew.
    const qint64 before = view->picture(0).cacheKey();
    w->applyZoomChoice(QStringLiteral("75"));
    w->applyZoomChoice(QStringLiteral("200"));
    EXPECT_EQ(view->picture(0).cacheKey(), before);
}

TEST_F(ZoomTest, TheZoomOptionReturnsAtEveryActivationOfTheModalWindow)
{
    const struct {
        int32_t option;
        const char* box;
    } cases[] = {{75, "75%"}, {0, "10%"}, {prZMPageWidth, ""}, {prZMTwoPages, "Two Pages"}};
    for (const auto& c : cases) {
        Preview p;
        p.setZoom(c.option);
        recordPages(p, 3);
        bool checked = false;
        QTimer::singleShot(0, [&] {
            PreviewWindow* w = component().previewWindow();
            ASSERT_TRUE(w);
            settle(w);
            const QString first = w->zoomList()->currentText();
            if (*c.box)
                EXPECT_EQ(first, QString::fromLatin1(c.box)) << c.option;
            else
                EXPECT_EQ(w->zoom(), ZoomRules::parse(ZoomRules::numberText(w->pageView()->pageWidthZoom())))
                    << c.option;
            button(w, "100Pc")->trigger();
            EXPECT_EQ(w->pageView()->zoom(), 100) << c.option;
            // A dialog of the window closes: the window is active again, at the imposed zoom.
            QTimer::singleShot(0, w, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            w->openGoToPageDialog();
            settle(w);
            EXPECT_EQ(w->zoomList()->currentText(), first) << c.option;
            // After the window is active again the imposed zoom is back, so it is no longer the
            // 100 % set by the button.
            EXPECT_NE(w->pageView()->zoom(), 100) << c.option;
            checked = true;
            w->closePreview();
        });
        // Modal by default, so this call does not return until the timer's lambda closes the
        // preview; `checked` shows that the lambda ran.
        p.EndDocument(prOTScreen);
        EXPECT_TRUE(checked) << c.option;
        EXPECT_EQ(p.Zoom(), prZMDefault) << c.option;  // the end of the document resets it
    }
}

TEST_F(ZoomTest, LargeSheetsAtHighZoomAreDrawnWhereTheyShow)
{
    Preview p;
    p.setPageSize(prPSESheet);  // 34 x 44 inches
    p.setDrawWidth(15);
    p.DrawLine(3000, 1000, 3000, 60000);
    recordPages(p, 1);
    PreviewWindow* w = open(p);
    ASSERT_TRUE(w);
    PageView* view = w->pageView();
    if (view->viewport()->devicePixelRatioF() == 1) {
        // Checked only at a ratio of 1, where the whole sheet is expected to fit in a single
        // picture at 100 %.
        EXPECT_FALSE(view->drawsInParts());  // at 100 % the sheet is drawn whole
    }
    w->applyZoomChoice(QStringLiteral("200%"));
    settle();
    ASSERT_TRUE(view->drawsInParts());
    // When the sheet is drawn in parts, no whole-page picture is kept.
    EXPECT_TRUE(view->picture(0).isNull());
    const double tpp = view->screenTwipsPerPixel();
    // The line shows where it lies on the page, at the top and far down the sheet.
    const auto lineColumn = [&] {
        const QImage shown = view->viewport()->grab().toImage();
        const int row = shown.height() / 2;
        const int pageLeft = int((view->pageRect(0).left() + 2) * shown.devicePixelRatio());  // past the sheet's edge
        for (int x = pageLeft; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, row)) < 100)
                return x / shown.devicePixelRatio();
        return -1.0;
    };
    // At 200 % the line lies 3000 × 2 / tpp pixels right of the page's left edge; for example, at
    // 15 twips per pixel that is 400.
    const double expected = view->pageRect(0).left() + 3000 * 2 / tpp;
    EXPECT_NEAR(lineColumn(), expected, 1.5);
    // Far down the sheet, where the line, which runs to 60000 twips, is still present.
    view->verticalScrollBar()->setValue(80000);
    EXPECT_NEAR(lineColumn(), expected, 1.5);
    // Even at 200 %, the sheet's height in device pixels stays at or below one million.
    EXPECT_LE(view->pageRect(0).height() * view->viewport()->devicePixelRatioF(), 1e6);
}
