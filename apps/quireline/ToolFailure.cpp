/*
 * Prints the tool's messages on standard error with the "quireline" prefix and hands back the exit
 * code, so a caller can return the result directly.
 */
#include "ToolFailure.h"

#include "ExitCode.h"

#include "common/UserMessages.h"

#include <cstdio>

int fail(int code, const QString& message)
{
    std::fprintf(stderr, "quireline: %s\n", qPrintable(message));
    return code;
}

void warn(const QString& message)
{
    std::fprintf(stderr, "quireline: warning: %s\n", qPrintable(message));
}

int usageError(const QString& command, const QString& message)
{
    std::fprintf(stderr, "quireline %s: %s\nTry 'quireline %s --help'.\n", qPrintable(command), qPrintable(message),
                 qPrintable(command));
    return kExitUsageError;
}

void showLibraryMessagesAsTheTools()
{
    using quireline::UserMessage;
    quireline::UserMessages::setHandler([](const UserMessage& message) {
        // Anything but a warning goes through fail with code 0, and the handler drops the returned
        // code: the message is only printed.
        if (message.kind == UserMessage::Kind::Warning)
            warn(message.text);
        else
            fail(0, message.text);
    });
}
