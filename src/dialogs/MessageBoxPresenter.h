#pragma once
#include "common/UserMessages.h"

namespace quireline {

/// Shows the component's messages to the user: a message box when a QApplication runs on a
/// display, standard error otherwise (a console program, a server, the offscreen platform).
class MessageBoxPresenter {
public:
    /// The presenter the façade installs on the message channel.
    static void present(const UserMessage& message);
    /// Whether message boxes can be shown on this thread now.
    static bool canShowBoxes();
    /// Shows the message in a modal message box (error or warning icon) and waits for the user.
    static void showBox(const UserMessage& message);
};

} // namespace quireline
