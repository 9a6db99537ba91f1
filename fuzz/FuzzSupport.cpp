#include "FuzzSupport.h"

#include <QDir>
#include <QFileInfo>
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
    // The library's own font set, as the tests use: the machine's hundreds of fonts made every
    // character a font lacks a long fontconfig search, in a run that draws random characters.
    setenv("FONTCONFIG_FILE", QUIRELINE_FUZZ_FONTCONFIG, 1);
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
}

QString scratchPath(const QString& name)
{
    // In memory where the system has such a folder: the targets write their input to a file
    // at every run.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/quireline-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/quireline-fuzz-XXXXXX"));
    return dir.filePath(name);
}

} // namespace quireline::fuzz
