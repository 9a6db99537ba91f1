#pragma once
#include "fonts/FontSpec.h"
#include "model/Document.h"
#include "model/PageGeometry.h"
#include "model/StyleList.h"
#include "recording/DocumentEnvironment.h"
#include "recording/MemoryPictures.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace quireline {

/// Records drawing calls into a document: text (wrapped and measured in the drawing state's
/// font), shapes, pictures, pages and page furniture, each through the document's commit
/// protocol. It owns the document, the page geometry that steers recording, the named styles
/// and the files of pictures given from memory, and runs the document's life cycle (a new
/// document, a reset drawing state, a discarded document). One per thread, shared by every
/// Preview object of that thread.
class DocumentEngine {
public:
    /// The environment answers for the printer and hears of new documents; without one the
    /// engine behaves as on a machine without a printer.
    explicit DocumentEngine(DocumentEnvironment* environment = nullptr);
    ~DocumentEngine();
    DocumentEngine(const DocumentEngine&) = delete;
    DocumentEngine& operator=(const DocumentEngine&) = delete;

    Document& document() { return document_; }
    const Document& document() const { return document_; }
    /// The drawing state (the document's current-state record).
    DrawingRecord& state() { return document_.state(); }
    const DrawingRecord& state() const { return document_.state(); }
    PageGeometry& geometry() { return geometry_; }
    const PageGeometry& geometry() const { return geometry_; }
    MemoryPictures& memoryPictures() { return memoryPictures_; }
    /// The named styles; created with the defaults by each new document object and released
    /// when any document object is destroyed (nullptr then).
    std::unique_ptr<StyleList> styles;
    /// Wrap single-line texts at the inside right edge.
    bool wordWrap = false;

    // ---- Life cycle -----------------------------------------------------------------------
    /// The drawing state back to the basic defaults (bin and orientation kept); the inside
    /// rectangle recomputed.
    void ResetState();
    /// Starts an empty document with the printer's defaults.
    void Constructor();
    /// Discards the document and starts a new one.
    void Destructor();
    /// Discards the records and resets the drawing state.
    void KillDoc();
    /// Moves nothing: recomputes the inside rectangle from the margins.
    void SetInside();

    // ---- Text -----------------------------------------------------------------------------
    /// Records a text (or the state's text when value is missing) line by line at the current
    /// position; leaves CurrentX at 0.
    void recordText(const QVariant& value = QVariant());
    /// The next line of s from position p (0-based; p moves past it), breaking at the first
    /// break character where the text reaches the available width.
    QString NextLine(const QString& s, qsizetype& p, qsizetype end, const std::vector<double>& prefix) const;
    /// Width and height of a text in the drawing state's font, twips.
    int32_t textWidth(const QString& text) const;
    int32_t textHeight(const QString& text) const;
    /// The font of the drawing state as measured.
    FontSpec stateFont() const;

    // ---- Shapes and pictures --------------------------------------------------------------
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::optional<int32_t> color = std::nullopt,
                  std::optional<float> style = std::nullopt);
    void DrawPSet(int32_t x, int32_t y, std::optional<int32_t> color = std::nullopt);
    /// Start and end are used only when both are given; otherwise the circle is whole.
    void DrawCircle(int32_t x, int32_t y, float radius, std::optional<int32_t> color = std::nullopt,
                    std::optional<float> start = std::nullopt, std::optional<float> end = std::nullopt,
                    std::optional<float> aspect = std::nullopt);
    /// A picture record for a file at (x, y) (-1 counts as 0); width and height -1 keep the
    /// picture's own size. The current position is left as it was.
    void DrawPicture(const QString& file, int32_t x, int32_t y, float width, float height);
    void DrawCheckBox(int32_t x, int32_t y, int32_t width, int32_t height, bool value, bool draw3D);
    void DrawRadio(int32_t x, int32_t y, double radius, bool value);
    /// The dot of a bullet: concentric circles around (x, y) filling a disc of diameter d.
    void DrawBullet(int32_t x, int32_t y, double d);
    void DrawCircularText(const QString& text, float startAngle, float radius, int32_t x, int32_t y,
                          float angularSector, bool viewLines);

    // ---- Pages and page furniture ---------------------------------------------------------
    void NewPage(int32_t paperBin);
    void PrintPageNumber(int32_t alignVert, int32_t alignHoriz, bool showMaxPages);
    void PrintPageNumberPos(int32_t x, int32_t y, bool showMaxPages);
    /// Records the watermark on the current page and keeps it for the following pages.
    void Watermark(const QString& text, int32_t color);
    /// The text of the current page's number, with " / " and the page count when asked.
    QString pageNumberText(bool showMaxPages) const;

private:
    void recordTextLine(const QString& line);
    /// Font of page numbers: a "PageNumber" style when the host defined one, else the fixed one.
    FontSpec pageNumberFont(int32_t* foreColor, int32_t* backColor) const;
    /// The records and the files of their memory pictures go.
    void discardRecords();

    DocumentEnvironment defaultEnvironment_;
    DocumentEnvironment& environment_;
    Document document_;
    PageGeometry geometry_;
    MemoryPictures memoryPictures_;
};

} // namespace quireline
