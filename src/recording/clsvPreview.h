#pragma once
#include "recording/FastCollection.h"
#include "recording/PageIndex.h"
#include "recording/RecordSnapshot.h"
#include "recording/clsPreviewLine.h"
#include "rendering/FontSpec.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace quireline {

class ComponentState;

/// The document engine: the record store, the current-state record and the commit protocol
/// through which every drawing call becomes a record. One per thread (ComponentState).
class clsvPreview {
public:
    using RecordStore = BasicFastCollection<clsPreviewLine>;

    explicit clsvPreview(ComponentState& component);
    ~clsvPreview();

    // ---- Store and state ------------------------------------------------------------------
    /// The record store, created on first use.
    RecordStore& store();
    /// The store if one exists (readers that must not create it).
    const RecordStore* existingStore() const { return store_.get(); }
    /// The record that holds the drawing state and becomes the next record.
    clsPreviewLine& state() { return *state_; }
    const clsPreviewLine& state() const { return *state_; }
    int32_t Count() const { return store_ ? store_->Count() : 0; }
    /// The store positions of a page's records, in recording order.
    const std::vector<int32_t>& pageRecords(int32_t page) const { return pages_.positions(page); }

    // ---- Commit protocol ------------------------------------------------------------------
    static RecordSnapshot SnapshotRecord(const clsPreviewLine& record) { return RecordSnapshot::take(record); }
    static bool RestoreRecord(RecordSnapshot& snapshot, clsPreviewLine& record, std::optional<int32_t> page = std::nullopt)
    {
        return snapshot.restoreInto(record, page);
    }
    static QString FixedWidth(const QString& text, int width, QChar pad);

    /// Commits the current-state record: snapshot, writeFields(state), keys, store, a fresh
    /// state restored from the snapshot, afterRestore(state), running number + 1.
    template <typename WriteFields, typename AfterRestore>
    void CommitRecord(WriteFields&& writeFields, AfterRestore&& afterRestore)
    {
        RecordSnapshot snapshot = RecordSnapshot::take(*state_);
        writeFields(*state_);
        storeState();
        *state_ = clsPreviewLine();
        snapshot.restoreInto(*state_);
        afterRestore(*state_);
        ++state_->nCount;
    }
    template <typename WriteFields>
    void CommitRecord(WriteFields&& writeFields) { CommitRecord(writeFields, [](clsPreviewLine&) {}); }
    void CommitRecord() { CommitRecord([](clsPreviewLine&) {}); }

    // ---- Life cycle -----------------------------------------------------------------------
    void ResetState();
    void Constructor();
    void Destructor();
    void KillDoc();
    void RecalculateOutput(int32_t NewTray);
    void RecalculateLayout(int32_t NewOrientation);
    /// Moves nothing: recomputes the inside rectangle from the margins.
    void SetInside();
    /// Ends the document: stores the output, performs it, resets the drawing state.
    void EndDocument(int32_t output, int32_t paperBin);

    // ---- Text -----------------------------------------------------------------------------
    /// Records a text (or the state's text when value is missing) line by line at the current
    /// position; leaves CurrentX at 0.
    void Preview(const QVariant& value = QVariant());
    /// The next line of s from position p (0-based; p moves past it), breaking at the first
    /// break character where the text reaches the available width.
    QString NextLine(const QString& s, qsizetype& p, qsizetype end, const std::vector<double>& prefix) const;
    int32_t TextWidthPreview(const QString& text) const;
    int32_t TextHeightPreview(const QString& text) const;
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

    // ---- Barcodes (src/barcodes/) ---------------------------------------------------------
    /// A barcode (a BarCodeType) of Data in the room X, Y, Width, Height: filled boxes and the
    /// data text under them. Invalid data or an unknown type records nothing.
    void AddBarCode(const QString& Data, int32_t TypeOfBarCode, int32_t X, int32_t Y, int32_t Width,
                    int32_t Height);

    /// Adds a finished record to the store under fresh keys (loaders use it too). A record
    /// the store cannot take is lost; recording goes on. The store key's running number is the
    /// count of records before it unless a loader numbers its records itself.
    void appendRecord(clsPreviewLine&& record, std::optional<int32_t> storeNumber = std::nullopt);

    // ---- Document-wide values -------------------------------------------------------------
    int32_t lastPage = 0;
    QString watermarkText;
    int32_t watermarkColor = 0;
    int32_t foundRecord = -1;
    int32_t outputCode = 0;
    QString outputFile;
    /// The paper bin EndDocument was given (8 when none).
    int32_t endPaperBin = 8;
    /// The paper bin picked for one print in the print setup dialog; 0 for none.
    int32_t printPaperBin = 0;
    bool rtfDocumentMode = false;
    /// The text at the start of a line that began a page in the last text file loaded.
    QString pageMarker;

    ComponentState& component() { return component_; }

private:
    void storeState();
    void recordTextLine(const QString& line);
    /// Font of page numbers: a "PageNumber" style when the host defined one, else the fixed one.
    FontSpec pageNumberFont(int32_t* foreColor, int32_t* backColor) const;

    ComponentState& component_;
    std::unique_ptr<RecordStore> store_;
    PageIndex pages_;
    std::unique_ptr<clsPreviewLine> state_;
};

/// RGB with red in the low byte.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

} // namespace quireline
