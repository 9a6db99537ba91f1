// Feeds argument lists to the tool's command-line reader: the input split at NUL bytes, each
// piece one argument (UTF-8) after the program's name. Checks that whatever is read as a command
// to run holds only values the commands accept, and that a refusal says why.
#include "FuzzSupport.h"
#include "ToolArguments.h"

#include <QStringList>
#include <chrono>
#include <cstdint>

namespace {

using quireline::fuzz::check;
using Action = ToolArguments::Action;

QStringList argumentsFrom(const uint8_t* data, size_t size)
{
    QStringList arguments{QStringLiteral("quireline")};
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    for (const char* at = begin; at <= end;) {
        const char* stop = at;
        while (stop < end && *stop != '\0')
            ++stop;
        arguments << QString::fromUtf8(at, qsizetype(stop - at));
        at = stop + 1;
    }
    return arguments;
}

bool oneOf(const QString& text, const QStringList& allowed)
{
    return allowed.contains(text);
}

void checkTextOptions(const TextInputOptions& text)
{
    check(text.maxLinesPerPage >= -1);
    check(int(text.maxLinesPerPage != -1) + int(text.marker.has_value()) + int(text.pcl) <= 1);
    check(!text.landscape || text.paperSize.has_value());
    check(!text.margins || (*text.margins >= 0 && *text.margins <= 14400));
}

void checkSeconds(std::chrono::milliseconds time, bool zeroAllowed)
{
    check(time.count() >= (zeroAllowed ? 0 : 1) && time.count() <= 86400 * 1000);
}

// What a command that is to run may hold.
void checkRun(const ToolArguments& args)
{
    check(args.error.isEmpty());
    check(ToolArguments::commandNames().contains(args.command));
    checkTextOptions(args.text);
    check(args.dpi >= 1 && args.dpi <= 2400);
    const QString& command = args.command;
    if (command == QLatin1String("convert")) {
        check(!args.files.isEmpty() && args.outputs.size() == 1);
        check(oneOf(args.toKind, {"pdf", "str", "txt", "htm", "html", "rtf"}));
    } else if (command == QLatin1String("preview") || command == QLatin1String("dump") || command == QLatin1String("print")) {
        check(args.files.size() == 1);
    } else if (command == QLatin1String("demo")) {
        check(!args.outputs.isEmpty());
        check(!(args.dump && args.outputs.contains(QStringLiteral("-"))));
    } else if (command == QLatin1String("printers")) {
        check(args.files.isEmpty());
    }
    if (args.zoom)
        check((*args.zoom >= 10 && *args.zoom <= 200) || (*args.zoom >= -4 && *args.zoom <= -2));
    if (args.copies)
        check(*args.copies >= 1 && *args.copies <= 9999);
    checkSeconds(args.wait, true);
    if (args.timeout)
        checkSeconds(*args.timeout, false);
    // Each setting has a name and no '=' in it: the value is what follows the first one.
    for (const auto& [name, value] : args.settings)
        check(!name.isEmpty() && !name.contains(u'='));
    check(args.settingsProblem.isEmpty() || args.settingsProblem.startsWith(QLatin1String("-o needs NAME=VALUE")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)  // a command line, not a document
        return 0;
    const QStringList arguments = argumentsFrom(data, size);
    const ToolArguments args = ToolArguments::parse(arguments);
    switch (args.action) {
    case Action::Usage:
        check(arguments.size() < 2);
        break;
    case Action::Help:
    case Action::Version:
    case Action::UnknownCommand:
        check(args.command == arguments.at(1));
        check(args.action != Action::UnknownCommand || !ToolArguments::commandNames().contains(args.command));
        break;
    case Action::CommandHelp:
        check(args.helpText.startsWith(QStringLiteral("Usage: quireline %1 ").arg(args.command)));
        break;
    case Action::UsageError:
        check(!args.error.isEmpty());
        check(ToolArguments::commandNames().contains(args.command));
        break;
    case Action::Run:
        checkRun(args);
        break;
    }
    // Reading touches nothing, so a second reading reads the same.
    const ToolArguments again = ToolArguments::parse(arguments);
    check(again.action == args.action && again.error == args.error && again.files == args.files &&
          again.outputs == args.outputs && again.settings == args.settings);
    return 0;
}
