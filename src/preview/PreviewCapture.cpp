// Preview member that records a picture of one of the host's windows.
#include <quireline/Preview.h>

#include "capture/FormCapture.h"
#include "preview/Preview_p.h"

namespace quireline {

// A failed capture throws error 5 with the capture's own text. An error while saving or drawing
// the picture is rethrown with its number and description, but with Preview.DrawForm as its
// source.
void Preview::DrawForm(QWidget* frm, int32_t X, int32_t Y, float Width, float Height)
{
    const QString source = QStringLiteral("Preview.DrawForm");
    const FormCapture::Result capture = FormCapture::captureWholeForm(frm);
    if (capture.picture.isNull())
        throw AutomationError(5, source, capture.error);
    try {
        const QString path = d->engine().memoryPictures().save(capture.picture, source);
        d->engine().DrawPicture(path, X, Y, Width, Height);
    } catch (const AutomationError& e) {
        throw AutomationError(e.number(), source, e.description());
    }
}

} // namespace quireline
