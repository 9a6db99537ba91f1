// Feeds arbitrary bytes to the RTF reader, as bytes and as text; what it accepts is laid out,
// cut into pages and drawn. Properties checked: a refusal names a byte of the input and leaves
// the caller's document as it was; pages start at growing positions inside the document, each
// page takes something, and cutting ends; with its headers, footers and notes too.
#include "FuzzSupport.h"
#include "files/rtfreader/RtfReader.h"
#include "rendering/LaidOutTextPages.h"
#include "rendering/TextDocumentPages.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTextDocument>
#include <cstdint>

namespace {
quireline::RtfDocument* kept = nullptr;  // a document that every failed read must leave alone
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    quireline::fuzz::startQt(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));  // broken pictures are expected
    kept = new quireline::RtfDocument;
    quireline::RtfReader::readBytes("{\\rtf1 kept}", *kept);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quireline;
    using fuzz::check;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    RtfReadOptions options;
    options.maxCharacters = 1 << 20;  // keeps each run short; the limits themselves are tested
    options.maxParagraphLength = 2000;
    options.maxGroupDepth = 200;

    const QTextDocument* before = kept->text.get();
    RtfReadError error;
    const bool asText = size > 0 && (data[size - 1] & 1);
    bool read = asText ? RtfReader::readString(QString::fromLatin1(bytes), *kept, &error, options)
                       : RtfReader::readBytes(bytes, *kept, &error, options);
    if (!read) {
        check(!error.message.isEmpty());
        check(error.offset <= qsizetype(bytes.size()) * (asText ? 2 : 1));
        check(kept->text.get() == before);
        check(kept->text->toPlainText() == QStringLiteral("kept"));
        return 0;
    }
    check(kept->text != nullptr);

    // Lay it out at a width and height that the input chooses.
    const double width = 500 + (size > 1 ? data[1] : 0) * 40;
    const double height = 300 + (size > 2 ? data[2] : 0) * 60;
    TextDocumentPages pages(*kept->text, width);
    const int count = pages.paginate(height);
    check(count >= 1 && count == pages.pageCount());
    const std::vector<int>& starts = pages.pageStarts();
    check(starts.front() == 0);
    for (size_t i = 1; i < starts.size(); ++i)
        check(starts[i] > starts[i - 1] && starts[i] < pages.endPosition());
    for (size_t i = 0; i < starts.size(); ++i) {
        const int next = pages.formatPage(starts[i], height);
        check(next == (i + 1 < starts.size() ? starts[i + 1] : pages.endPosition()));
    }

    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(60.0 / (width + 2000), 80.0 / (height + 2000));
    pages.drawPage(painter, 0, QPointF(1000, 1000));
    pages.drawPage(painter, count - 1, QPointF(1000, 1000));
    pages.drawRange(painter, pages.endPosition() / 2, QRectF(1000, 1000, width, height));

    // With its headers, footers and notes on a sheet around that inside: every page has room
    // for its body, and cutting ends.
    const LaidOutTextPages furnished(std::unique_ptr<QTextDocument>(kept->text->clone()), std::move(kept->furniture),
                                     QSizeF(width + 2000, height + 2000), QRectF(1000, 1000, width, height));
    kept->furniture = TextPageFurniture();
    check(furnished.pageCount() >= 1);
    for (int32_t p = 0; p < furnished.pageCount(); ++p) {
        check(furnished.pageFrame(p).bodyHeight >= 1);
        furnished.pageText(p);
    }
    furnished.drawPage(painter, 0);
    furnished.drawPage(painter, furnished.pageCount() - 1);

    // The next failed read must find this document untouched.
    kept->text->setPlainText(QStringLiteral("kept"));
    return 0;
}
