#pragma once
#include "preview/ComponentPrintTarget.h"

class QWidget;

namespace quireline {

class ComponentState;

/// The outputs that open a window over the thread's document: the preview window and the
/// print setup dialog. Files the dialog writes go through the writer given, so that this
/// knows nothing of the file outputs.
class InteractiveOutput {
public:
    /// Shows the document in the preview window from its first page, modal or not as the
    /// options say (modal: returns once the window has closed and discarded the document). The
    /// window's custom button and its prints reach the context's event host through the
    /// window's signals. False, showing nothing, for an empty document or when no QApplication
    /// runs.
    static bool openWindow(ComponentState& context, const ComponentPrintTarget::FileWriter& writer);
    /// Opens the print setup dialog, modal, over `owner` (none: centred on the screen) and
    /// returns whether it produced output; the window's printed flag says the same afterwards.
    /// False, showing nothing, when no QApplication runs.
    static bool runPrintSetup(ComponentState& context, QWidget* owner, const ComponentPrintTarget::FileWriter& writer);
};

} // namespace quireline
