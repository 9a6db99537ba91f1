#include "FuzzSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

// Fontconfig keeps the fonts it has seen until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace quireline::fuzz {

void startQt(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
}

QString scratchPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

} // namespace quireline::fuzz
