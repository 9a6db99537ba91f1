#include "common/UserMessages.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace quireline {

namespace {
struct Channel {
    UserMessages::Handler presenter;
    std::vector<std::pair<int, UserMessages::Handler>> listeners;
    int nextId = 1;
};

Channel& channel()
{
    static thread_local Channel c;
    return c;
}
} // namespace

UserMessages::Handler UserMessages::setHandler(Handler handler)
{
    return std::exchange(channel().presenter, std::move(handler));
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
    // A copy: a listener may add or remove listeners while it is called.
    const auto listeners = channel().listeners;
    for (const auto& [id, listener] : listeners)
        listener(message);
    if (const Handler& presenter = channel().presenter) {
        presenter(message);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
}

} // namespace quireline
