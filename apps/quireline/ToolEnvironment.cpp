/*
 * Sets environment variables before Qt starts, each from what the process can check itself: a font
 * configuration file found beside the executable or in its share folder, a private runtime folder
 * when none is named, and the offscreen platform when no X or Wayland display is named. It has to
 * run before the application object is made, since that is when these variables are read.
 */
#include "ToolEnvironment.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string executableDir()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back and the returned length n
    // builds the string; a failure (-1) or zero length gives an empty folder.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string p(path, static_cast<size_t>(n));
    // Drops the last slash and the name after it: /opt/q/bin/quireline gives /opt/q/bin.
    return p.substr(0, p.rfind('/'));
}

bool isReadableFile(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}
} // namespace

void ToolEnvironment::prepare()
{
    const std::string dir = executableDir();
    // The folder of the executable is tried first, then ../share/quireline beside it; the first
    // readable file wins.
    for (const std::string& candidate : {dir + "/quireline-fonts.conf", dir + "/../share/quireline/quireline-fonts.conf"}) {
        if (isReadableFile(candidate)) {
            setenv("FONTCONFIG_FILE", candidate.c_str(), 1);
            break;
        }
    }
    // Qt wants a private runtime folder; make the one it would fall back to, without the warning.
    if (!getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = "/tmp/runtime-" + std::to_string(getuid());
        struct stat st;
        // EEXIST accepts a folder left by an earlier run, but only a real directory (lstat does
        // not follow a link) owned by this user with mode exactly 0700 is used; otherwise the
        // variable stays unset.
        if ((mkdir(runtime.c_str(), 0700) == 0 || errno == EEXIST) && lstat(runtime.c_str(), &st) == 0
            && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0700)
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as no display.
    const bool hasDisplay = (display && *display) || (wayland && *wayland);
    // A QT_QPA_PLATFORM already set is kept, even without a display.
    if (!hasDisplay && !getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
