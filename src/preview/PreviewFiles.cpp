// Preview members that write or read document files.
#include <quireline/Preview.h>

#include "files/StructureDump.h"
#include "files/StructuredFile.h"
#include "common/BusyCursor.h"
#include "preview/Preview_p.h"


namespace quireline {

void Preview::DumpStucture(const QString& sFilname)
{
    StructureDump::writeFile(d->engine().document().existingStore(), sFilname);
}

bool Preview::LoadStructured(const QString& InputFile)
{
    if (d->visibleOrMinimized())
        return false;
    BusyCursor busy;
    DocumentEngine& engine = d->engine();
    engine.Destructor();
    return StructuredFile::readFile(engine, InputFile);
}

bool Preview::LoadStructuredAppend(const QString& InputFile, int32_t& Page)
{
    if (d->visibleOrMinimized())
        return false;
    BusyCursor busy;
    return StructuredFile::readFile(d->engine(), InputFile, &Page);
}

} // namespace quireline
