#include "files/FileProblem.h"

#include <cstring>

namespace quireline {

FileProblem FileProblem::fromSystem(const QString& file, int errorNumber)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    return FileProblem{file, QString::fromLocal8Bit(text), errorNumber};
}

} // namespace quireline
