// Feeds arbitrary bytes to the text file reader and to the loaders that read text line by line
// (LoadTextFile, LoadString, LoadTextFileCharNewPage, ReadWholeTextFile, the tool's listing
// layout), then writes the text output of what was loaded.
#include "FuzzSupport.h"
#include "files/PlainTextLayout.h"
#include "files/TextFileReader.h"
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
    inputPath = quireline::fuzz::scratchPath(QStringLiteral("input.txt"));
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
    // The reader with a small line limit, so that long lines are cut or continued often.
    const qsizetype limit = size > 0 ? 8 + data[0] % 32 : 8;
    for (const auto mode : {TextFileReader::LongLines::Continue, TextFileReader::LongLines::Cut}) {
        TextFileReader reader(inputPath, limit, mode);
        check(reader.open());
        QString line;
        qsizetype total = 0;
        while (reader.readLine(line)) {
            check(!line.contains(u'\n') && !line.contains(u'\r'));
            if (reader.encoding() == TextFileReader::Encoding::Utf8)
                check(line.toUtf8().size() <= limit);
            total += line.size();
        }
        check(!reader.failed());
        check(total <= bytes.size());
    }

    preview->KillDoc();
    preview->setFontName(QStringLiteral("Courier New"));
    preview->setFontSize(size > 1 ? 1 + data[1] % 20 : 10);
    int16_t lines = size > 2 ? int16_t(data[2] % 8) - 1 : -1;
    preview->LoadTextFile(inputPath, lines);
    check(lines == -1 || lines >= 1);
    preview->LoadString(QString::fromUtf8(bytes), lines);
    const QString marker = QString::fromUtf8(bytes.left(size > 3 ? data[3] % 3 : 0));
    preview->LoadTextFileCharNewPage(inputPath, marker);
    preview->ReadWholeTextFile(inputPath);
    PlainTextLayout::Options listing;
    listing.maxLinesPerPage = lines;
    if (size > 4 && data[4] % 2)
        listing.marker = marker;
    check(PlainTextLayout::load(ComponentState::current().engine(), inputPath, listing, nullptr));

    QByteArray text;
    QBuffer out(&text);
    out.open(QIODevice::WriteOnly);
    check(TextOutput::write(ComponentState::current().engine(), out, nullptr));
    return 0;
}
