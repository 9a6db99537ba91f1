#pragma once
#include "rendering/TextPageFurniture.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace quireline {

class PageFurnitureText;

/// The placed boxes of a laid-out text (TextPageFurniture::PlacedBox): each is laid out at its
/// own width and drawn on the page its anchor paragraph stands on, at its place there, over the
/// text (or under it): whole, or cut off at its bottom edge when it has a height of its own.
/// The text's flow does not make room for them.
class PlacedTextBoxes {
public:
    explicit PlacedTextBoxes(std::vector<TextPageFurniture::PlacedBox> boxes);
    ~PlacedTextBoxes();
    PlacedTextBoxes(const PlacedTextBoxes&) = delete;
    PlacedTextBoxes& operator=(const PlacedTextBoxes&) = delete;

    bool empty() const { return boxes_.empty(); }
    /// Finds the anchor of each box in the body `text` and gives each the page `pageOf` its
    /// anchor stands on.
    void placeOnPages(const QTextDocument& text, const std::function<int(int position)>& pageOf);

    /// What a page's boxes are placed against, in twips of the sheet.
    struct PageArea {
        QRectF paper;
        QRectF inside;  ///< the margins (of this page's side, with mirrored margins)
        /// The left of the column and the top of the line of an anchor at a character.
        std::function<QPointF(int position)> anchor;
    };
    /// Draws the boxes of `page` (from 0) that lie behind the text (or the others), with page
    /// number `page` + 1 of `pages`.
    void draw(QPainter& painter, int page, int pages, const PageArea& area, bool behindText) const;
    /// The text of the boxes of `page`, each ended by a line break, in the order they are drawn.
    QString text(int page, int pages) const;
    /// Where box `index` stands on its page, in twips of the sheet.
    QRectF rect(int index, const PageArea& area) const;
    /// The page of box `index`; -1 before placeOnPages().
    int pageOf(int index) const;
    int count() const { return int(boxes_.size()); }

private:
    struct Box {
        TextPageFurniture::BoxPlacement placement;
        std::unique_ptr<PageFurnitureText> text;
        double width = 1;
        double height = 0;  ///< its own; 0 for its text's
        int anchor = 0;  ///< the first character of its anchor paragraph
        int page = -1;
    };
    std::vector<int> onPage(int page) const;
    double heightOf(const Box& box) const;

    std::vector<Box> boxes_;
};

} // namespace quireline
