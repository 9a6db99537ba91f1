#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace quireline {

/// One message for the user: a failure, or a warning about something that was done only in
/// part. The error number is the system's (errno) or the component's own, 0 when there is none.
struct UserMessage {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    QString title;
    QString text;
    int32_t errorNumber = 0;
};

/// The channel of the messages the component has for its user ("The output file is invalid",
/// "Cannot write ...: No space left on device") and of the failures it tells only the host
/// (a text file that cannot be read, barcode data that cannot be encoded).
///
/// Every message reaches each listener (a host learns of failures this way). A reported
/// message is then shown by the presenter: the handler a test or tool installed, else the
/// default presenter (a message box when a GUI runs), else standard error; nothing is shown
/// while the channel is quiet. A notified failure reaches the listeners only. One channel per
/// thread.
class UserMessages {
public:
    using Handler = std::function<void(const UserMessage&)>;
    /// Replaces the presenter (an empty one leaves the default presenter); returns the previous one.
    static Handler setHandler(Handler handler);
    /// The presenter used when no handler is installed (an empty one: standard error).
    static void setDefaultPresenter(Handler presenter);
    /// Whether reported messages are shown at all; listeners hear them either way.
    static void setQuiet(bool quiet);
    static bool quiet();
    /// Adds a listener that hears every message; returns its id for removeListener.
    static int addListener(Handler listener);
    static void removeListener(int id);

    /// An error without a number.
    static void show(const QString& title, const QString& text);
    /// A message for the user: the listeners hear it, then the presenter shows it.
    static void report(const UserMessage& message);
    /// A failure for the host only: the listeners hear it, nothing is shown.
    static void notify(const UserMessage& message);

    /// "title: text" on standard error, the way a message is shown without a GUI.
    static void writeToStandardError(const UserMessage& message);
};

} // namespace quireline
