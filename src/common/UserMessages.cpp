/*
 * Routes messages for the user over a per-thread channel. Every message first reaches a copy of
 * the listener list. After that, report hands it to the installed handler if set, else the default
 * presenter, else standard error, and does nothing more while the channel is quiet. notify stops
 * after the listeners. setHandler swaps the handler and returns the old one, so a caller can put
 * it back.
 */
#include "common/UserMessages.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace quireline {

namespace {
struct MessageChannel {
    UserMessages::Handler presenter;
    UserMessages::Handler defaultPresenter;
    bool quiet = false;
    std::vector<std::pair<int, UserMessages::Handler>> listeners;
    int nextId = 1;
};

MessageChannel& messageChannel()
{
    static thread_local MessageChannel c;
    return c;
}

void tellListeners(const UserMessage& message)
{
    // A copy: a listener may add or remove listeners while it is called.
    const auto listeners = messageChannel().listeners;
    for (const auto& [id, listener] : listeners)
        listener(message);
}
} // namespace

UserMessages::Handler UserMessages::setHandler(Handler handler)
{
    return std::exchange(messageChannel().presenter, std::move(handler));
}

void UserMessages::setDefaultPresenter(Handler presenter)
{
    messageChannel().defaultPresenter = std::move(presenter);
}

void UserMessages::setQuiet(bool quiet)
{
    messageChannel().quiet = quiet;
}

bool UserMessages::quiet()
{
    return messageChannel().quiet;
}

int UserMessages::addListener(Handler listener)
{
    MessageChannel& c = messageChannel();
    c.listeners.emplace_back(c.nextId, std::move(listener));
    return c.nextId++;
}

void UserMessages::removeListener(int id)
{
    auto& listeners = messageChannel().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void UserMessages::show(const QString& title, const QString& text)
{
    // show always reports an Error with error number 0.
    report(UserMessage{UserMessage::Kind::Error, title, text, 0});
}

void UserMessages::report(const UserMessage& message)
{
    // Listeners hear the message before the quiet check, so a quiet channel still informs them.
    tellListeners(message);
    const MessageChannel& c = messageChannel();
    if (c.quiet)
        return;
    // Copies: a presenter may install another one while it shows the message.
    if (const Handler presenter = c.presenter) {
        // Returning here keeps the message from also reaching the default presenter or standard
        // error.
        presenter(message);
        return;
    }
    if (const Handler presenter = c.defaultPresenter) {
        presenter(message);
        return;
    }
    writeToStandardError(message);
}

void UserMessages::notify(const UserMessage& message)
{
    tellListeners(message);
}

void UserMessages::writeToStandardError(const UserMessage& message)
{
    // Title and text are passed as arguments, not as the format, so a "%" in them prints as
    // written.
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
}

} // namespace quireline
