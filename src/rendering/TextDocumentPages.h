#pragma once
#include "rendering/TextFlowLayout.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTextFormat>
#include <functional>
#include <vector>

class QPainter;
class QTextDocument;

namespace quireline {

/// Cuts a QTextDocument laid out in twips into pages, and draws them.
///
/// The document is laid out at the width of a page's inside (its fonts have one pixel per
/// twip, see FontCatalog, so that layout is the same on every device) by a TextFlowLayout,
/// which this object installs as the document's layout. Pages are then cut
/// between lines by walking them: a page from a given character on takes lines while they fit
/// in its height, and reports the first character that did not fit. Paragraphs with a page break before start a page (an empty last one too, a page of its own); paragraphs kept together, kept with the
/// next one or with widow control (their properties below) move to the next page as a word
/// processor moves them. A table row breaks between lines of its cells, unless its cells say
/// to keep it together. Every page takes at least one line, so cutting always ends; a line
/// taller than a page fills a page of its own and is cut off at its bottom.
///
/// The document is not owned. It must outlive this object and must not change while this
/// object is used (call relayout() after a change).
class TextDocumentPages {
public:
    /// Layout positions are sums of fractions of a twip: a line that misses its room by less
    /// than this still fits.
    static constexpr double kFitTolerance = 0.01;
    /// Block format property (bool): the paragraph's lines stay on one page (unless there are
    /// more than a page holds). Qt's own nonBreakableLines means that lines are not wrapped.
    static constexpr int KeepTogetherProperty = QTextFormat::UserProperty + 0x5100;
    /// Block format property (bool): keep the paragraph on the page of the next one's first line.
    static constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 0x5101;
    /// Block format property (bool): no first or last line of the paragraph alone on a page.
    static constexpr int WidowControlProperty = QTextFormat::UserProperty + 0x5102;
    /// Table cell format property (bool): the cell's row is not cut between pages.
    static constexpr int KeepRowTogetherProperty = QTextFormat::UserProperty + 0x5103;
    /// Table cell format property (QBrush): what the cell's box is filled with.
    static constexpr int CellFillProperty = QTextFormat::UserProperty + 0x5104;
    /// Table cell format property (double): the least height of the cell's row, in twips.
    static constexpr int CellMinimumHeightProperty = QTextFormat::UserProperty + 0x5105;
    /// Block format property (bool): the paragraph's break before it starts a new column; on
    /// the last column of a page (or a page of one column) it starts a page.
    static constexpr int ColumnBreakProperty = QTextFormat::UserProperty + 0x5106;

    /// Lays the document out `width` twips wide (at least 1 twip). A line may overshoot the
    /// width by a few twips (glyph advances are fractions of a twip; a row of 78 Courier New
    /// characters at 10 points is 78 x 120 twips in whole twips, as the RTF writer counts, and
    /// 1.5 twips more in exact advances).
    /// `keepGoing`, when given, is asked now and then while laying out and cutting pages; when
    /// it returns false the work stops where it is and stopped() says so.
    TextDocumentPages(QTextDocument& document, double width, std::function<bool()> keepGoing = {});
    ~TextDocumentPages();
    TextDocumentPages(const TextDocumentPages&) = delete;
    TextDocumentPages& operator=(const TextDocumentPages&) = delete;

    double width() const { return width_; }
    /// Lays the document out again at this width; the page table is emptied.
    void setWidth(double width);
    /// Lays the document out again after it changed; the page table is emptied.
    void relayout();
    /// Lays parts of the document out at other widths (see TextFlowLayout::WidthChange), from
    /// now on; the page table is emptied when they differ from the last ones.
    void setWidthChanges(std::vector<TextFlowLayout::WidthChange> changes);

    /// Whether the last layout or pagination was stopped by the keep-going hook: the pages then
    /// hold only part of the document.
    bool stopped() const;

    /// The position after the last character (the length of the document's plain text).
    int endPosition() const { return end_; }
    /// The first character that does not fit on a page of `areaHeight` twips starting at
    /// character `start`; endPosition() when the rest of the document fits.
    int formatPage(int start, double areaHeight) const;

    /// Cuts the whole document into pages of `areaHeight` twips and keeps the page-start table
    /// (laying the document out again first when it changed). `progress`, when given, hears
    /// the number of pages cut so far after each page. Returns the number of pages (at least 1).
    int paginate(double areaHeight, const std::function<void(int pages)>& progress = {});
    /// As paginate(), with pages cut by `cut`: given a page's number and first character, it
    /// gives the first character of the next page (formatPage() with the page's own height).
    int paginate(const std::function<int(int page, int start)>& cut,
                 const std::function<void(int pages)>& progress = {});
    /// The first character of each page of the last paginate().
    const std::vector<int>& pageStarts() const { return pageStarts_; }
    int pageCount() const { return int(pageStarts_.size()); }
    /// The page a character lies on (0 before paginate()).
    int pageOf(int position) const;

    /// Draws page `page` of the page-start table on a painter whose unit is the twip, the top
    /// left corner of the page's inside at `topLeft`. A page outside the table draws nothing.
    void drawPage(QPainter& painter, int page, QPointF topLeft) const;
    /// Draws the lines from character `start` up to `end`, the top left corner of the first at
    /// `topLeft` (in the painter's twips).
    void drawSlice(QPainter& painter, int start, int end, QPointF topLeft) const;
    /// Whether a column break (ColumnBreakProperty) stands before the line at `position`.
    bool columnBreakAt(int position) const;
    /// Whether a page or column break stands before the line at `position`.
    bool breakAt(int position) const;
    /// Draws what fits in `area` from character `start` on and returns the first character
    /// that did not fit, as formatPage() does. `area` is in the painter's twips.
    int drawRange(QPainter& painter, int start, const QRectF& area) const;

    /// A document's raw text with its paragraph ends, line breaks and the marks of tables and
    /// cells as line breaks ("\n").
    static QString plainLines(QString rawText);

    /// The height of the laid-out document, in twips.
    double documentHeight() const;
    /// The first character of the line (or table row) after the one that holds `position`;
    /// endPosition() after the last.
    int nextLine(int position) const;
    /// The first character of the line (or table row) that holds `position`.
    int lineStart(int position) const;
    /// The height the lines from character `start` up to `end` take on a page.
    double rangeHeight(int start, int end) const;
    /// The first character of the first line (or table row's line) whose top lies `height`
    /// twips or more below the top of the text; endPosition() when all start above it.
    int firstLineBelow(double height) const;

private:
    int bandAt(int position) const;
    /// Whether the text ends with an empty paragraph that has a page break before it.
    bool endsWithBreak() const;
    int keptBreak(int first, int candidate) const;
    void drawBands(QPainter& painter, int first, int end, QPointF topLeft) const;
    int bandCount() const;

    QTextDocument& document_;
    QPointer<TextFlowLayout> layout_;
    double width_ = 1;
    int end_ = 0;
    std::vector<int> pageStarts_;
    std::vector<TextFlowLayout::WidthChange> widthChanges_;
    std::function<bool()> keepGoing_;
    bool paginationStopped_ = false;
};

} // namespace quireline
