// quireline: convert, preview and print documents from the command line.
#include "CommandLine.h"
#include "ToolEnvironment.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    ToolEnvironment::prepare();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quireline"));
    return CommandLine::run(QGuiApplication::arguments());
}
