#pragma once
#include <QString>
#include <functional>

namespace quireline {

/// The few messages the component shows its user ("The output file is invalid"). Without a
/// handler they go to standard error; the preview window installs one that shows a message box
/// when a GUI runs, and tests install their own to see what was shown.
class UserMessages {
public:
    using Handler = std::function<void(const QString& title, const QString& text)>;
    /// Replaces the handler (an empty one restores standard error); returns the previous one.
    static Handler setHandler(Handler handler);
    static void show(const QString& title, const QString& text);
};

} // namespace quireline
