#pragma once
#include "DocumentFiles.h"
#include "DocumentInfoOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

/// What a command line asks the tool to do, read without touching files, printers or windows:
/// the command, its options as values and its files. Every check that needs nothing but the
/// arguments is made here, in the order the tool reports them; what needs the world (a file
/// that is the input itself, a printer's bins and settings, a display) is left to the command.
struct ToolArguments {
    enum class Action {
        Usage,           ///< no command: the usage on standard error, a usage error
        Help,            ///< the usage on standard output
        Version,         ///< the library version
        CommandHelp,     ///< `helpText`, the options of one command
        UnknownCommand,  ///< `command` is none of the tool's
        UsageError,      ///< `error` says what is wrong with the arguments of `command`
        Run,             ///< run `command`
    };

    Action action = Action::Usage;
    QString command;
    QString helpText;
    QString error;

    // What the commands take, each read only when the command has the option.
    QStringList files;      ///< the positional arguments after the command
    QStringList outputs;    ///< convert and demo: where the document goes, in order
    bool quiet = false;
    double dpi = 96;
    QString toKind = QStringLiteral("pdf");  ///< the kind written to standard output
    TextInputOptions text;                   ///< text and RTF input options
    DocumentInfoOptions info;                ///< convert: title, outline, archival form
    std::optional<int32_t> zoom;             ///< preview
    std::optional<int32_t> language;         ///< preview
    bool dump = false;                       ///< demo
    bool report = false;                     ///< demo

    // print and printers
    QString printer;                  ///< empty: the default printer
    bool printerNamed = false;
    QString pages;                    ///< empty: all of them
    std::optional<int> copies;
    std::optional<QString> bin;       ///< a number or the printer's name for a bin
    /// --sides, then each -o, as the printer is asked for them (checked against it later).
    QList<std::pair<QString, QString>> settings;
    QString settingsProblem;          ///< an -o that is not NAME=VALUE
    std::optional<std::chrono::milliseconds> timeout;
    std::chrono::milliseconds wait = std::chrono::seconds(120);

    /// Reads the arguments (the program's name first, as main gets them).
    static ToolArguments parse(const QStringList& arguments);
    /// The names of the tool's commands.
    static QStringList commandNames();
};
