#pragma once
#include "window/PreviewWindowHooks.h"

#include <functional>

namespace quireline {

class DocumentEngine;
class PreviewWindow;
struct PreviewWindowStatus;

/// Opens the preview window for a caller that knows nothing of widgets (the façade), and keeps
/// the window of the thread while it is open.
class PreviewWindowLauncher {
public:
    /// Whether windows can be shown: a QApplication runs (a QGuiApplication alone has no widgets).
    static bool canOpen();
    /// Shows the document in a new preview window from its first page, modal or not as the
    /// status says (modal: returns once the window has closed and discarded the document);
    /// `connect` is given the window before it shows, to follow its signals.
    /// False when no window can be shown.
    static bool open(PreviewWindowStatus& status, DocumentEngine& engine, PreviewWindowHooks hooks,
                     const std::function<void(PreviewWindow&)>& connect = {});
    /// The window of this thread while it exists (a closed window goes soon after).
    static PreviewWindow* current();
    /// From now on, long operations of this thread show the wait window (with a QApplication).
    static void followLongOperations();
};

} // namespace quireline
