#include "capture/FormCapture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace quireline {

namespace {
// Dots per metre of the screen, so the picture's own size converts back to the window's twips.
int dotsPerMeter(const QScreen* screen)
{
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(std::lround(dpi / 0.0254));
}

bool screenCanBeRead()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

FormCapture::Result FormCapture::captureWholeForm(QWidget* form)
{
    Result result;
    if (!form) {
        result.error = QStringLiteral("There is no window to capture");
        return result;
    }
    QWidget* window = form->window();
    QScreen* screen = window->screen();
    if (screenCanBeRead() && window->isVisible() && screen) {
        const QRect frame = window->frameGeometry();
        const QRect onScreen = frame.translated(-screen->geometry().topLeft());
        const QPixmap pixels = screen->grabWindow(0, onScreen.x(), onScreen.y(), frame.width(), frame.height());
        if (!pixels.isNull()) {
            result.picture = pixels.toImage();
            result.method = Method::Screen;
        }
    }
    if (result.picture.isNull()) {
        // The window draws itself: what covers it does not show, and the frame is the window
        // manager's, which only the screen holds.
        QPixmap pixels = window->grab();
        // One picture pixel per pixel of the window, whatever the screen's pixel ratio.
        if (!pixels.isNull() && pixels.devicePixelRatio() != 1)
            pixels = pixels.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        result.picture = pixels.toImage();
        result.method = Method::WidgetRendering;
    }
    if (result.picture.isNull()) {
        result.error = QStringLiteral("The window could not be captured");
        return result;
    }
    result.picture.setDevicePixelRatio(1);
    const int dpm = dotsPerMeter(screen);
    result.picture.setDotsPerMeterX(dpm);
    result.picture.setDotsPerMeterY(dpm);
    return result;
}

} // namespace quireline
