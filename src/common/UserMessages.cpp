#include "common/UserMessages.h"

#include <cstdio>

namespace quireline {

namespace {
UserMessages::Handler& current()
{
    static UserMessages::Handler handler;
    return handler;
}
} // namespace

UserMessages::Handler UserMessages::setHandler(Handler handler)
{
    return std::exchange(current(), std::move(handler));
}

void UserMessages::show(const QString& title, const QString& text)
{
    if (current()) {
        current()(title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

} // namespace quireline
