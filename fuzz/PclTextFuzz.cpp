// Feeds arbitrary bytes to the loader of text with printer escape sequences, then writes the
// text output of what was loaded.
#include "FuzzSupport.h"
#include "files/PclTextLoader.h"
#include "files/TextOutput.h"
#include "preview/ComponentState.h"
#include "recording/DocumentEngine.h"

#include <quireline/Preview.h>

#include <QBuffer>
#include <QFile>
#include <cstdint>

namespace {
QString inputPath;
quireline::Preview* preview = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    inputPath = quireline::fuzz::scratchPath(QStringLiteral("input.prn"));
    preview = new quireline::Preview;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    using fuzz::check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(inputPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 0;
    }
    // The scan on its own: a cut always leaves a shorter rest, and the piece never grows
    // beyond the row.
    const QString all = QString::fromLatin1(bytes);
    for (QStringView row : QStringView(all).split(u'\n')) {
        row = row.left(132);
        while (!row.isEmpty()) {
            const PclTextLoader::Piece piece = PclTextLoader::scan(row);
            check(piece.text.size() <= row.size());
            if (!piece.cut)
                break;
            check(piece.restFrom > 0 && piece.restFrom < row.size());
            row = row.sliced(piece.restFrom);
        }
    }

    preview->setFontName(QStringLiteral("Courier New"));
    preview->setFontSize(size > 0 ? 1 + data[0] % 20 : 10);
    preview->LoadTextFileSpecialHandler(inputPath);
    DocumentEngine& engine = ComponentState::current().engine();
    for (int32_t i = 1; i <= engine.document().Count(); ++i)
        check(engine.document().store().at(i).sText.size() <= 132);

    QByteArray text;
    QBuffer out(&text);
    out.open(QIODevice::WriteOnly);
    check(TextOutput::write(engine, out, nullptr));
    return 0;
}
