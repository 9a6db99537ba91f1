// Preview members for the preview window: its options, how it draws pages, and its events.
#include <quireline/Preview.h>

#include "preview/Preview_p.h"
#include "window/DrawnIcon.h"

namespace quireline {

namespace {
// The options of the controls shown change only while the window is not visible.
void setGuarded(PreviewPrivate& d, bool PreviewWindowStatus::*option, bool value)
{
    // A call while the window is visible is dropped without notice, and the getter keeps returning
    // the old value.
    if (!d.visible())
        d.component.window.*option = value;
}
} // namespace

// Unlike the setters from ShowToolbar on, these write the option whatever the window's state.
bool Preview::ShowPrintable() const { return d->component.window.showPrintable; }
void Preview::setShowPrintable(bool value) { d->component.window.showPrintable = value; }
int32_t Preview::ShowPrintableColor() const { return d->component.window.showPrintableColor; }
void Preview::setShowPrintableColor(int32_t value) { d->component.window.showPrintableColor = value; }
bool Preview::RightToLeft() const { return d->component.window.rightToLeft; }
void Preview::setRightToLeft(bool value) { d->component.window.rightToLeft = value; }

bool Preview::ShowToolbar() const { return d->component.window.showToolbar; }
// Goes through setGuarded with a pointer to the member, so all eight of these setters share the
// one visibility check.
void Preview::setShowToolbar(bool value) { setGuarded(*d, &PreviewWindowStatus::showToolbar, value); }
bool Preview::ShowStatusBar() const { return d->component.window.showStatusBar; }
void Preview::setShowStatusBar(bool value) { setGuarded(*d, &PreviewWindowStatus::showStatusBar, value); }
bool Preview::ShowPrintButton() const { return d->component.window.showPrintButton; }
void Preview::setShowPrintButton(bool value) { setGuarded(*d, &PreviewWindowStatus::showPrintButton, value); }
bool Preview::ShowFindButton() const { return d->component.window.showFindButton; }
void Preview::setShowFindButton(bool value) { setGuarded(*d, &PreviewWindowStatus::showFindButton, value); }
bool Preview::ShowZoomButton() const { return d->component.window.showZoomButton; }
void Preview::setShowZoomButton(bool value) { setGuarded(*d, &PreviewWindowStatus::showZoomButton, value); }
bool Preview::ShowArrows() const { return d->component.window.showArrows; }
void Preview::setShowArrows(bool value) { setGuarded(*d, &PreviewWindowStatus::showArrows, value); }
bool Preview::ShowCustomButton() const { return d->component.window.showCustomButton; }
void Preview::setShowCustomButton(bool value) { setGuarded(*d, &PreviewWindowStatus::showCustomButton, value); }
bool Preview::ShowTrayIcon() const { return d->component.window.showTrayIcon; }
void Preview::setShowTrayIcon(bool value) { setGuarded(*d, &PreviewWindowStatus::showTrayIcon, value); }

bool Preview::ShowStatusBarIcon() const { return d->component.window.showStatusBarIcon; }
void Preview::setShowStatusBarIcon(bool value) { d->component.window.showStatusBarIcon = value; }
void Preview::SetStatusBarIcon(const QImage& Icon) { d->component.window.statusBarIcon = Icon; }
QImage Preview::Icon() const
{
    const QImage& icon = d->component.window.icon;
    // A null image stands for no icon set: the drawn 32-pixel component image is returned instead
    // while the stored value stays null, so setIcon(QImage()) brings the drawn icon back.
    return icon.isNull() ? DrawnIcon::componentImage(32) : icon;
}
void Preview::setIcon(const QImage& value) { d->component.window.icon = value; }
QString Preview::Caption() const { return d->component.window.caption; }
void Preview::setCaption(const QString& value) { d->component.window.caption = value; }
bool Preview::ToolbarIE4() const { return d->component.window.toolbarIE4; }
void Preview::setToolbarIE4(bool value) { d->component.window.toolbarIE4 = value; }
bool Preview::QuitAfterPrint() const { return d->component.window.quitAfterPrint; }
void Preview::setQuitAfterPrint(bool value) { d->component.window.quitAfterPrint = value; }

int32_t Preview::Zoom() const { return d->component.window.zoom; }
void Preview::setZoom(int32_t value)
{
    // Values above 200 become 200, and values below prZMTwoPages become prZMDefault rather than a
    // lower bound; anything from prZMTwoPages to 200 is stored unchanged. For example, 350 gives
    // 200.
    d->component.window.zoom = value > 200 ? 200 : value < prZMTwoPages ? prZMDefault : value;
}
bool Preview::AllowMouseToZoom() const { return d->component.window.allowMouseToZoom; }
void Preview::setAllowMouseToZoom(bool value) { d->component.window.allowMouseToZoom = value; }

bool Preview::Modal() const { return d->component.window.modal; }
void Preview::setModal(bool value) { d->component.window.modal = value; }
int32_t Preview::WindowState() const { return d->windowState; }
void Preview::setWindowState(int32_t value)
{
    // Like setGuarded, a change while the window is visible is dropped; this value is kept on the
    // object itself, not in the thread's window status.
    if (!d->visible())
        d->windowState = value;
}
// Only the requested position is recorded here: y holds the top and x the left.
int32_t Preview::TopPositionPreviewWindow() const { return d->component.window.requestedPosition.y(); }
void Preview::setTopPositionPreviewWindow(int32_t value) { d->component.window.requestedPosition.setY(value); }
int32_t Preview::LeftPositionPreviewWindow() const { return d->component.window.requestedPosition.x(); }
void Preview::setLeftPositionPreviewWindow(int32_t value) { d->component.window.requestedPosition.setX(value); }

void Preview::GenerateCustomButton()
{
    // Raises CustomButtonClick as if the button had been pressed, whether or not the button is
    // shown.
    emit CustomButtonClick();
}

void Preview::GenerateEndPrint()
{
    // PrintComplete is emitted only when the window's printed flag is set; otherwise the call does
    // nothing.
    if (d->component.window.printed)
        emit PrintComplete();
}

} // namespace quireline
