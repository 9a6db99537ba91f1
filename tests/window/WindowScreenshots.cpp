// Takes screenshots of the preview window on a real display (scripts/window-screenshots.sh runs
// it under Xvfb): 100 %, page width, two pages, and with the find dialog open.
//
//   window_screenshots OUTPUT_FOLDER [LANGUAGE]   (LANGUAGE: a LanguageType number, 0 English)
#include "DemoDocument.h"
#include "preview/ComponentState.h"
#include "window/FindDialog.h"
#include "window/PreviewWindow.h"
#include "window/ZoomList.h"

#include <quireline/Preview.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace quireline;

namespace {

// Runs a local event loop for the given time, so that layouts, repaints and queued work are done
// before the screen is grabbed.
void settle(int milliseconds = 400)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(const QDir& folder, const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // grabWindow(0) takes the whole screen, not only the preview. The result is false when there
    // is no screen or the PNG cannot be saved.
    const bool ok = screen && screen->grabWindow(0).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_screenshots OUTPUT_FOLDER [LANGUAGE]\n");
        return 2;
    }
    // Set before QApplication is created, so the fonts are chosen from this configuration and look
    // the same on every machine.
    setenv("FONTCONFIG_FILE", QUIRELINE_TEST_FONTCONFIG, 1);
    QApplication app(argc, argv);
    // The offscreen platform draws nothing on a screen, so there would be nothing to grab.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "window_screenshots needs a display\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    // atoi gives 0 for a missing or non-numeric argument, which selects English and the suffix
    // "en"; an argument of 3 gives the suffix "3".
    const int language = argc > 2 ? std::atoi(argv[2]) : 0;
    const QString suffix = language == 0 ? QStringLiteral("en") : QString::number(language);

    Preview preview;
    preview.SetLanguage(language);
    DemoDocument::record(preview);
    // Non-modal, so EndDocument returns and the program can go on to change the zoom and take the
    // shots.
    preview.setModal(false);
    preview.setLeftPositionPreviewWindow(300);
    preview.setTopPositionPreviewWindow(300);
    preview.EndDocument(prOTScreen);
    PreviewWindow* window = ComponentState::current().previewWindow();
    if (!window)
        return 1;
    settle();
    bool ok = shoot(folder, QStringLiteral("window-100-") + suffix);

    window->applyZoomChoice(ZoomList::pageWidthText());
    settle();
    // shoot comes first in the condition, so every screenshot is still taken after one has failed;
    // `ok && shoot(...)` would skip the rest.
    ok = shoot(folder, QStringLiteral("window-page-width-") + suffix) && ok;

    window->applyZoomChoice(ZoomList::twoPagesText());
    settle();
    ok = shoot(folder, QStringLiteral("window-two-pages-") + suffix) && ok;

    window->applyZoomChoice(QStringLiteral("100%"));
    // Scheduled before openFindDialog, so it runs while the dialog is open even if that call only
    // returns once the dialog is closed; reject() then lets the program continue.
    QTimer::singleShot(600, window, [&] {
        if (FindDialog* find = window->findDialog()) {
            for (const QChar c : QStringLiteral("brown")) {  // typed, so Find Next is offered
                // Each character is sent as a key press that carries its text, so the line edit
                // receives it as if it had been typed.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(find->searchList()->lineEdit(), &press);
            }
            settle(200);
            ok = shoot(folder, QStringLiteral("window-find-") + suffix) && ok;
            find->reject();
        }
    });
    window->openFindDialog();
    // After the preview is closed, the short settle lets the queued close work happen before the
    // exit code is returned.
    window->closePreview();
    settle(100);
    return ok ? 0 : 1;
}
