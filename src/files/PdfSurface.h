#pragma once
#include "rendering/PainterSurface.h"

#include "files/pdfwriter/PdfPaintDevice.h"

#include <QSizeF>

namespace quireline {

/// A drawing surface that writes PDF pages: one unit is one twip (1440 dots per inch), every
/// page has its own size, text stays text in embedded fonts.
class PdfSurface : public PainterSurface {
public:
    explicit PdfSurface(QIODevice& out);
    ~PdfSurface() override;

    /// What the file says about its document (PdfPaintDevice::setDocumentInfo); before the
    /// first page.
    void setDocumentInfo(PdfDocumentInfo info) { device_.setDocumentInfo(std::move(info)); }
    /// Starts the next page (the first one on the first call) at this size in twips.
    void startPage(QSizeF size);
    /// Ends the document (once); the device then holds the whole PDF file. False when writing
    /// failed, with the reason in errorString().
    bool finish();
    QString errorString() const { return device_.errorString(); }

protected:
    void drawTextLine(QPainter& painter, QPointF baseline, const QString& text) override;

private:
    PdfPaintDevice device_;
    bool started_ = false;
};

} // namespace quireline
