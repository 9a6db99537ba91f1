// Preview members that write or read document files.
#include <quireline/Preview.h>

#include "files/StructureDump.h"
#include "files/StructuredFile.h"
#include "common/BusyCursor.h"
#include "preview/Preview_p.h"

#include <QFile>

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
    QFile file(InputFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    StructuredFile::read(engine, file);
    return true;
}

bool Preview::LoadStructuredAppend(const QString& InputFile, int32_t& Page)
{
    if (d->visibleOrMinimized())
        return false;
    BusyCursor busy;
    QFile file(InputFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    StructuredFile::read(d->engine(), file, &Page);
    return true;
}

} // namespace quireline
