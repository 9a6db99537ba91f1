#include "common/UserMessages.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace quireline {

namespace {
struct Channel {
    UserMessages::Handler presenter;
    UserMessages::Handler defaultPresenter;
    bool quiet = false;
    std::vector<std::pair<int, UserMessages::Handler>> listeners;
    int nextId = 1;
};

Channel& channel()
{
    static thread_local Channel c;
    return c;
}

void tellListeners(const UserMessage& message)
{
    // A copy: a listener may add or remove listeners while it is called.
    const auto listeners = channel().listeners;
    for (const auto& [id, listener] : listeners)
        listener(message);
}
} // namespace

UserMessages::Handler UserMessages::setHandler(Handler handler)
{
    return std::exchange(channel().presenter, std::move(handler));
}

void UserMessages::setDefaultPresenter(Handler presenter)
{
    channel().defaultPresenter = std::move(presenter);
}

void UserMessages::setQuiet(bool quiet)
{
    channel().quiet = quiet;
}

bool UserMessages::quiet()
{
    return channel().quiet;
}

int UserMessages::addListener(Handler listener)
{
    Channel& c = channel();
    c.listeners.emplace_back(c.nextId, std::move(listener));
    return c.nextId++;
}

void UserMessages::removeListener(int id)
{
    auto& listeners = channel().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void UserMessages::show(const QString& title, const QString& text)
{
    report(UserMessage{UserMessage::Kind::Error, title, text, 0});
}

void UserMessages::report(const UserMessage& message)
{
    tellListeners(message);
    const Channel& c = channel();
    if (c.quiet)
        return;
    // Copies: a presenter may install another one while it shows the message.
    if (const Handler presenter = c.presenter) {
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
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
}

} // namespace quireline
