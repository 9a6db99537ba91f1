// Feeds arbitrary bytes to the structured-file reader, as a load and as an append, and lists
// what was read, as the tool's dump would.
#include "FuzzSupport.h"
#include "files/StructureDump.h"
#include "files/StructuredFile.h"
#include "preview/ComponentState.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    DocumentEngine& engine = ComponentState::current().engine();
    engine.Destructor();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    StructuredFile::read(engine, buffer);
    buffer.seek(0);
    int32_t page = 3;
    StructuredFile::read(engine, buffer, &page);

    QByteArray listing;
    QBuffer out(&listing);
    out.open(QIODevice::WriteOnly);
    StructureDump::write(engine.document().existingStore(), out);
    QByteArray rewritten;
    QBuffer again(&rewritten);
    again.open(QIODevice::WriteOnly);
    StructuredFile::write(engine.document().existingStore(), again, nullptr);
    return 0;
}
