/*
 * Reads this process's memory figures from the kernel's /proc/self files: VmRSS for the resident
 * size, VmHWM for its peak. Writing 5 to clear_refs resets that peak to the current resident size.
 */
#include "ProcessMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quireline::bench {

namespace {
// A "Name:   123 kB" line of /proc/self/status, in bytes (0 when it cannot be read).
size_t statusBytes(const char* field)
{
    const size_t length = std::strlen(field);
    size_t kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        // A later matching line overrides an earlier one; kB is converted to bytes on return.
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, length) == 0)
                kb = std::strtoul(line + length, nullptr, 10);
        std::fclose(f);
    }
    // Stays 0 when the file cannot be opened or the field is absent.
    return kb * 1024;
}
} // namespace

size_t residentBytes()
{
    return statusBytes("VmRSS:");
}

size_t peakBytes()
{
    return statusBytes("VmHWM:");
}

void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

} // namespace quireline::bench
