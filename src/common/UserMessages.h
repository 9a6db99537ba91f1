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
/// "Cannot write ...: No space left on device").
///
/// Every message reaches each listener (a host learns of failures this way), then the presenter
/// shows it: standard error unless another presenter was installed (a message box when a GUI
/// runs, nothing when the host keeps the component quiet, a test's own). One channel per thread.
class UserMessages {
public:
    using Handler = std::function<void(const UserMessage&)>;
    /// Replaces the presenter (an empty one restores standard error); returns the previous one.
    static Handler setHandler(Handler handler);
    /// Adds a listener that hears every message; returns its id for removeListener.
    static int addListener(Handler listener);
    static void removeListener(int id);

    /// An error without a number.
    static void show(const QString& title, const QString& text);
    static void report(const UserMessage& message);
};

} // namespace quireline
