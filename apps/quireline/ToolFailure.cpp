#include "ToolFailure.h"

#include "ExitCode.h"

#include "common/UserMessages.h"

#include <cstdio>

int fail(int code, const QString& message)
{
    std::fprintf(stderr, "quireline: %s\n", qPrintable(message));
    return code;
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
        std::fprintf(stderr, "quireline: %s%s\n", message.kind == UserMessage::Kind::Warning ? "warning: " : "",
                     qPrintable(message.text));
    });
}
