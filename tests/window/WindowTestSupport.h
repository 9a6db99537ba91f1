#pragma once
// A preview window opened through the façade, as a host opens it, and closed after the test.
#include "support/TestSupport.h"
#include "texts/InterfaceTexts.h"
#include "window/PageView.h"
#include "window/PreviewToolbar.h"
#include "window/PreviewWindow.h"
#include "window/ZoomList.h"

#include <quireline/Preview.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace quireline {

class WindowTest : public ComponentTest {
protected:
    void TearDown() override
    {
        closeWindow();
        component().textControl.reset();  // out of the text-control mode
        engine().document().textControlPages.reset();
        InterfaceTexts::current().language = prEnglish;
        ComponentTest::TearDown();
    }

    /// Ends the document of `p` on screen without blocking and returns the window, active.
    static PreviewWindow* open(Preview& p)
    {
        p.setModal(false);
        p.EndDocument(prOTScreen);
        PreviewWindow* window = component().previewWindow();
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    static void closeWindow()
    {
        if (PreviewWindow* window = component().previewWindow())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// `pages` pages, each with the line "Page n of the document" at the top left.
    static void recordPages(Preview& p, int pages)
    {
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                p.NewPage();
            p.AddTextAt(QStringLiteral("Page %1 of the document").arg(page), 1440, 1440);
        }
    }
    /// Types a text into a line edit and presses Enter.
    static void typeAndEnter(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    /// Lets the queued work of the window happen (scroll bars shown or hidden, resizes,
    /// activation) as it does between two actions of a user.
    static void settle(PreviewWindow* w = nullptr)
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (w && !w->isActiveWindow()) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
    }
    static QAction* button(PreviewWindow* w, const char* key) { return w->toolbar()->action(QString::fromLatin1(key)); }
};

} // namespace quireline
