#pragma once
#include <QPointF>
#include <QString>
#include <limits>
#include <memory>

class QPainter;
class QTextDocument;

namespace quireline {

class TextDocumentPages;

/// A header, footer or note laid out in twips at the width of a page's inside, drawn whole
/// on each page it belongs to. Its page-number fields show the page it is drawn on.
class PageFurnitureText {
public:
    PageFurnitureText(std::unique_ptr<QTextDocument> text, double width);
    ~PageFurnitureText();
    PageFurnitureText(const PageFurnitureText&) = delete;
    PageFurnitureText& operator=(const PageFurnitureText&) = delete;

    /// Lays the text out again at another width.
    void setWidth(double width);
    /// The height of the laid-out text, in twips.
    double height() const { return height_; }
    /// Draws the lines that fit in `maxHeight` twips from `topLeft` on, with page `page`
    /// (from 1) of `pages`.
    void draw(QPainter& painter, QPointF topLeft, double maxHeight, int page, int pages) const;
    /// The plain text as drawn on page `page` of `pages`, paragraphs ended by line breaks; with
    /// a `height`, only that of the lines that start above it.
    QString text(int page, int pages, double height = std::numeric_limits<double>::infinity()) const;

private:
    static void drawAll(const TextDocumentPages& pages, QPainter& painter, QPointF topLeft, double maxHeight);

    std::unique_ptr<QTextDocument> text_;
    std::unique_ptr<TextDocumentPages> pages_;
    double width_ = 1;
    double height_ = 0;
    bool fields_ = false;
};

} // namespace quireline
