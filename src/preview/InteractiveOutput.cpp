/*
 * Opens the two interactive outputs over a ComponentState. The print setup dialog runs modally on
 * a ComponentPrintTarget built from the current options. The preview window opens through
 * PreviewWindowLauncher, with hooks that draw pages and start that same dialog. Both first check
 * that a window can be opened, and any file chosen in either is written through the caller's
 * writer. While the window shows a host text document, edits to that document refresh its pages.
 */
#include "preview/InteractiveOutput.h"

#include "dialogs/PrintSetupDialog.h"
#include "preview/ComponentState.h"
#include "window/PreviewWindow.h"
#include "window/PreviewWindowLauncher.h"

#include <quireline/Preview.h>

namespace quireline {

bool InteractiveOutput::runPrintSetup(ComponentState& context, QWidget* owner, const ComponentPrintTarget::FileWriter& writer)
{
    // Cleared first, so the flag reads false when no dialog can open.
    context.window.printed = false;
    if (!PreviewWindowLauncher::canOpen())
        return false;
    ComponentPrintTarget target(context, ComponentPrintTarget::currentOptions(context), writer);
    PrintSetupDialog dialog(target, owner);
    dialog.exec();
    context.window.printed = dialog.printed();
    return context.window.printed;
}

bool InteractiveOutput::openWindow(ComponentState& context, const ComponentPrintTarget::FileWriter& writer)
{
    if (!PreviewWindowLauncher::canOpen() || !context.engine().document().hasPages())
        return false;
    ComponentState* c = &context;
    PreviewWindowHooks hooks;
    hooks.drawPage = [c](int32_t page, double twipsPerPixel, const QRect& part) {
        return c->drawPagePicture(page, twipsPerPixel, part);
    };
    // Print from the window opens the dialog over the window itself, with the same writer.
    hooks.print = [c, writer] { return runPrintSetup(*c, c->previewWindow(), writer); };
    // A host's text document may change while the window shows it: its pages follow.
    if (context.textControl) {
        context.textControl->setChangeListener([c] {
            if (PreviewWindow* shown = c->previewWindow()) {
                c->refreshTextControl();
                shown->pagesChanged();
            }
        });
    }
    // The window's events reach the object that first ended a document into it.
    Preview* host = context.eventHost;
    // The event host is read once, when the window opens; with none set, no signals are connected.
    return PreviewWindowLauncher::open(context.window, context.engine(), std::move(hooks), [host](PreviewWindow& window) {
        if (!host)
            return;
        QObject::connect(&window, &PreviewWindow::customButtonClicked, host, &Preview::GenerateCustomButton);
        QObject::connect(&window, &PreviewWindow::printFinished, host, &Preview::GenerateEndPrint);
    });
}

} // namespace quireline
