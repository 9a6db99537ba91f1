// quireline: convert, preview and print documents from the command line.
#include "CommandLine.h"
#include "InterruptHandler.h"
#include "StandardStreams.h"
#include "ToolEnvironment.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    // Only the preview needs widgets (and a display); the other commands run headless.
    ClosedStreams::occupy();
    const bool previewing = argc > 1 && std::strcmp(argv[1], "preview") == 0;
    ToolEnvironment::prepare();
    InterruptHandler::install();
    std::unique_ptr<QGuiApplication> app;
    if (previewing)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quireline"));
    return CommandLine::run(QGuiApplication::arguments());
}
