/*
 * Drives a whole PDF file: the paint engine draws each page into a content stream, finishPage()
 * hands that stream to other threads for compression and writes the page dictionary, and finish()
 * writes the fonts, the shared resources, the page tree, the catalog with any outline and
 * metadata, and the trailer. All pages share one resource dictionary and one page tree, whose
 * numbers are reserved in the constructor so each page can name them before they are written.
 * finish() does its work only once and also runs from the destructor.
 */
#include "files/pdfwriter/PdfPaintDevice.h"

#include "files/pdfwriter/PdfDocumentMetadata.h"
#include "files/pdfwriter/PdfOutline.h"
#include "files/pdfwriter/PdfOutputIntent.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cmath>

namespace quireline {

namespace {
constexpr double kTwipsPerInch = 1440;
constexpr QSizeF kA4Twips(11906, 16838);
// Pages whose content streams may be compressing at once while the next pages are drawn.
constexpr size_t kPagesCompressing = 8;
} // namespace

PdfPaintDevice::PdfPaintDevice(QIODevice& out)
    : objects_(out), engine_(std::make_unique<PdfPaintEngine>(objects_, fonts_)),
      compressors_(QThread::idealThreadCount() - 1),  // the drawing thread keeps a core
      size_(kA4Twips)
{
    pageTree_ = objects_.reserve();
    resources_ = objects_.reserve();
}

PdfPaintDevice::~PdfPaintDevice()
{
    finish();
}

void PdfPaintDevice::setDocumentInfo(PdfDocumentInfo info)
{
    info_ = std::move(info);
    // An archival file's annotations are printed as they show.
    links_.setPrintFlag(info_.archival);
}

void PdfPaintDevice::newPage(QSizeF twips)
{
    finishPage();
    // Zero, negative and NaN sizes all fail this test and fall back to A4.
    if (!(twips.width() > 0 && twips.height() > 0))
        twips = kA4Twips;
    size_ = twips;
    engine_->startPage(size_.height());
    pageOpen_ = true;
}

void PdfPaintDevice::finishPage()
{
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    // The contents number is reserved before the page's own; its stream is written later, once its
    // compression has been collected.
    const int32_t contents = objects_.reserve();
    // Compressing a page's content takes about as long as drawing it: other threads compress
    // while this one draws the next pages, and the streams are written in page order.
    auto deflate = std::make_shared<std::packaged_task<QByteArray()>>(
        [content = engine_->finishPage()] { return PdfObjectWriter::deflate(content); });
    compressing_.push_back(CompressedPage{contents, deflate->get_future()});
    compressors_.run([deflate] { (*deflate)(); });
    const int32_t page = objects_.reserve();
    QByteArray dictionary = "<</Type/Page/Parent " + QByteArray::number(pageTree_) + " 0 R/MediaBox[0 0 ";
    PdfObjectWriter::appendNumber(dictionary, size_.width() / 20);
    dictionary += ' ';
    PdfObjectWriter::appendNumber(dictionary, size_.height() / 20);
    dictionary += "]/Resources " + QByteArray::number(resources_) + " 0 R/Contents " + QByteArray::number(contents) +
                  " 0 R" + links_.writePage(objects_, size_.height()) + ">>";
    objects_.beginObject(page);
    objects_.write(dictionary);
    objects_.endObject();
    pages_.push_back(page);
    pageHeights_.push_back(size_.height());
    writeCompressedPages(false);
}

void PdfPaintDevice::writeCompressedPages(bool all)
{
    while (!compressing_.empty()) {
        // A stream is written only when the queue is full (or at the end), never when it
        // happens to be ready: the file's bytes must not depend on the threads' timing.
        if (!all && compressing_.size() <= kPagesCompressing)
            return;
        CompressedPage& next = compressing_.front();
        objects_.writeDeflatedStream(next.contents, QByteArray(), next.deflated.get());
        compressing_.pop_front();
    }
}

bool PdfPaintDevice::finish()
{
    // Later calls, including the one from the destructor, return the first result without writing
    // again.
    if (finished_)
        return result_;
    finished_ = true;
    if (engine_->isActive())
        engine_->end();
    if (pages_.empty() && !pageOpen_)
        newPage(kA4Twips);  // a PDF file has at least one page
    finishPage();
    writeCompressedPages(true);

    // Subset fonts are written first, so that resourceEntries() can name their objects in the
    // resource dictionary below.
    fonts_.writeFonts(objects_);
    objects_.beginObject(resources_);
    objects_.write("<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<" + fonts_.resourceEntries() + ">>/XObject<<" +
                   engine_->imageEntries() + ">>>>");
    objects_.endObject();

    QByteArray kids;
    kids.reserve(qsizetype(pages_.size()) * 10);
    for (int32_t page : pages_)
        kids += QByteArray::number(page) + " 0 R ";
    objects_.beginObject(pageTree_);
    objects_.write("<</Type/Pages/Count " + QByteArray::number(qsizetype(pages_.size())) + "/Kids[" + kids + "]>>");
    objects_.endObject();

    int32_t info = 0;
    const int32_t catalog = writeCatalog(&info);
    QByteArray trailer;
    if (info_.hasMetadata()) {
        // The file's identifier: a digest of what makes this file unlike others.
        QCryptographicHash digest(QCryptographicHash::Md5);
        digest.addData(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8());
        digest.addData(info_.title.toUtf8());
        digest.addData(QByteArray::number(qsizetype(pages_.size())) + QByteArray::number(catalog));
        const QByteArray id = '<' + digest.result().toHex() + '>';
        // Both halves of /ID are the same digest, as for a file written once and not updated
        // since.
        trailer = "/ID[" + id + id + ']';
    }
    result_ = objects_.finish(catalog, info, trailer);
    return result_;
}

int32_t PdfPaintDevice::writeCatalog(int32_t* info)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray entries;
    std::vector<PdfOutline::Page> pages;
    pages.reserve(pages_.size());
    // The outline gets each page's object number and height, paired by index from pages_ and
    // pageHeights_.
    for (size_t i = 0; i < pages_.size(); ++i)
        pages.push_back(PdfOutline::Page{pages_[i], pageHeights_[i]});
    if (const int32_t outline = PdfOutline::write(objects_, info_.outline, pages))
        entries += "/Outlines " + QByteArray::number(outline) + " 0 R/PageMode/UseOutlines";
    const PdfDocumentMetadata metadata(info_, now);
    if (info_.hasMetadata()) {
        const int32_t stream = objects_.reserve();
        // Uncompressed, so that programs that do not read PDF find the packet.
        objects_.writeStream(stream, "/Type/Metadata/Subtype/XML", metadata.xmpPacket(), false);
        entries += "/Metadata " + QByteArray::number(stream) + " 0 R";
    }
    if (info_.archival) {
        // Only archival files get an output intent; when no profile is made, /OutputIntents is
        // left out.
        if (const int32_t intent = PdfOutputIntent::write(objects_))
            entries += "/OutputIntents[" + QByteArray::number(intent) + " 0 R]";
    }
    const int32_t catalog = objects_.reserve();
    objects_.beginObject(catalog);
    objects_.write("<</Type/Catalog/Pages " + QByteArray::number(pageTree_) + " 0 R" + entries + ">>");
    objects_.endObject();

    *info = objects_.reserve();
    // The information dictionary is reserved last, and its number goes back through `info` for the
    // trailer.
    objects_.beginObject(*info);
    if (info_.hasMetadata())
        objects_.write(metadata.infoDictionary());
    else
        objects_.write("<</Creator(Quireline)/Producer(Quireline)/CreationDate(" + PdfDocumentMetadata::pdfDate(now) + ")>>");
    objects_.endObject();
    return catalog;
}

int PdfPaintDevice::metric(PaintDeviceMetric metric) const
{
    // The device unit is the twip: width and height come in twips, and every DPI reported is 1440.
    switch (metric) {
    case PdmWidth:
        return int(std::lround(size_.width()));
    case PdmHeight:
        return int(std::lround(size_.height()));
    case PdmWidthMM:
        // A4's 11906 twips give 11906 × 25.4 / 1440 = 210 mm.
        return int(std::lround(size_.width() * 25.4 / kTwipsPerInch));
    case PdmHeightMM:
        return int(std::lround(size_.height() * 25.4 / kTwipsPerInch));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return int(kTwipsPerInch);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace quireline
