// Preview members that write or read document files.
#include <quireline/Preview.h>

#include "files/StructureDump.h"
#include "recording/Preview_p.h"

namespace quireline {

void Preview::DumpStucture(const QString& sFilname)
{
    StructureDump::writeFile(d->engine().existingStore(), sFilname);
}

} // namespace quireline
