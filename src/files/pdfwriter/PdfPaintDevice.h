#pragma once
#include "common/WorkerThreads.h"
#include "files/pdfwriter/PdfDocumentInfo.h"
#include "files/pdfwriter/PdfFontSet.h"
#include "files/pdfwriter/PdfLinkAnnotations.h"
#include "files/pdfwriter/PdfObjectWriter.h"
#include "files/pdfwriter/PdfPaintEngine.h"
#include "rendering/LinkAreaReceiver.h"

#include <QPaintDevice>
#include <QSizeF>
#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace quireline {

/// A PDF file to paint on with a QPainter, one unit a twip (1440 dots per inch), the origin at
/// each page's top-left corner. Pages are written to the device as they are finished, so a
/// long document needs little memory; fonts, the page tree and the cross-reference table
/// follow at the end. Links drawn on a page become its link annotations.
class PdfPaintDevice : public QPaintDevice, public LinkAreaReceiver {
public:
    explicit PdfPaintDevice(QIODevice& out);
    ~PdfPaintDevice() override;

    /// Title, author ..., the outline and the archival form; set before the first page.
    void setDocumentInfo(PdfDocumentInfo info);

    /// Finishes the page being painted, if any, and starts one of this size in twips.
    void newPage(QSizeF twips);
    /// Completes the file (once); false when writing failed, with the reason in errorString().
    bool finish();
    QString errorString() const { return objects_.errorString(); }

    /// A line of plain text straight to the engine (see PdfPaintEngine::drawPlainText).
    bool drawPlainText(const QPainter& painter, QPointF origin, const QString& text)
    {
        return engine_->drawPlainText(painter, origin, text);
    }

    /// Plain lines from the face's tables or through Qt's layout (PdfPaintEngine).
    void setPlainLinesFromFaceTables(bool on) { engine_->setPlainLinesFromFaceTables(on); }

    QPaintEngine* paintEngine() const override { return engine_.get(); }

    void addLinkArea(const QRectF& area, const QString& target) override
    {
        if (pageOpen_)
            links_.add(area, target);
    }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    void finishPage();
    /// Writes the oldest content streams, in page order: with `all`, every one; otherwise those
    /// beyond the few pages allowed to be compressing at once (waiting for them).
    void writeCompressedPages(bool all);
    /// The catalog and the information dictionary, with the metadata, outline and output
    /// intent they name; the catalog's object number, and the information's in *info.
    int32_t writeCatalog(int32_t* info);

    PdfObjectWriter objects_;
    PdfFontSet fonts_;
    PdfLinkAnnotations links_;  // of the page being painted
    std::unique_ptr<PdfPaintEngine> engine_;
    int32_t pageTree_ = 0;
    int32_t resources_ = 0;
    std::vector<int32_t> pages_;
    std::vector<double> pageHeights_;  // twips, for the outline's places
    PdfDocumentInfo info_;
    struct CompressedPage {
        int32_t contents = 0;
        std::future<QByteArray> deflated;
    };
    std::deque<CompressedPage> compressing_;  // content streams compressed on other threads
    WorkerThreads compressors_;
    QSizeF size_;
    bool pageOpen_ = false;
    bool finished_ = false;
    bool result_ = false;
};

} // namespace quireline
