#pragma once
#include "model/FlowedPages.h"
#include "rendering/PageColumnFiller.h"
#include "rendering/PlacedTextBoxes.h"
#include "rendering/TextDocumentPages.h"
#include "rendering/TextPageFurniture.h"

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

class QTextDocument;

namespace quireline {

class PageFurnitureText;

/// The pages of a text document laid out in twips (see RtfDocument): the text is laid out at
/// the width of the page's inside and cut into pages of the inside's height; each page is drawn
/// at the inside's top left corner. Holds the page-start table of the last pagination.
///
/// With page furniture, each page also shows its header (from the header distance below the
/// sheet's top) and its footer (ending at the footer distance above the sheet's bottom), both
/// as wide as the inside; a header or footer that reaches into the inside moves the body's edge
/// away from it. The footnotes whose anchors stand on a page are drawn at the bottom of its
/// body below a short line, and the body of that page is shorter by their height. Placed boxes
/// are drawn on the page of their anchor paragraph (see PlacedTextBoxes).
class LaidOutTextPages : public FlowedPages {
public:
    /// Takes the text, lays it out and cuts it into pages. `progress` hears the number of
    /// pages cut so far after each page. `inside` is in twips of the sheet. `keepGoing`, when
    /// given, is asked now and then; false stops the work (see stopped()).
    LaidOutTextPages(std::unique_ptr<QTextDocument> text, const QRectF& inside,
                     const std::function<void(int pages)>& progress = {}, std::function<bool()> keepGoing = {});
    /// As above, with headers, footers and notes on a sheet of `paper` twips.
    LaidOutTextPages(std::unique_ptr<QTextDocument> text, TextPageFurniture furniture, const QSizeF& paper,
                     const QRectF& inside, const std::function<void(int pages)>& progress = {},
                     std::function<bool()> keepGoing = {});
    ~LaidOutTextPages() override;

    int32_t pageCount() const override;
    void drawPage(QPainter& painter, int32_t page) const override;
    QString plainText() const override;
    /// The page's header, body, placed boxes, notes and footer, in this order.
    QString pageText(int32_t page) const override;
    /// The sheet of the page's section when it has one of its own.
    QSizeF pageSize(int32_t page) const override;
    /// Paragraphs with a heading level (LaidOutTextHeadings.cpp).
    std::vector<OutlineEntry> headings() const override;

    /// Lays the text out again for another inside rectangle and cuts it into pages again.
    void paginate(const QRectF& inside, const std::function<void(int pages)>& progress = {});
    /// The first character of each page.
    const std::vector<int>& pageStarts() const { return pages_->pageStarts(); }
    const QRectF& inside() const { return inside_; }
    const QTextDocument& text() const { return *text_; }
    /// Whether the keep-going hook stopped the work: the pages hold part of the text only.
    bool stopped() const { return pages_->stopped(); }

    /// Where a page's body goes, and which notes the page shows.
    struct PageFrame {
        double bodyTop = 0;     ///< in twips of the sheet
        double bodyHeight = 0;  ///< the room of the body and its notes
        double notesHeight = 0; ///< the notes with the line above them; 0 for none
        int firstNote = 0;      ///< the page's notes: [firstNote, endNote) of the notes
        int endNote = 0;
    };
    /// The frame of a page of the last pagination.
    PageFrame pageFrame(int32_t page) const;
    /// The pieces of text a page of the last pagination holds, in their columns (empty for a
    /// page outside it).
    PageColumnFiller::Page pageColumns(int32_t page) const;
    /// Where the placed box `index` stands on its page (in twips of the sheet), and that page
    /// (-1 for none).
    std::pair<int, QRectF> placedBox(int index) const;

private:
    enum Variant { All, Left, Right, First, Variants };
    /// A section's headers and footers, laid out; those it shares with the section before it
    /// are the same objects.
    struct SectionTexts {
        std::shared_ptr<PageFurnitureText> headers[Variants];
        std::shared_ptr<PageFurnitureText> footers[Variants];
        bool titlePage = false;
        TextColumns columns;
        bool continuous = false;
        QSizeF paper;      ///< empty for the whole text's
        QRectF inside;     ///< empty for the whole text's
        int32_t headerDistance = -1;
        int32_t footerDistance = -1;
    };
    /// The sheet, inside and furniture distances of a section's pages.
    struct Sheet {
        QSizeF paper;
        QRectF inside;
        double headerDistance = 0;
        double footerDistance = 0;
    };
    Sheet sheetOf(int section) const;
    /// Lays the sections out at the widths of their columns and sets up the filler.
    void layOutColumns();
    /// The width changes that lay each section out at its columns' width.
    std::vector<TextFlowLayout::WidthChange> sectionWidths() const;
    /// Lays the lines of sections with columns of unequal widths out again at the width of the
    /// columns they were cut into, line by line, and cuts the pages again.
    void fitUnequalColumns(const std::function<void(int pages)>& progress);
    void makeFiller();
    void layOutSections(std::vector<TextPageFurniture::Section> sections, double width);
    /// The header (or footer, with `footers`) of the page that starts at character `start`.
    const PageFurnitureText* furnitureOf(int32_t page, int start, bool footers) const;
    int sectionAt(int start) const;
    void layOutFurniture();
    /// The top and height of a page's body before its notes.
    std::pair<double, double> bodyArea(int32_t page, int start) const;
    int cutPage(int page, int start);
    std::pair<int, int> notesBetween(int start, int end) const;
    double notesHeight(int first, int end) const;
    void findAnchors();
    void numberBodyFields();
    double bodyLeft(int32_t page, const Sheet& sheet) const;
    int pageStart(int32_t page) const;
    /// What the placed boxes of `page` are placed against.
    PlacedTextBoxes::PageArea placedBoxArea(int32_t page) const;

    std::unique_ptr<QTextDocument> text_;
    std::unique_ptr<TextDocumentPages> pages_;
    QRectF inside_;
    QSizeF paper_;
    TextPageFurniture furniture_;  ///< the settings; its documents are laid out below
    std::vector<SectionTexts> sections_;
    std::vector<int> sectionStarts_;  ///< the first character of each section
    std::vector<std::unique_ptr<PageFurnitureText>> notes_;
    std::vector<int> noteAnchors_;  ///< the body position of each note's anchor
    std::vector<PageFrame> frames_;
    std::unique_ptr<PageColumnFiller> filler_;
    std::vector<PageColumnFiller::Page> filled_;  ///< what each page holds, by page
    std::unique_ptr<PlacedTextBoxes> boxes_;
    bool bodyFields_ = false;
};

} // namespace quireline
