// What every fuzz target needs: a Qt application for fonts and painting, a scratch file for
// readers that take a path, and a check that stops the run where a property does not hold.
#pragma once

#include <QString>

namespace quireline::fuzz {

// Starts the offscreen Qt application once; it is never destroyed, because at exit the font
// caches it would clean up are already gone.
void startQt(int* argc, char*** argv);

// A path in a folder of its own that lives as long as the process.
QString scratchPath(const QString& name);

inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace quireline::fuzz
