#pragma once
#include <QImage>
#include <QString>

class QWidget;

namespace quireline {

/// A picture of one of the host's windows, frame and title included where the window system
/// lets us read the screen, as the user sees it at this moment.
class FormCapture {
public:
    enum class Method { Screen, WidgetRendering };
    struct Result {
        QImage picture;   ///< null when the capture failed
        Method method = Method::WidgetRendering;
        QString error;    ///< why the capture failed
    };
    /// On a desktop whose screen can be read (X11), the window's frame area is read from the
    /// screen, so windows that cover it show; elsewhere (Wayland, offscreen) the window renders
    /// itself. The picture's resolution is the screen's, so its own size in twips is the
    /// window's size.
    static Result captureWholeForm(QWidget* form);
};

} // namespace quireline
