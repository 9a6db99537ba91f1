// Feeds a structured file and a picture file beside it to the reader and the page drawing: the
// file's picture records name pictures relative to its folder, and drawing a page decodes what
// they name. The input's first byte says how much of the rest is the picture's bytes.
#include "FuzzSupport.h"
#include "files/PageImages.h"
#include "files/StructuredFile.h"
#include "preview/ComponentState.h"
#include "rendering/PictureCache.h"

#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <cstdint>

namespace {
void writeFile(const QString& path, const char* data, size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data, qint64(size));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));  // broken pictures are expected
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    if (size == 0)
        return 0;
    const size_t rest = size - 1;
    const size_t pictureSize = rest * data[0] / 255;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const QString file = fuzz::scratchPath(QStringLiteral("demo.str"));
    writeFile(file, bytes, rest - pictureSize);
    writeFile(fuzz::scratchPath(QStringLiteral("demo-picture1.bmp")), bytes + rest - pictureSize, pictureSize);
    PictureCache::instance().clear();  // the file may have the same size and time as the last one

    DocumentEngine& engine = ComponentState::current().engine();
    engine.Destructor();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || StructuredFile::read(engine, in, nullptr, file) == 0)
        return 0;
    // Small pages: the pictures are decoded whole whatever the resolution they are drawn at.
    for (int32_t page = 0; page <= engine.document().lastPage && page < 2; ++page)
        PageImages::pageImage(engine, page, 6);
    return 0;
}
